#include "fileformat/XmlBorjan.h"

#include <libxml/parserInternals.h>

namespace
{

// The byte-order marks libxml2 takes, the longer before the shorter one they start with.
qsizetype MarkSize(QByteArrayView bytes)
{
    static constexpr std::array<QByteArrayView, 5> kMarks { QByteArrayView("\xEF\xBB\xBF", 3),
        QByteArrayView("\xFF\xFE\0\0", 4), QByteArrayView("\0\0\xFE\xFF", 4), QByteArrayView("\xFF\xFE", 2),
        QByteArrayView("\xFE\xFF", 2) };
    for (const QByteArrayView mark : kMarks)
        if (bytes.startsWith(mark))
            return mark.size();
    return 0;
}

bool IsWhiteSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

void XmlStartCheck::scan(Reading& reading, QByteArrayView afterMark)
{
    // Only the bytes that came since the last look: a long run of white space is
    // looked at once, not again each time more of it is read.
    const qsizetype from = reading.blankUpTo;
    qsizetype i = from;
    for (; reading.endsBlank && i + reading.width <= afterMark.size(); i += reading.width) {
        char32_t unit = 0;
        for (int k = 0; k < reading.width; ++k)
            unit = (unit << 8)
                | static_cast<unsigned char>(afterMark[i + (reading.bigEndian ? k : reading.width - 1 - k)]);
        if (!IsWhiteSpace(unit)) {
            reading.endsBlank = false;
            reading.opensElement = unit == U'<';
        }
    }
    lookedAt_ += i - from;
    if (reading.endsBlank)
        reading.blankUpTo = i;
}

StartVerdict XmlStartCheck::verdict(QByteArrayView bytesSoFar)
{
    // "<?xm" in EBCDIC, which libxml2 reads by the declaration that follows.
    if (bytesSoFar.startsWith(QByteArrayView("\x4C\x6F\xA7\x94", 4)))
        return StartVerdict::Accept;
    // A mark is known once its bytes are there; until then what was seen after a
    // shorter one may belong to a longer one.
    const qsizetype markSize = MarkSize(bytesSoFar);
    if (markSize != markSize_) {
        markSize_ = markSize;
        for (Reading& reading : readings_)
            reading = Reading { reading.width, reading.bigEndian };
    }
    const QByteArrayView afterMark = bytesSoFar.sliced(markSize);
    StartVerdict verdict = StartVerdict::Refuse;
    for (Reading& reading : readings_) {
        scan(reading, afterMark);
        if (reading.opensElement)
            return StartVerdict::Accept;
        // libxml2 reads no further than its lookup limit into white space before
        // the root: beyond it the file is no document it reads.
        if (reading.endsBlank && afterMark.size() / reading.width <= XML_MAX_LOOKUP_LIMIT)
            verdict = StartVerdict::NeedMore;
    }
    return verdict;
}
