#pragma once
// The selection frame: where it is drawn round the selected element and how
// thick. The drawing of every kind and the scrolling that brings the selection
// into view both take it from here, so what is brought into view is what is drawn.
#include <QRectF>
#include <QtGlobal>
#include <optional>

class Grafik;
class QORSObjekt;

struct Markeringsram {
    // The frame's outer edge in device pixels; its pen lies inside.
    QRectF yta;
    int penna = 0;
};

// The element's selection frame drawn at offset (ox, oy) and scale s: round an
// event's or a cause's box, the deviation's box that andraRutanMarkerad means
// (the second only while shown), a barrier's bar and label, a text box with a
// pixel clear of its text. None for a barrier or a text box without its event.
std::optional<Markeringsram> MarkeringsramFor(const QORSObjekt& element, qint64 ox, qint64 oy, float s);

// Draws the element's selection frame, opaque in the highlight colour.
void RitaMarkeringsram(Grafik& g, const QORSObjekt& element, qint64 ox, qint64 oy, float s);
