#pragma once
// Automatic placement: events in rows from left to right, each event's cause
// trees in rows above it, its deviation and barrier below it; text boxes keep
// their offsets from their event. Moving an event carries its parts along.
#include <QtGlobal>

class QORSObjekt;
class Handelse;
class Orsak;
class Dokument;

// The document parameters Distans (gap between events and the left margin) and
// gridSize (gap between an event and its parts, the top margin), read at every
// use. A value of 0 or less, or one that is not a number, counts as its default
// (60, 20); larger values than kStorstaAvstand count as kStorstaAvstand.
constexpr qint64 kStorstaAvstand = 100000;
qint64 Distans(const Dokument& dok);
qint64 GridSize(const Dokument& dok);

// Places the element relative to its owner with the given gap: an event after its
// previous event or at the start of a new row (its parts stay); a cause re-centred
// over its owner when it is the owner's only cause, then its subtree in rows above
// it; a deviation's boxes and a barrier below the event; a text box only with gap
// -1 (just above its event), any other gap leaves its offset. A placed barrier's
// label area is recorded where its drawing puts the label. The boxes kept for
// the element's event (Handelse::boxar) are dropped until the next margin pass.
void PlaceraMig(QORSObjekt& element, qint64 gap);

// Moves the element's top-left corner to (x, y). An event moves its deviation,
// barrier and top causes by the same distance (the causes' subtrees too when
// `subtree` is true); a cause moves its subtree when `subtree` is true; a
// deviation moves its selected box; a text box stores the point as an offset
// from its event; anything else moves its own box. An event's barrier takes its
// recorded label area along.
void FlyttaMig(QORSObjekt& element, qint64 x, qint64 y, bool subtree);

// The width the row of an event's top causes, or a cause's subtree, needs: at
// least the element's own w. Other kinds answer w.
qint64 GetBredasteVidd(const QORSObjekt& element);
// The levels of sub-causes above a cause (0 without sub-causes).
qint64 GetOrsakerLevels(const Orsak& orsak);
// The largest GetOrsakerLevels over every top cause of the analysis.
qint64 CheckOrsaksnivaer(const Dokument& dok);

// The placement pass. First the events' parent and child links are set to follow
// the order of Handelserna; then every event is placed in turn with its causes,
// deviation, barrier and text boxes, and an event that continues its row (rad 0)
// is pushed right until its extent (text boxes aside) begins 6 units clear of
// the previous event's. Each row after the first, once laid out, is moved down
// or up as a whole so that its top lies exactly Distans below the bottom of the
// row before it, both as this pass lays them out. Every event's kept boxes are
// dropped until the next margin pass.
void JusteraAllasPositioner(Dokument& dok);

// The margin pass: moves every event with its parts right and down just far
// enough that nothing lies left of Distans or above gridSize, gathers every
// event's boxes (Handelse::boxar), and records the drawing's far corner in
// ytterstaPunkten.
void AnpassaPositionSetYtterstaPunkten(Dokument& dok);

// Adjust Position up to its placing: the whole pass with nothing or the first
// event selected, else the selected element's own PlaceraMig. The change is then
// measured and recorded.
void mJusteraPositioner(Dokument& dok);
