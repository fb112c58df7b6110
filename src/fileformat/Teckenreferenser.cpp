#include "fileformat/Teckenreferenser.h"

#include <QByteArrayView>
#include <cstdint>

namespace {

constexpr std::uint32_t kStorstaKod = 0x10FFFF;

bool TillatetTecken(std::uint32_t kod)
{
    return kod == 0x9 || kod == 0xA || kod == 0xD || (kod >= 0x20 && kod <= 0xD7FF)
        || (kod >= 0xE000 && kod <= 0xFFFD) || (kod >= 0x10000 && kod <= kStorstaKod);
}

int Siffervarde(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The length of a character reference to a forbidden character at `i` ("&#…;" or
// "&#x…;", as the parser reads them), or 0.
qsizetype ForbjudenReferens(QByteArrayView text, qsizetype i)
{
    if (!text.sliced(i).startsWith("&#"))
        return 0;
    qsizetype j = i + 2;
    const bool hex = j < text.size() && text[j] == 'x';
    j += hex ? 1 : 0;
    const qsizetype siffror = j;
    std::uint32_t kod = 0;
    for (int v = 0; j < text.size() && (v = Siffervarde(text[j], hex)) >= 0; ++j)
        kod = kod > kStorstaKod ? kod : kod * (hex ? 16 : 10) + std::uint32_t(v);
    if (j == siffror || j >= text.size() || text[j] != ';')
        return 0;
    return TillatetTecken(kod) ? 0 : j + 1 - i;
}

// Where the markup that opens at `i` and holds no references ends, or `i` when none opens there.
qsizetype ForbiMarkering(QByteArrayView text, qsizetype i)
{
    static constexpr struct {
        QByteArrayView borjan;
        QByteArrayView slut;
    } kMarkering[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    const QByteArrayView rest = text.sliced(i);
    for (const auto& m : kMarkering) {
        if (rest.startsWith(m.borjan)) {
            const qsizetype slut = text.indexOf(m.slut, i + m.borjan.size());
            return slut < 0 ? text.size() : slut + m.slut.size();
        }
    }
    return i;
}

} // namespace

QByteArray UtanForbjudnaReferenser(const QByteArray& text, bool* borttagna)
{
    *borttagna = false;
    if (!text.contains("&#"))
        return text;
    const QByteArrayView vy(text);
    QByteArray utan;
    qsizetype kopierad = 0;
    for (qsizetype i = 0; i < vy.size();) {
        if (vy[i] == '<') {
            const qsizetype forbi = ForbiMarkering(vy, i);
            i = forbi > i ? forbi : i + 1;
        } else if (const qsizetype langd = vy[i] == '&' ? ForbjudenReferens(vy, i) : 0) {
            utan += vy.sliced(kopierad, i - kopierad);
            i += langd;
            kopierad = i;
            *borttagna = true;
        } else {
            ++i;
        }
    }
    if (!*borttagna)
        return text;
    utan += vy.sliced(kopierad);
    return utan;
}
