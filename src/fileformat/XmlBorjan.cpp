#include "fileformat/XmlBorjan.h"

#include <array>
#include <libxml/parserInternals.h>
#include <optional>

namespace
{

// The first character of the bytes, read in units of `bredd` bytes, that is no
// white space; none when they hold only white space so far.
std::optional<char32_t> ForstaIckeBlanka(QByteArrayView bytes, int bredd, bool storForst)
{
    for (qsizetype i = 0; i + bredd <= bytes.size(); i += bredd) {
        char32_t tecken = 0;
        for (int k = 0; k < bredd; ++k)
            tecken = (tecken << 8) | static_cast<unsigned char>(bytes[i + (storForst ? k : bredd - 1 - k)]);
        if (tecken != ' ' && tecken != '\t' && tecken != '\n' && tecken != '\r')
            return tecken;
    }
    return std::nullopt;
}

} // namespace

StartVerdict BorjarSomXml(QByteArrayView forstaByte)
{
    // "<?xm" in EBCDIC, which libxml2 reads by the declaration that follows.
    if (forstaByte.startsWith(QByteArrayView("\x4C\x6F\xA7\x94", 4)))
        return StartVerdict::Accept;
    static constexpr std::array<QByteArrayView, 5> kMarkar { QByteArrayView("\xEF\xBB\xBF", 3),
        QByteArrayView("\xFF\xFE\0\0", 4), QByteArrayView("\0\0\xFE\xFF", 4), QByteArrayView("\xFF\xFE", 2),
        QByteArrayView("\xFE\xFF", 2) };
    for (const QByteArrayView mark : kMarkar)
        if (forstaByte.startsWith(mark)) {
            forstaByte = forstaByte.sliced(mark.size());
            break;
        }
    StartVerdict borjan = StartVerdict::Refuse;
    for (const int bredd : { 1, 2, 4 })
        for (const bool storForst : { false, true }) {
            const std::optional<char32_t> forsta = ForstaIckeBlanka(forstaByte, bredd, storForst);
            if (forsta == U'<')
                return StartVerdict::Accept;
            // libxml2 reads no further than its lookup limit into white space
            // before the root: beyond it the file is no document it reads.
            if (!forsta && forstaByte.size() / bredd <= XML_MAX_LOOKUP_LIMIT)
                borjan = StartVerdict::NeedMore;
        }
    return borjan;
}
