#include "editing/Textskillnad.h"

#include <algorithm>
#include <cstring>

namespace
{

// Compares in blocks that grow while they match: memcmp is vectorised, a byte
// loop is not, and changed lines lie some hundred bytes apart, so a block much
// larger than that would mostly be compared twice.
constexpr qsizetype kForstaBlock = 64;
constexpr qsizetype kStorstaBlock = 4096;
constexpr qsizetype kOrd = 8;

// Regions closer than this are kept as one: a shorter list for a few more bytes.
constexpr qsizetype kMinstaGlapp = 16;

// The length of the run that two texts share, at most n, to a few bytes:
// lika(i, langd) compares the langd bytes i bytes into the run.
template <typename Jamfor> qsizetype Lika(qsizetype n, const Jamfor& lika)
{
    qsizetype i = 0;
    for (qsizetype block = kForstaBlock; block >= kOrd;) {
        if (i + block <= n && lika(i, block)) {
            i += block;
            block = std::min(block * 2, kStorstaBlock);
        } else {
            block = block > kForstaBlock ? kForstaBlock : block / 8;
        }
    }
    return i;
}

// Bytes that a and b share from their start, at most n.
qsizetype LikaFramat(const char* a, const char* b, qsizetype n)
{
    qsizetype i
        = Lika(n, [a, b](qsizetype fran, qsizetype langd) { return std::memcmp(a + fran, b + fran, langd) == 0; });
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// Bytes that the texts ending just before a and b share at their ends, at most n.
qsizetype LikaBakat(const char* a, const char* b, qsizetype n)
{
    qsizetype i = Lika(n, [a, b](qsizetype fran, qsizetype langd) {
        return std::memcmp(a - fran - langd, b - fran - langd, langd) == 0;
    });
    while (i < n && a[-i - 1] == b[-i - 1])
        ++i;
    return i;
}

// Just past the line break at or after plats, or tak when there is none before it.
qsizetype RadSlut(const char* text, qsizetype plats, qsizetype tak)
{
    const void* brytning = std::memchr(text + plats, '\n', std::size_t(tak - plats));
    return brytning ? static_cast<const char*>(brytning) - text + 1 : tak;
}

// Where the line holding the byte before plats starts, not before golv.
qsizetype RadStart(const char* text, qsizetype plats, qsizetype golv)
{
    qsizetype i = plats - 1;
    while (i > golv && text[i - 1] != '\n')
        --i;
    return std::max(i, golv);
}

// The kind of a line: its indentation and its first word, up to and with the
// first blank or ">" ("\t\t<ypos>" of "\t\t<ypos>1202</ypos>").
QByteArrayView Slag(QByteArrayView rad)
{
    qsizetype i = 0;
    while (i < rad.size() && (rad[i] == '\t' || rad[i] == ' '))
        ++i;
    while (i < rad.size() && rad[i] != ' ' && rad[i] != '>' && rad[i] != '\n')
        ++i;
    return rad.first(std::min(i + 1, rad.size()));
}

// A region by its bounds in both texts.
struct Omrade {
    qsizetype h0, h1, b0, b1;
};

} // namespace

std::vector<Skillnad> Skillnader(QByteArrayView har, QByteArrayView bort)
{
    const char* h = har.constData();
    const char* b = bort.constData();
    const qsizetype nh = har.size();
    const qsizetype nb = bort.size();
    auto motsvarar
        = [&](const Omrade& o) { return Slag(har.sliced(o.h0, o.h1 - o.h0)) == Slag(bort.sliced(o.b0, o.b1 - o.b0)); };

    // From the start: each differing line of the same kind in both is a region.
    std::vector<Omrade> omraden;
    qsizetype ih = 0;
    qsizetype ib = 0;
    for (;;) {
        const qsizetype lika = LikaFramat(h + ih, b + ib, std::min(nh - ih, nb - ib));
        ih += lika;
        ib += lika;
        if (ih == nh || ib == nb)
            break;
        const qsizetype tillbaka = ih - RadStart(h, ih + 1, ih - lika);
        const Omrade rad { ih - tillbaka, RadSlut(h, ih, nh), ib - tillbaka, RadSlut(b, ib, nb) };
        if (!motsvarar(rad)) {
            ih = rad.h0;
            ib = rad.b0;
            break;
        }
        omraden.push_back(rad);
        ih = rad.h1;
        ib = rad.b1;
    }

    // From the end, down to where the walk from the start stopped.
    std::vector<Omrade> bakifran;
    qsizetype jh = nh;
    qsizetype jb = nb;
    for (;;) {
        const qsizetype lika = LikaBakat(h + jh, b + jb, std::min(jh - ih, jb - ib));
        jh -= lika;
        jb -= lika;
        if (jh == ih || jb == ib)
            break;
        // The differing byte's line runs on over shared bytes to its line break.
        qsizetype fram = 0;
        if (h[jh - 1] != '\n') {
            while (fram < lika && h[jh + fram] != '\n')
                ++fram;
            fram = std::min(fram + 1, lika);
        }
        const Omrade rad { RadStart(h, jh, ih), jh + fram, RadStart(b, jb, ib), jb + fram };
        if (!motsvarar(rad))
            break;
        bakifran.push_back(rad);
        jh = rad.h0;
        jb = rad.b0;
    }
    if (ih < jh || ib < jb)
        omraden.push_back({ ih, jh, ib, jb });
    omraden.insert(omraden.end(), bakifran.rbegin(), bakifran.rend());

    std::vector<Skillnad> skillnader;
    qsizetype forra = 0;
    for (const Omrade& o : omraden) {
        const qsizetype lika = o.h0 - forra;
        if (!skillnader.empty() && lika < kMinstaGlapp) {
            skillnader.back().har += lika + (o.h1 - o.h0);
            skillnader.back().bort += lika + (o.b1 - o.b0);
        } else {
            skillnader.push_back({ lika, o.h1 - o.h0, o.b1 - o.b0 });
        }
        forra = o.h1;
    }
    return skillnader;
}
