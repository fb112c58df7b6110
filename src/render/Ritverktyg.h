#pragma once
// The pieces every element drawing shares: the document-to-device mapping, the
// arrow with an open head, the box-text rule. They use
// the surface's current state and leave behind what they set; nothing is saved
// or restored.
#include "platform/HashadText.h"
#include "platform/Numbers.h"

#include <QString>
#include <QtGlobal>

class Grafik;

// A document position p drawn at offset o and scale s lands at Round((p - o) x s);
// a size d becomes Round(d x s). Products are formed in double precision. Device
// values are held within +-2^28 pixels, far off any surface, so the sums the
// drawings form from a few of them never overflow whatever a document holds.
inline constexpr int kFarOff = 1 << 28;
inline int ClampDevice(double value)
{
    return Round(value < -kFarOff ? -kFarOff : (value > kFarOff ? kFarOff : value));
}
inline int ToDevice(qint64 p, qint64 offset, float s)
{
    return ClampDevice((double(p) - double(offset)) * double(s));
}
inline int ToDevice(qint64 size, float s)
{
    return ClampDevice(double(size) * double(s));
}

// The pen of the picture's lines (arrows, connectors) for a stored line size at
// the scale: the product in single precision, rounded, and never less than one
// pixel, so that no line size or zoom makes a line vanish.
int LinjePenna(float storlek, float s);

// A box mapped to device pixels.
struct DeviceBox {
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
};
DeviceBox ToDeviceBox(qint64 x, qint64 y, qint64 w, qint64 h, qint64 ox, qint64 oy, float s);

// An arrow's open head: the length of its two strokes and the pen they are
// drawn with.
struct Pilhuvud {
    int length = 0;
    double penWidth = 0;
    double penHeight = 0;
};

// The head drawn for `own`, the head of an arrow's line size: no smaller in its
// length or its pen than `standard`, the head of the default line size at the
// same scale, so that an arrow of the thinnest lines still shows which way it
// points. A pen that draws nothing draws no head either.
Pilhuvud MinstStandard(const Pilhuvud& own, const Pilhuvud& standard);
// The head of the arrows between events, whose pen is LinjePenna of the two line
// sizes, and of a barrier's arrow, whose pen is the barrier's own; each at
// least the head of its default line sizes.
Pilhuvud HandelsePilhuvud(float huvudLinjeStorlek, float annanLinjeStorlek, float s);
Pilhuvud BarriarPilhuvud(qint64 lineSize, float s);

// A line from (x1, y1) to the tip (x2, y2) in the surface's colour and pen, and
// an open head at the tip: two strokes 45 degrees each side of the shaft, with
// the head's length and pen, starting half the head's pen right of the tip. The
// surface keeps its pen. Equal points draw the shaft alone (a dot): a head has
// no direction.
void RitaPil(Grafik& g, int x1, int y1, int x2, int y2, const Pilhuvud& head);

// How a box's first line is drawn: plain like the rest, or bold with its height
// rounded (events) or truncated (deviation boxes) before the rest follows it.
enum class FirstLine { Plain, BoldRounded, BoldTruncated };

// Draws a box text by the box-text rule on a surface that InitGraphics prepared:
// every "Chr(29)" becomes a line break, the first baseline lies at
// top + Round(text size + 6 x s), the left end at `left`, wrapped at `wrapWidth`.
// A bold first line is the text up to its first "Chr(29)"; bold is off again after it.
void RitaRutText(Grafik& g, const HashadText& text, int left, int top, int wrapWidth, float s, FirstLine firstLine);
// The device y below which the same call of RitaRutText leaves no ink: the
// text's lines measured by the text engine, on a surface with the same look
// (a measuring surface will do).
double BoxTextBottomEdge(const Grafik& g, const HashadText& text, int top, int wrapWidth, float s, FirstLine firstLine);
