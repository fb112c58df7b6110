#include "render/Ritverktyg.h"

#include "platform/Strings.h"
#include "surface/Grafik.h"
#include "render/Omgivning.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

DeviceBox ToDeviceBox(qint64 x, qint64 y, qint64 w, qint64 h, qint64 ox, qint64 oy, float s)
{
    return {ToDevice(x, ox, s), ToDevice(y, oy, s), ToDevice(w, s), ToDevice(h, s)};
}

QRectF PaintedArea(const Grafik& g)
{
    QRectF area(0, 0, g.width(), g.height());
    if (g.painter() && g.painter()->hasClipping())
        area &= g.painter()->clipBoundingRect();
    return area;
}

void RitaPil(Grafik& g, int x1, int y1, int x2, int y2, int length)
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
    const double L = double(length);
    const int p1x = Round(x2 + back * L * std::cos(a1));
    const int p1y = Round(y2 + back * L * std::sin(a1));
    const int p2x = Round(x2 + back * L * std::cos(a2));
    const int p2y = Round(y2 + back * L * std::sin(a2));
    const int h = Round(g.penWidth() / 2.0);
    g.drawLine(double(x2) + h, y2, p1x, p1y);
    g.drawLine(double(x2) + h, y2, p2x, p2y);
}

namespace {

// The box-text rule's pieces in drawing order: each text with the first
// baseline and the boldness it is drawn with, and `piece` gives back the text's
// height. Drawing and measuring both walk them, so a measured bottom is where
// the drawn text ends.
template <typename Piece>
void RutTextDelar(const Grafik& g, QString text, int top, float s, FirstLine firstLine, Piece piece)
{
    const double baseline = double(top) + Round(double(g.textSize()) + 6.0 * double(s));
    if (firstLine == FirstLine::Plain) {
        piece(text.replace(kChr29, QStringLiteral("\n")), baseline, g.bold());
        return;
    }
    // The rest: the text without its first line and that line's separator (a
    // text without a separator is all first line, and is not drawn twice). The
    // first line is the text cut short rather than copied: a box text can hold
    // millions of characters.
    const qsizetype end = IndexOfChr29(text);
    const QString rest = end < 0 ? QString() : text.sliced(end + kChr29.size());
    if (end >= 0)
        text.truncate(end);
    const QString first = std::move(text);
    const double height = piece(first, baseline, true);
    const int firstHeight = firstLine == FirstLine::BoldRounded ? Round(height) : Trunc(height);
    piece(QString(rest).replace(kChr29, QStringLiteral("\n")), baseline + firstHeight, false);
}

} // namespace

void RitaRutText(Grafik& g, QString text, int left, int top, int wrapWidth, float s, FirstLine firstLine)
{
    RutTextDelar(g, std::move(text), top, s, firstLine, [&](const QString& piece, double baseline, bool bold) {
        g.setBold(bold);
        return g.drawText(piece, left, baseline, wrapWidth);
    });
}

double RutTextUnderkant(const Grafik& g, QString text, int top, int wrapWidth, float s, FirstLine firstLine)
{
    double bottom = top;
    RutTextDelar(g, std::move(text), top, s, firstLine, [&](const QString& piece, double baseline, bool bold) {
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

void RitaMarkering(Grafik& g, const DeviceBox& box, int pen, int margin)
{
    g.setPenHeight(pen);
    g.setPenWidth(g.penHeight());
    g.setColour(SystemHighlightColour());
    g.drawRect(double(box.X) - margin, double(box.Y) - margin, double(box.W) + 2.0 * margin, double(box.H) + 2.0 * margin);
}
