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

// Markup whose content holds no references, by its opening and closing text.
struct Markering {
    QByteArrayView borjan;
    QByteArrayView slut;
};
constexpr Markering kMarkering[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};

// The markup that the kept text ends by opening, if any.
const Markering* OppnadMarkering(QByteArrayView text)
{
    for (const Markering& m : kMarkering)
        if (text.endsWith(m.borjan))
            return &m;
    return nullptr;
}

} // namespace

QByteArray UtanForbjudnaReferenser(const QByteArray& text, bool* borttagna)
{
    *borttagna = false;
    if (!text.contains("&#"))
        return text;
    // References and markup are found in what has been kept so far, each as its
    // last character is kept: what leaving a reference out brings together
    // ("&#0&#0;;", "<!-&#0;-") is what the parser sees, and is taken as such.
    const QByteArrayView vy(text);
    QByteArray utan;
    utan.reserve(text.size());
    for (qsizetype i = 0; i < vy.size();) {
        utan += vy[i++];
        if (const Markering* markering = OppnadMarkering(utan)) {
            const qsizetype slut = vy.indexOf(markering->slut, i);
            const qsizetype forbi = slut < 0 ? vy.size() : slut + markering->slut.size();
            utan += vy.sliced(i, forbi - i);
            i = forbi;
        } else if (utan.back() == ';') {
            if (const qsizetype langd = ForbjudenReferensISlutet(utan)) {
                utan.chop(langd);
                *borttagna = true;
            }
        }
    }
    return *borttagna ? utan : text;
}
