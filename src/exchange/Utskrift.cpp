/*
 * Cuts the drawing into a grid of page-sized cells, works out which of them were chosen, and
 * paints each one through the same routine for every sheet. Counting and printing both take their
 * pages from Valda, so a count shown beforehand matches the job when the grid is the same.
 * PrintSheets measures the drawing before it builds the grid, since the grid follows from the far
 * corner stored in the document.
 */
#include "exchange/Utskrift.h"

#include "exchange/Utskriftslage.h"
#include "layout/Placering.h"
#include "model/Dokument.h"
#include "platform/Numbers.h"
#include "render/Reach.h"
#include "render/RitaDennaYta.h"
#include "surface/Grafik.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Rounds up, so 1000 over steps of 300 gives 4, and an empty length still gives 1. `steg` must be
// above zero.
qint64 Uppat(qint64 langd, qint64 steg)
{
    return std::max<qint64>(1, SaturateToInt64(std::ceil(double(langd) / double(steg))));
}

// Page numbers from `forsta` to `sista`, both included.
struct Intervall {
    qint64 forsta;
    qint64 sista;
};

// The chosen pages that the grid has, in ascending order.
std::vector<Intervall> Valda(const Rutnat& rutnat, const QPageRanges& sidor)
{
    const qint64 antal = PageCount(rutnat);
    if (sidor.isEmpty())
        return { { 1, antal } };
    std::vector<Intervall> valda;
    for (const QPageRanges::Range& r : sidor.toRangeList()) {
        // A range is clipped to the grid: of 8 pages, 6-12 becomes 6-8, while 10-12 is dropped.
        const qint64 forsta = std::max<qint64>(1, r.from);
        const qint64 sista = std::min<qint64>(antal, r.to);
        if (forsta <= sista)
            valda.push_back({ forsta, sista });
    }
    return valda;
}
} // namespace

Rutnat GridOver(Point ytterst, qint64 w, qint64 h)
{
    return { Uppat(ytterst.x, w), Uppat(ytterst.y, h) };
}

Rutnat PageGrid(const Dokument& dok, QSize yta)
{
    return GridOver(dok.ytterstaPunkten, yta.width(), yta.height());
}

qint64 PageCount(const Rutnat& rutnat)
{
    // Multiplied as doubles, so that a huge grid saturates where an integer product would
    // overflow.
    return SaturateToInt64(double(rutnat.kolumner) * double(rutnat.rader));
}

qint64 ChosenPageCount(const Rutnat& rutnat, const Sidval& val)
{
    qint64 antal = 0;
    for (const Intervall& i : Valda(rutnat, val.sidor))
        antal += i.sista - i.forsta + 1;
    return antal;
}

bool PrintSheets(
    Dokument& dok, QPainter& painter, double skala, QSize yta, const Sidval& val, const std::function<bool()>& nySida)
{
    const Utskriftslage lage(dok, true);
    AnpassaPositionSetYtterstaPunkten(dok);
    const Rutnat rutnat = PageGrid(dok, yta);
    // Every page draws the same analysis at scale 1: its reach is measured once.
    const Reaches reaches(dok, 1.0f);
    const qint64 w = yta.width();
    const qint64 h = yta.height();
    bool forsta = true;
    const auto sida = [&](qint64 nummer) {
        // With 3 columns, page 5 lies in row 1, column 1, so its drawing starts at (w, h).
        const qint64 rad = (nummer - 1) / rutnat.kolumner;
        const qint64 kolumn = (nummer - 1) % rutnat.kolumner;
        for (int kopia = 0; kopia < val.kopior; ++kopia) {
            // The painter already stands on the first sheet; asking for a page there would leave a
            // blank one.
            if (!std::exchange(forsta, false) && !nySida())
                return false;
            painter.save();
            painter.scale(skala, skala);
            // Whatever reaches past the page's own rectangle belongs to its neighbours.
            painter.setClipRect(QRectF(0, 0, double(w), double(h)));
            Grafik g(&painter, yta.width(), yta.height());
            RitaDennaYta(dok, g, kolumn * w, rad * h, 1.0f, reaches);
            painter.restore();
        }
        return true;
    };
    std::vector<Intervall> valda = Valda(rutnat, val.sidor);
    // Reversing the ranges and walking each backwards turns 1-2, 5-7 into 7, 6, 5, 2, 1.
    if (val.sistForst)
        std::reverse(valda.begin(), valda.end());
    for (const Intervall& i : valda) {
        const qint64 steg = val.sistForst ? -1 : 1;
        for (qint64 n = val.sistForst ? i.sista : i.forsta; n >= i.forsta && n <= i.sista; n += steg)
            if (!sida(n))
                return false;
    }
    return true;
}
