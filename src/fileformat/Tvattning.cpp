#include "fileformat/Tvattning.h"

#include "fileformat/XmlTecken.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace
{

bool Namnbyte(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '.' || c == '-'
        || static_cast<unsigned char>(c) >= 0x80;
}

struct Referens {
    qsizetype langd = 0; // 0: no reference begins here
    bool tillaten = true; // false for a character reference to a character XML forbids
};

// The reference that begins at the "&" at `i`: "&#65;", "&#x41;" or "&name;".
Referens LasReferens(QByteArrayView bytes, qsizetype i)
{
    qsizetype j = i + 1;
    const bool tecken = j < bytes.size() && bytes[j] == '#';
    const bool hex = tecken && j + 1 < bytes.size() && bytes[j + 1] == 'x';
    j += tecken ? (hex ? 2 : 1) : 0;
    const qsizetype borjan = j;
    std::uint32_t kod = 0;
    for (; j < bytes.size(); ++j) {
        const auto c = static_cast<unsigned char>(bytes[j]);
        const bool siffra = hex ? std::isxdigit(c) : std::isdigit(c);
        if (tecken && !siffra)
            break;
        if (!tecken && !Namnbyte(char(c)))
            break;
        if (tecken)
            kod = kod > kStorstaKod
                ? kod
                : kod * (hex ? 16 : 10) + std::uint32_t(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    if (j == borjan || j >= bytes.size() || bytes[j] != ';')
        return {};
    return { j + 1 - i, !tecken || TillatetTecken(kod) };
}

bool ForbjudetTecken(QByteArrayView bytes, qsizetype i)
{
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x20)
        return !TillatetTecken(byte);
    // U+FFFE and U+FFFF in UTF-8.
    return byte == 0xEF && bytes.sliced(i).startsWith("\xEF\xBF") && i + 2 < bytes.size()
        && (bytes[i + 2] == '\xBE' || bytes[i + 2] == '\xBF');
}

} // namespace

QByteArray Tvattad(QByteArrayView bytes)
{
    if (bytes.first(std::min<qsizetype>(4, bytes.size())).contains('\0') || bytes.startsWith("\xFF\xFE")
        || bytes.startsWith("\xFE\xFF"))
        return bytes.toByteArray();
    QByteArray tvattad;
    tvattad.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '&') {
            const Referens referens = LasReferens(bytes, i);
            if (referens.langd == 0)
                tvattad += "&amp;";
            else if (referens.tillaten)
                tvattad += bytes.sliced(i, referens.langd);
            i += std::max<qsizetype>(referens.langd - 1, 0);
        } else if (ForbjudetTecken(bytes, i)) {
            i += bytes[i] == '\xEF' ? 2 : 0;
        } else {
            tvattad += bytes[i];
        }
    }
    return tvattad;
}
