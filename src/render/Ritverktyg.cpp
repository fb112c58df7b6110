#include "render/Ritverktyg.h"

#include "layout/Matning.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "platform/Strings.h"
#include "render/Omgivning.h"
#include "surface/Grafik.h"
#include "surface/TextLager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

int LinjePenna(float storlek, float s)
{
    return std::max(1, Round(double(storlek * s)));
}

DeviceBox ToDeviceBox(qint64 x, qint64 y, qint64 w, qint64 h, qint64 ox, qint64 oy, float s)
{
    return { ToDevice(x, ox, s), ToDevice(y, oy, s), ToDevice(w, s), ToDevice(h, s) };
}

Pilhuvud MinstStandard(const Pilhuvud& own, const Pilhuvud& standard)
{
    if (own.penWidth <= 0 || own.penHeight <= 0)
        return own;
    return { std::max(own.length, standard.length), std::max(own.penWidth, standard.penWidth),
        std::max(own.penHeight, standard.penHeight) };
}

namespace
{

// Strokes three pens long.
Pilhuvud LinjensPilhuvud(float huvudLinjeStorlek, float annanLinjeStorlek, float s)
{
    const int pen = LinjePenna(huvudLinjeStorlek, s);
    return { Round(3.0 * pen), double(pen), double(LinjePenna(annanLinjeStorlek, s)) };
}

// Strokes three line sizes long at the scale, the pen the barrier's outline.
Pilhuvud BarriarensPilhuvud(qint64 lineSize, float s)
{
    const double pen = std::ceil(double(lineSize) * double(s));
    return { ClampDevice(3.0 * double(lineSize) * double(s)), pen, pen };
}

} // namespace

Pilhuvud HandelsePilhuvud(float huvudLinjeStorlek, float annanLinjeStorlek, float s)
{
    return MinstStandard(LinjensPilhuvud(huvudLinjeStorlek, annanLinjeStorlek, s),
        LinjensPilhuvud(float(kStandardHuvudLinjeStorlek), float(kStandardAnnanLinjeStorlek), s));
}

Pilhuvud BarriarPilhuvud(qint64 lineSize, float s)
{
    return MinstStandard(BarriarensPilhuvud(lineSize, s), BarriarensPilhuvud(Barriar::kStandardLineSize, s));
}

void RitaPil(Grafik& g, int x1, int y1, int x2, int y2, const Pilhuvud& head)
{
    g.drawLine(x1, y1, x2, y2);
    const double dx = double(x2) - double(x1);
    const double dy = double(y2) - double(y1);
    if (dx == 0.0 && dy == 0.0)
        return;
    const double a = dx == 0.0 ? (dy > 0.0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0) : std::atan(dy / dx);
    const double a1 = a + std::numbers::pi / 4.0;
    const double a2 = a - std::numbers::pi / 4.0;
    // Both strokes run back along the shaft, whichever way it points.
    const double back = dx < 0.0 ? 1.0 : -1.0;
    const double L = double(head.length);
    const int p1x = Round(x2 + back * L * std::cos(a1));
    const int p1y = Round(y2 + back * L * std::sin(a1));
    const int p2x = Round(x2 + back * L * std::cos(a2));
    const int p2y = Round(y2 + back * L * std::sin(a2));
    const double shaftWidth = g.penWidth();
    const double shaftHeight = g.penHeight();
    const int h = Round(head.penWidth / 2.0);
    g.setPenWidth(head.penWidth);
    g.setPenHeight(head.penHeight);
    g.drawLine(double(x2) + h, y2, p1x, p1y);
    g.drawLine(double(x2) + h, y2, p2x, p2y);
    g.setPenWidth(shaftWidth);
    g.setPenHeight(shaftHeight);
}

namespace
{

// A box text as drawn: the first line apart, or not, and the rest with its
// separators as line breaks.
struct Delning {
    HashadText first;
    HashadText rest;
};

// The lines are the box-text rule's (MatText), by which measuring finds them
// too: of the whole text, or of the rest after a first line drawn apart.
Delning Dela(const HashadText& text, bool firstLineApart)
{
    if (!firstLineApart)
        return { MatText(text), {} };
    // A text without a separator is all first line, and is not drawn twice.
    const qsizetype end = text.forstaSeparator();
    if (end < 0)
        return { text, {} };
    return { HashadText(text.text().first(end)), MatText(HashadText(text.text().sliced(end + kChr29.size()))) };
}

// Elements keep their box texts with their hashes, so a box text is split once
// and its pieces, kept with theirs, are found by the text engine at every paint
// without reading a title of millions of characters again.
std::shared_ptr<const Delning> DelningAv(const HashadText& text, bool firstLineApart)
{
    const TextLager::Nyckel key { TextLager::Slag::Delning, text, {}, quint64(firstLineApart), 0, {} };
    if (auto found = TextLager::Hitta<Delning>(key))
        return found;
    Delning delning = Dela(text, firstLineApart);
    QStringList pieces { delning.first.text(), delning.rest.text() };
    return TextLager::Spara(key, std::move(delning), 0, std::move(pieces));
}

// The box-text rule's pieces in drawing order: each text with the first
// baseline and the boldness it is drawn with, and `piece` gives back the text's
// height. Drawing and measuring both walk them, so a measured bottom is where
// the drawn text ends.
template <typename Piece>
void RutTextDelar(const Grafik& g, const HashadText& text, int top, float s, FirstLine firstLine, Piece piece)
{
    const double baseline = double(top) + Round(double(g.textSize()) + 6.0 * double(s));
    const std::shared_ptr<const Delning> delning = DelningAv(text, firstLine != FirstLine::Plain);
    if (firstLine == FirstLine::Plain) {
        piece(delning->first, baseline, g.bold());
        return;
    }
    const double height = piece(delning->first, baseline, true);
    const int firstHeight = firstLine == FirstLine::BoldRounded ? Round(height) : Trunc(height);
    piece(delning->rest, baseline + firstHeight, false);
}

} // namespace

void RitaRutText(Grafik& g, const HashadText& text, int left, int top, int wrapWidth, float s, FirstLine firstLine)
{
    RutTextDelar(g, text, top, s, firstLine, [&](const HashadText& piece, double baseline, bool bold) {
        g.setBold(bold);
        return g.drawText(piece, left, baseline, wrapWidth);
    });
}

double BoxTextBottomEdge(const Grafik& g, const HashadText& text, int top, int wrapWidth, float s, FirstLine firstLine)
{
    double bottom = top;
    RutTextDelar(g, text, top, s, firstLine, [&](const HashadText& piece, double baseline, bool bold) {
        Grafik measured = g;
        measured.setBold(bold);
        // Every line stands one line spacing below the one before, its glyphs
        // within the spacing; one more text size holds marks and fallback
        // glyphs that hang below their font's descent.
        const double em = std::abs(double(measured.textSize())) * 96.0 / 72.0;
        const double height = measured.textHeight(piece, wrapWidth);
        bottom = std::max(bottom, baseline + height + 2.0 * em + 2.0);
        return height;
    });
    return bottom;
}
