#include "render/Ritverktyg.h"

#include "platform/Strings.h"
#include "surface/Grafik.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <deque>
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

// A box text as drawn: the first line apart, or not, and the rest with its
// separators as line breaks.
struct Delning {
    QString first;
    QString rest;
};

Delning Dela(QString text, bool firstLineApart)
{
    if (!firstLineApart)
        return {text.replace(kChr29, QStringLiteral("\n")), {}};
    // The rest: the text without its first line and that line's separator (a
    // text without a separator is all first line, and is not drawn twice).
    const qsizetype end = IndexOfChr29(text);
    QString rest = end < 0 ? QString() : text.sliced(end + kChr29.size());
    if (end >= 0)
        text.truncate(end);
    return {std::move(text), rest.replace(kChr29, QStringLiteral("\n"))};
}

// Elements keep their box texts, so a long one is the same string at every
// paint: it is split once, and its pieces stay the same strings too, which the
// text engine's caches find without comparing millions of characters. A kept
// text cannot change or be freed, so its address tells it apart. The newest
// splits are kept, as many as the characters bound allows (one at least).
constexpr qsizetype kShortestKeptSplit = 10000;
constexpr qsizetype kMostKeptCharacters = 16000000;

Delning DelningAv(const QString& text, bool firstLineApart)
{
    if (text.size() < kShortestKeptSplit)
        return Dela(text, firstLineApart);
    struct Kept {
        QString text;
        bool firstLineApart = false;
        Delning delning;
    };
    static std::deque<Kept> kept;
    static qsizetype characters = 0;
    for (const Kept& k : kept) {
        if (k.text.constData() == text.constData() && k.text.size() == text.size()
            && k.firstLineApart == firstLineApart)
            return k.delning;
    }
    kept.push_back({text, firstLineApart, Dela(text, firstLineApart)});
    characters += text.size();
    while (characters > kMostKeptCharacters && kept.size() > 1) {
        characters -= kept.front().text.size();
        kept.pop_front();
    }
    return kept.back().delning;
}

// The box-text rule's pieces in drawing order: each text with the first
// baseline and the boldness it is drawn with, and `piece` gives back the text's
// height. Drawing and measuring both walk them, so a measured bottom is where
// the drawn text ends.
template <typename Piece>
void RutTextDelar(const Grafik& g, const QString& text, int top, float s, FirstLine firstLine, Piece piece)
{
    const double baseline = double(top) + Round(double(g.textSize()) + 6.0 * double(s));
    const Delning delning = DelningAv(text, firstLine != FirstLine::Plain);
    if (firstLine == FirstLine::Plain) {
        piece(delning.first, baseline, g.bold());
        return;
    }
    const double height = piece(delning.first, baseline, true);
    const int firstHeight = firstLine == FirstLine::BoldRounded ? Round(height) : Trunc(height);
    piece(delning.rest, baseline + firstHeight, false);
}

} // namespace

void RitaRutText(Grafik& g, const QString& text, int left, int top, int wrapWidth, float s, FirstLine firstLine)
{
    RutTextDelar(g, text, top, s, firstLine, [&](const QString& piece, double baseline, bool bold) {
        g.setBold(bold);
        return g.drawText(piece, left, baseline, wrapWidth);
    });
}

double RutTextUnderkant(const Grafik& g, const QString& text, int top, int wrapWidth, float s, FirstLine firstLine)
{
    double bottom = top;
    RutTextDelar(g, text, top, s, firstLine, [&](const QString& piece, double baseline, bool bold) {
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
