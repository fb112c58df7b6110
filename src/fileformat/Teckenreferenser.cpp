#include "fileformat/Teckenreferenser.h"

#include <cstdint>
#include <cstring>
#include <string_view>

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

struct Referens {
    std::size_t langd = 0; // 0: no reference, the "&" is text
    std::uint32_t kod = 0; // above U+10FFFF for every larger number
};

// The reference that begins at the "&" that `p` points at, in a text that ends
// with a NUL: the five named ones, "&#" decimal digits ";" and "&#x" hexadecimal
// digits ";".
Referens LasReferens(const char* p)
{
    static constexpr struct {
        std::string_view namn;
        char tecken;
    } kNamngivna[] = { { "&amp;", '&' }, { "&lt;", '<' }, { "&gt;", '>' }, { "&quot;", '"' }, { "&apos;", '\'' } };
    if (p[1] != '#') {
        for (const auto& n : kNamngivna)
            if (std::strncmp(p, n.namn.data(), n.namn.size()) == 0)
                return { n.namn.size(), std::uint32_t(n.tecken) };
        return {};
    }
    const bool hex = p[2] == 'x';
    const char* const siffror = p + (hex ? 3 : 2);
    const char* q = siffror;
    std::uint32_t kod = 0;
    for (int varde = 0; (varde = Siffervarde(*q, hex)) >= 0; ++q)
        kod = kod > kStorstaKod ? kod : kod * (hex ? 16 : 10) + std::uint32_t(varde);
    if (q == siffror || *q != ';')
        return {};
    return { std::size_t(q + 1 - p), kod };
}

void LaggTillUtf8(QByteArray& utf8, std::uint32_t kod)
{
    if (kod < 0x80) {
        utf8 += char(kod);
    } else if (kod < 0x800) {
        utf8 += char(0xC0 | (kod >> 6));
        utf8 += char(0x80 | (kod & 0x3F));
    } else if (kod < 0x10000) {
        utf8 += char(0xE0 | (kod >> 12));
        utf8 += char(0x80 | ((kod >> 6) & 0x3F));
        utf8 += char(0x80 | (kod & 0x3F));
    } else {
        utf8 += char(0xF0 | (kod >> 18));
        utf8 += char(0x80 | ((kod >> 12) & 0x3F));
        utf8 += char(0x80 | ((kod >> 6) & 0x3F));
        utf8 += char(0x80 | (kod & 0x3F));
    }
}

// Reads the references of `data`, appending the text to `utf8` where one is
// given. True when a reference to a forbidden character was left out.
bool Las(const char* data, QByteArray* utf8)
{
    bool forbjuden = false;
    const char* p = data;
    while (const char* och = std::strchr(p, '&')) {
        if (utf8)
            utf8->append(p, och - p);
        const Referens referens = LasReferens(och);
        if (referens.langd == 0) {
            if (utf8)
                *utf8 += '&';
            p = och + 1;
            continue;
        }
        if (!TillatetTecken(referens.kod))
            forbjuden = true;
        else if (utf8)
            LaggTillUtf8(*utf8, referens.kod);
        p = och + referens.langd;
    }
    if (utf8)
        utf8->append(p);
    return forbjuden;
}

// True when a reference to a forbidden character stands anywhere in the text,
// markup or not: a scan of the text at memory speed that no tree walk needs to
// follow where it finds none.
bool ForbjudenReferensITexten(const QByteArray& text)
{
    const char* p = text.constData();
    const char* const slut = p + text.size();
    while (const void* och = std::memchr(p, '&', std::size_t(slut - p))) {
        p = static_cast<const char*>(och);
        const Referens referens = LasReferens(p);
        if (referens.langd > 0 && !TillatetTecken(referens.kod))
            return true;
        ++p;
    }
    return false;
}

class ReferensSokare : public pugi::xml_tree_walker
{
public:
    bool for_each(pugi::xml_node& nod) override
    {
        if (nod.type() == pugi::node_pcdata)
            hittad = Las(nod.value(), nullptr);
        for (const pugi::xml_attribute attribut : nod.attributes())
            hittad = hittad || Las(attribut.value(), nullptr);
        return !hittad;
    }

    bool hittad = false;
};

} // namespace

QString TeckendataText(const char* data)
{
    if (!std::strchr(data, '&'))
        return QString::fromUtf8(data);
    QByteArray utf8;
    Las(data, &utf8);
    return QString::fromUtf8(utf8);
}

void LasTeckendata(const char* data, QByteArray& utf8)
{
    Las(data, &utf8);
}

bool HarForbjudnaReferenser(const QByteArray& text, pugi::xml_node rot)
{
    if (!ForbjudenReferensITexten(text))
        return false;
    ReferensSokare sokare;
    rot.traverse(sokare);
    return sokare.hittad;
}
