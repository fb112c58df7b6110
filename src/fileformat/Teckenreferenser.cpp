#include "fileformat/Teckenreferenser.h"

#include "fileformat/XmlTecken.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace
{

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

// Writes the `langd` bytes of character data at `data` to `ut` with their
// references read; returns what follows the text. A reference is never shorter
// than what it stands for, so `langd` bytes at `ut` always suffice.
char* Las(const char* data, std::size_t langd, char* ut)
{
    const char* p = data;
    const char* const slut = data + langd;
    while (const void* hittad = std::memchr(p, '&', std::size_t(slut - p))) {
        const char* const och = static_cast<const char*>(hittad);
        ut = std::copy(p, och, ut);
        const Referens referens = LasReferens(och);
        if (referens.langd == 0) {
            *ut++ = '&';
            p = och + 1;
            continue;
        }
        if (TillatetTecken(referens.kod))
            ut = SkrivUtf8(ut, referens.kod);
        p = och + referens.langd;
    }
    return std::copy(p, slut, ut);
}

// True when a reference to a forbidden character stands in the `langd` bytes at
// `data`, which a NUL follows.
bool ForbjudenReferens(const char* data, std::size_t langd)
{
    const char* p = data;
    const char* const slut = data + langd;
    while (const void* hittad = std::memchr(p, '&', std::size_t(slut - p))) {
        p = static_cast<const char*>(hittad);
        const Referens referens = LasReferens(p);
        if (referens.langd > 0 && !TillatetTecken(referens.kod))
            return true;
        ++p;
    }
    return false;
}

bool NamnTecken(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':'
        || c == '.' || c == '-' || c >= 0x80;
}

// True when a reference to an entity other than the five named ones ("&nbsp;",
// one that a DTD declares) stands in the `langd` bytes at `data`, which a NUL
// follows.
bool EntitetsReferens(const char* data, std::size_t langd)
{
    const char* p = data;
    const char* const slut = data + langd;
    while (const void* hittad = std::memchr(p, '&', std::size_t(slut - p))) {
        p = static_cast<const char*>(hittad);
        const auto forsta = static_cast<unsigned char>(p[1]);
        if (forsta != '#' && NamnTecken(forsta) && !(forsta >= '0' && forsta <= '9') && forsta != '.' && forsta != '-'
            && LasReferens(p).langd == 0) {
            const char* q = p + 1;
            while (NamnTecken(static_cast<unsigned char>(*q)))
                ++q;
            if (*q == ';')
                return true;
        }
        ++p;
    }
    return false;
}

// Looks through every value and attribute below a node for a reference the
// predicate finds.
class ReferensSokare : public pugi::xml_tree_walker
{
public:
    explicit ReferensSokare(bool (*finns)(const char*, std::size_t))
        : m_finns(finns)
    {
    }

    bool for_each(pugi::xml_node& nod) override
    {
        if (nod.type() == pugi::node_pcdata)
            hittad = m_finns(nod.value(), std::strlen(nod.value()));
        for (const pugi::xml_attribute attribut : nod.attributes())
            hittad = hittad || m_finns(attribut.value(), std::strlen(attribut.value()));
        return !hittad;
    }

    bool hittad = false;

private:
    bool (*m_finns)(const char*, std::size_t);
};

bool FinnsIVarden(bool (*finns)(const char*, std::size_t), const QByteArray& text, pugi::xml_node rot)
{
    if (!finns(text.constData(), std::size_t(text.size())))
        return false;
    ReferensSokare sokare(finns);
    rot.traverse(sokare);
    return sokare.hittad;
}

} // namespace

QString TextMedInledandeFeff(QByteArrayView utf8)
{
    qsizetype inledande = 0;
    while (BorjarMedFeff(utf8.sliced(inledande * 3)))
        ++inledande;
    return QString(inledande, QChar(0xFEFF)) + QString::fromUtf8(utf8.sliced(inledande * 3));
}

QString TeckendataText(const char* data)
{
    // One scan finds the first "&" or the end: most values hold no reference.
    const std::size_t fore = std::size_t(strchrnul(data, '&') - data);
    if (data[fore] == '\0')
        return TextAvUtf8(QByteArrayView(data, qsizetype(fore)));
    const std::size_t langd = fore + std::strlen(data + fore);
    const auto storlek = qsizetype(langd);
    QVarLengthArray<char, 256> utf8(storlek);
    return TextAvUtf8(QByteArrayView(utf8.data(), Las(data, langd, utf8.data())));
}

void LasTeckendata(const char* data, QByteArray& utf8)
{
    const std::size_t langd = std::strlen(data);
    const qsizetype fore = utf8.size();
    utf8.resize(fore + qsizetype(langd));
    utf8.truncate(Las(data, langd, utf8.data() + fore) - utf8.constData());
}

bool HarForbjudnaReferenser(const QByteArray& text, pugi::xml_node rot)
{
    return FinnsIVarden(ForbjudenReferens, text, rot);
}

bool HarEntitetsreferenser(const QByteArray& text, pugi::xml_node rot)
{
    return FinnsIVarden(EntitetsReferens, text, rot);
}
