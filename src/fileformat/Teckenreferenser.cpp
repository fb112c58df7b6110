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

// The length of the reference to a forbidden character ("&#…;" or "&#x…;", as the
// parser reads them) that ends `text` with its ";", or 0.
qsizetype ForbjudenReferensISlutet(QByteArrayView text)
{
    const qsizetype semikolon = text.size() - 1;
    qsizetype borjan = semikolon;
    while (borjan > 0 && Siffervarde(text[borjan - 1], true) >= 0)
        --borjan;
    const bool hex = borjan >= 3 && text.sliced(borjan - 3, 3) == "&#x";
    if (borjan == semikolon || (!hex && !(borjan >= 2 && text.sliced(borjan - 2, 2) == "&#")))
        return 0;
    std::uint32_t kod = 0;
    for (qsizetype i = borjan; i < semikolon; ++i) {
        const int varde = Siffervarde(text[i], hex);
        if (varde < 0)
            return 0;
        kod = kod > kStorstaKod ? kod : kod * (hex ? 16 : 10) + std::uint32_t(varde);
    }
    return TillatetTecken(kod) ? 0 : semikolon + 1 - (borjan - (hex ? 3 : 2));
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
    // The references are found in what has been kept so far, each as its ";" is
    // kept: a reference that leaving one out brings together ("&#0&#0;;") goes too.
    const QByteArrayView vy(text);
    QByteArray utan;
    utan.reserve(text.size());
    for (qsizetype i = 0; i < vy.size();) {
        const qsizetype forbi = vy[i] == '<' ? ForbiMarkering(vy, i) : i;
        if (forbi > i) {
            utan += vy.sliced(i, forbi - i);
            i = forbi;
            continue;
        }
        utan += vy[i++];
        if (utan.back() != ';')
            continue;
        if (const qsizetype langd = ForbjudenReferensISlutet(utan)) {
            utan.chop(langd);
            *borttagna = true;
        }
    }
    return *borttagna ? utan : text;
}
