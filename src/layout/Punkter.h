#pragma once
// Bounding points: the top-left-most (GetMinPoint) and bottom-right-most
// (GetMaxPoint) corners that enclose an element; for an event they enclose its
// box with everything attached to it. Corners combine per coordinate. Every call
// reads the current fields; nothing is cached.
#include "model/Boxar.h"
#include "model/Point.h"

#include <limits>

class QORSObjekt;
class Handelse;
class Barriar;

// By kind: a deviation counts its second box only while it is shown; a barrier
// counts its bar, its label measured afresh and its recorded label area (none
// before its first drawing or margin pass); a cause
// its whole subtree; a text box its absolute place (event + offset); an event
// its box, deviation, barrier, cause trees and text boxes.
Point GetMinPoint(const QORSObjekt& element);
Point GetMaxPoint(const QORSObjekt& element);

// An event without its text boxes (its barrier through GetMaxPointNoText); a
// barrier's bar and measured label without the recorded label area. Other kinds
// answer GetMaxPoint.
Point GetMaxPointNoText(const QORSObjekt& element);
// An event's GetMaxPoint and GetMaxPointNoText from one walk, its barrier's label
// measured once.
struct MaxPunkter {
    Point med; // GetMaxPoint
    Point utan; // GetMaxPointNoText
};
MaxPunkter GetMaxPoints(const Handelse& handelse);
// An event's GetMinPoint, and the same without its text boxes, from one walk.
struct MinPunkter {
    Point med; // GetMinPoint
    Point utan; // without the text boxes
};
MinPunkter GetMinPoints(const Handelse& handelse);

// The corners of a number of boxes (Xpos, Ypos, w, h as stored), combined per
// coordinate as they are taken in; before the first, they combine to nothing.
struct BoxCorners {
    Point min { std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max() };
    Point max { std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min() };
    void add(const QORSObjekt& element);
};
// Every cause of the event's trees taken in, by one walk.
BoxCorners CauseCorners(const Handelse& handelse);
// GetMinPoints and GetMaxPoints with the corners of the event's cause trees at
// hand, as the placement gathers them while it places the causes.
MinPunkter GetMinPoints(const Handelse& handelse, const BoxCorners& causes);
MaxPunkter GetMaxPoints(const Handelse& handelse, const BoxCorners& causes);

// What the margin pass keeps of an event, from one walk over its cause trees:
// its GetMinPoint, its GetMaxPoint and its boxes (AllaBoxarAv).
struct EventExtent {
    Point min;
    Point max;
    Boxar boxar;
};
EventExtent GatherExtent(const Handelse& handelse);

// (0, 0) combined with the GetMaxPoint of every earlier event back to, and
// including, the nearest earlier one that begins a row (rad not 0), following
// the parent links.
Point GetParentsMaxPoint(const Handelse& handelse);
// This event's GetMinPoint combined with that of every following event of its
// row (up to, not including, the next event whose rad is not 0), following the
// child links.
Point GetChildrensMinPoint(const Handelse& handelse);

// Whether the two elements' own boxes (Xpos, Ypos, w, h as stored) overlap; boxes
// that only touch along an edge or at a corner do not. No attached part counts: a
// deviation is its first box, a text box its offset from its event.
bool OverlappingMe(const QORSObjekt& element, const QORSObjekt& other);
