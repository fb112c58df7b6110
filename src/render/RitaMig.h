#pragma once
// Drawing one element onto a surface at a document offset (ox, oy: the document
// point that lands on the surface's origin) and a scale s (device pixels per
// document unit). Each drawing prepares the surface with the element's look
// (InitGraphics) before its box and leaves behind what it set last.
//
// A part that cannot be drawn (a text box or barrier without its event, a
// missing entry in a list) is skipped; nothing is thrown.
#include <QtGlobal>

class Avvikelse;
class Barriar;
class Fritext;
class Grafik;
class Handelse;
class Orsak;
class QORSObjekt;

// The event with its parts, in this order: each top cause after its connector,
// the deviation after its connectors, the event's own box, text and selection
// frame, the barrier, the text boxes. The four flags say which kinds of part are
// drawn. Connectors take the colour and pen height the surface has on entry.
void RitaMig(const Handelse& handelse, Grafik& g, qint64 ox, qint64 oy, float s, bool visaAvvikelser,
    bool visaBarriarer, bool visaOrsaker, bool visaTextrutor);
// The cause with its whole tree: for each sub-cause its connector, then its own
// subtree and box; the cause's own box last. Walks the tree with a loop, so any
// depth is safe.
void RitaMig(const Orsak& orsak, Grafik& g, qint64 ox, qint64 oy, float s);
// The text box's text (and selection frame) at its event's place plus its offset.
void RitaMig(const Fritext& fritext, Grafik& g, qint64 ox, qint64 oy, float s);
// The shown boxes of the deviation, each in its own look.
void RitaMig(const Avvikelse& avvikelse, Grafik& g, qint64 ox, qint64 oy, float s);
// The deviation's second box alone; the caller has checked that it is shown.
void RitaMig2(const Avvikelse& avvikelse, Grafik& g, qint64 ox, qint64 oy, float s);
// The bar by its type, its arrow and its label under the event; records the
// label area (textensYtaX/Y/W/H, document units, the same at every scale).
void RitaMig(Barriar& barriar, Grafik& g, qint64 ox, qint64 oy, float s);

// Any element by its kind; an event is drawn with all its parts.
void RitaMig(QORSObjekt& element, Grafik& g, qint64 ox, qint64 oy, float s);
