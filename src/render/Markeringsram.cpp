/*
 * Computes the outer rectangle and pen thickness of a selected element's frame, then strokes it.
 * MarkeringsramFor picks the box by element kind, maps it from document units to device pixels and
 * widens it through Runt or, for a barrier, BarriarRam. RitaMarkeringsram draws that result, or
 * nothing when there is none.
 */
#include "render/Markeringsram.h"

#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "platform/Aritmetik.h"
#include "render/Omgivning.h"
#include "render/Ritverktyg.h"
#include "surface/Ankare.h"
#include "surface/Grafik.h"

#include <algorithm>

namespace
{

Markeringsram Runt(const DeviceBox& box, int penna, int marginal)
{
    // The margin counts twice in the sizes because the corner has already moved out by one: X 100,
    // W 50 and margin 6 give x 94 and width 62, so the right edge is 156.
    return { QRectF(double(box.X) - marginal, double(box.Y) - marginal, double(box.W) + 2.0 * marginal,
                 double(box.H) + 2.0 * marginal),
        penna };
}

// Round the bar and the label under the event: as wide as the event for a label
// of fixed width, else as the recorded label area; down past the label area.
Markeringsram BarriarRam(const Barriar& b, const QORSObjekt& handelse, qint64 ox, qint64 oy, float s)
{
    const DeviceBox box = ToDeviceBox(b.Xpos, b.Ypos, b.w, b.h, ox, oy, s);
    const int m = Round(6.0 * s);
    const double top = double(box.Y) - m;
    // At scale 1, a bar at Y 200 with height 40, fontSize 10 and textensYtaH 30 gets top 194 and
    // height 40 + 5 + 30 + 12 = 87.
    const double hojd = double(box.H) + Round(double(b.fontSize) / 2.0) + double(b.textensYtaH) * double(s) + 2.0 * m;
    // The smaller X wins, so a bar starting left of its label or event still lies inside the
    // frame's left edge.
    const double vanster = b.fastVidd ? double(std::min(box.X, ToDevice(handelse.Xpos, ox, s)))
                                      : double(std::min(box.X, ToDevice(b.textensYtaX, ox, s)));
    const double bredd = b.fastVidd ? double(ToDevice(handelse.w, s)) : double(ToDevice(b.textensYtaW, s));
    return { QRectF(vanster - m, top, bredd + 2.0 * m, hojd), Round(3.0 * s) };
}

} // namespace

std::optional<Markeringsram> MarkeringsramFor(const QORSObjekt& element, qint64 ox, qint64 oy, float s)
{
    const int tunn = Round(3.0 * s);
    const int marginal = Round(6.0 * s);
    switch (element.kind()) {
    case ElementKind::Handelse:
        return Runt(ToDeviceBox(element.Xpos, element.Ypos, element.w, element.h, ox, oy, s), Round(4.0 * s), marginal);
    case ElementKind::Orsak:
        return Runt(ToDeviceBox(element.Xpos, element.Ypos, element.w, element.h, ox, oy, s), tunn, marginal);
    case ElementKind::Avvikelse: {
        const auto& a = static_cast<const Avvikelse&>(element);
        // A second box that is marked but not drawn falls through to the first.
        if (a.andraRutanMarkerad && RitaAndraRutan(a))
            return Runt(ToDeviceBox(a.Xpos2, a.Ypos2, a.w2, a.h2, ox, oy, s), tunn, marginal);
        return Runt(ToDeviceBox(a.Xpos, a.Ypos, a.w, a.h, ox, oy, s), tunn, marginal);
    }
    case ElementKind::Barriar: {
        const std::shared_ptr<QORSObjekt> handelse = element.parent.lock();
        if (!handelse)
            return std::nullopt;
        return BarriarRam(static_cast<const Barriar&>(element), *handelse, ox, oy, s);
    }
    case ElementKind::Fritext: {
        // The text box's position counts from its event: Xpos 50 under an event at 1000 is mapped
        // as 1050.
        const std::shared_ptr<QORSObjekt> handelse = element.parent.lock();
        if (!handelse)
            return std::nullopt;
        // The text starts at the box's edge: the frame goes outside it, a pixel
        // clear, so that no letter lies under it.
        return Runt(ToDeviceBox(Sum(handelse->Xpos, element.Xpos), Sum(handelse->Ypos, element.Ypos), element.w,
                        element.h, ox, oy, s),
            tunn, tunn + 1);
    }
    }
    return std::nullopt;
}

void RitaMarkeringsram(Grafik& g, const QORSObjekt& element, qint64 ox, qint64 oy, float s)
{
    const std::optional<Markeringsram> ram = MarkeringsramFor(element, ox, oy, s);
    if (!ram)
        return;
    g.setPenWidth(ram->penna);
    g.setPenHeight(ram->penna);
    const Colour highlight = SystemHighlightColour();
    // Only red, green and blue follow the desktop; the fourth component is always 0.
    g.setColour(Colour::fromRgb(highlight.red(), highlight.green(), highlight.blue(), 0));
    g.drawRect(ram->yta.x(), ram->yta.y(), ram->yta.width(), ram->yta.height());
}
