// Drawing a barrier: the bar by its type, the arrow, the label under the event,
// and the label area that hit tests, extents and the width preview read.
#include "layout/BarriarEtikett.h"
#include "layout/Matning.h"
#include "model/Barriar.h"
#include "render/Markeringsram.h"
#include "render/RitaMig.h"
#include "render/Ritverktyg.h"
#include "surface/Grafik.h"
#include "surface/InitGraphics.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr Colour kLabelAreaColour = Colour::fromRgb(0xFF, 0xA0, 0x20);

void RitaFunktionell(
    Grafik& g, const Barriar& b, const DeviceBox& box, double pw, int arrowY, const Pilhuvud& head, float s)
{
    g.fillRect(box.X, box.Y, double(box.W) + pw, box.H);
    g.setColour(b.frameColor);
    g.drawRect(box.X, box.Y, double(box.W) + pw, box.H);
    // The arrow comes from the left and stops one pen of its head short of the bar.
    RitaPil(g, Trunc(box.X - 25.0 * s), arrowY, Trunc(box.X - head.penWidth), arrowY, head);
}

// The arrow through a broken or lacking barrier, ending 25 x s right of the bar.
void RitaGenomgaendePil(Grafik& g, const DeviceBox& box, const Pilhuvud& head, float s)
{
    const int y = Round(box.Y + box.H / 2.0);
    RitaPil(g, Trunc(box.X - 25.0 * s), y, Trunc(double(box.X) + box.W + 25.0 * s), y, head);
}

void RitaBruten(Grafik& g, const Barriar& b, const DeviceBox& box, double pw, float s)
{
    const double x = box.X;
    const double y = box.Y;
    const double w = box.W;
    const double h = box.H;
    const int half = Round(h / 2.0);
    const int gap = Round(10.0 * s);
    const int halfPen = Round(pw / 2.0);
    g.fillRect(x, y, w, double(half) - gap + halfPen);
    g.fillRect(x, y + half + gap + halfPen, w, double(half) - gap);
    g.setColour(b.frameColor);
    g.drawLine(x, y, x + w, y);
    g.drawLine(x, y + h, x + w, y + h);
    // Nothing closes the two parts at the break.
    g.drawLine(x, y, x, y + half - gap);
    g.drawLine(x + w, y, x + w, y + half - gap);
    g.drawLine(x, y + h, x, y + half + gap);
    g.drawLine(x + w, y + h, x + w, y + half + gap);
}

void RitaSaknad(Grafik& g, const Barriar& b, const DeviceBox& box)
{
    const double x = box.X;
    const double y = box.Y;
    const double w = box.W;
    const double h = box.H;
    g.setColour(b.frameColor);
    for (const double edge : { y, y + h }) {
        g.drawLine(x, edge, Round(x + 0.25 * w), edge);
        g.drawLine(Round(x + 0.75 * w), edge, x + w, edge);
    }
    for (const double side : { x, x + w }) {
        g.drawLine(side, y, side, Round(y + 0.125 * h));
        g.drawLine(side, Round(y + 0.25 * h), side, Round(y + 0.375 * h));
        g.drawLine(side, Round(y + 0.625 * h), side, Round(y + 0.75 * h));
        g.drawLine(side, Round(y + 0.875 * h), side, y + h);
    }
}

// Where the label is drawn at the scale: centred on the event's centre line
// whatever the bar's place, wrapped at `width`, its first baseline the text
// size and 6 x s below the bar, its lines from the font's ascent above that.
struct Etikett {
    HashadText text;
    int width;
    double left;
    double baseline;
    double top;
    double bottom;
};

Etikett EtikettPa(const Grafik& g, const Barriar& b, const DeviceBox& box, int ex, int ew, float s)
{
    Etikett e;
    e.text = MatText(b.GetRutText());
    const double width = g.textWidth(e.text);
    // A label area as wide as the whole text holds it on one line at every
    // scale, though the text at a scale may come out a pixel wider than the
    // area's width scaled.
    const bool whole = !b.fastVidd && double(b.textensYtaW) >= MatYta(b, false).textWidth(e.text);
    const double limit = b.fastVidd ? double(ew) : (whole ? width : double(ToDevice(b.textensYtaW, s)));
    e.width = Trunc(std::min(limit, width));
    e.left = double(ex) + Round(ew / 2.0) - Round(e.width / 2.0);
    e.baseline = double(box.Y) + box.H + Round(double(g.textSize()) + 6.0 * s);
    e.top = e.baseline - g.textAscent();
    e.bottom = e.top + g.textHeight(e.text, e.width);
    return e;
}

// The frame of the label area, which the hit test and the width handle use:
// round the label's lines, a pixel clear of them, so that no letter lies under
// it. Drawn on a copy of the surface, whose look the bar goes on with; the bar
// goes over it where the two meet.
void RitaEtikettRam(Grafik g, const Etikett& e)
{
    constexpr double kPen = 3.0;
    constexpr double kAvstand = kPen + 1.0;
    g.setPenWidth(kPen);
    g.setPenHeight(kPen);
    g.setColour(kLabelAreaColour);
    const double left = std::floor(e.left) - kAvstand;
    const double top = std::floor(e.top) - kAvstand;
    g.drawRect(left, top, std::ceil(e.left + e.width) + kAvstand - left, std::ceil(e.bottom) + kAvstand - top);
}

} // namespace

void RitaMig(Barriar& barriar, Grafik& g, qint64 x, qint64 y, float s)
{
    const std::shared_ptr<QORSObjekt> handelse = barriar.parent.lock();
    if (!handelse)
        return;
    const DeviceBox box = ToDeviceBox(barriar.Xpos, barriar.Ypos, barriar.w, barriar.h, x, y, s);
    InitGraphics(barriar, g, s);
    const double pw = g.penWidth();
    const int ex = ToDevice(handelse->Xpos, x, s);
    const int ew = ToDevice(handelse->w, s);
    const Pilhuvud head = BarriarPilhuvud(barriar.lineSize, s);
    const Etikett etikett = EtikettPa(g, barriar, box, ex, ew, s);
    if (barriar.markeratElement)
        RitaEtikettRam(g, etikett);

    g.setColour(barriar.backColor);
    switch (barriar.typ) {
    case 0:
        RitaFunktionell(g, barriar, box, pw, box.Y + Round(box.H / 2.0), head, s);
        break;
    case 1:
        RitaBruten(g, barriar, box, pw, s);
        RitaGenomgaendePil(g, box, head, s);
        break;
    default:
        RitaSaknad(g, barriar, box);
        RitaGenomgaendePil(g, box, head, s);
        break;
    }

    g.setColour(barriar.textColor);
    g.drawText(etikett.text, etikett.left, etikett.baseline, etikett.width);

    // The surface keeps the barrier's unscaled look afterwards.
    g.setTextSize(float(barriar.fontSize));
    g.setTextFont(barriar.rutFont);
    if (barriar.markeratElement)
        RitaMarkeringsram(g, barriar, x, y, s);
}
