#pragma once
// The picture's hit tests, on document points (whole units, y downward). A box
// holds every point on its four edges; its right band, bottom band and corner
// are the 8 units inside its right edge and its bottom edge. The tests
// read the elements' fields alone: what the show flags hide is still found, and
// nothing is written, so the hover and the paint may search as often as they
// like without changing which box of a deviation is meant.
#include <QtGlobal>
#include <memory>

class Dokument;
class QORSObjekt;

// An element under a point; for a deviation, whether the point found its second box.
struct Traff {
    std::shared_ptr<QORSObjekt> element;
    bool andraRutan = false;
};

// The element, or the part of an event or cause, at the point.
Traff PointInsideMe(const QORSObjekt& element, qint64 x, qint64 y);
// The point lies in the element's right resize band (a barrier: its label's band
// reaching 20 units past the label; a deviation: the first box's, else the shown
// second box's).
bool PointInsideChangeWidth(const QORSObjekt& element, qint64 x, qint64 y);
// The bottom resize band; a barrier has none.
bool PointInsideChangeHeight(const QORSObjekt& element, qint64 x, qint64 y);
// The bottom-right resize corner, where the two bands meet (a deviation: the
// first box's, else the shown second box's); a barrier has none. No gesture
// asks for it: a press there resizes the width.
bool PointInsideChangeSize(const QORSObjekt& element, qint64 x, qint64 y);

// The first event of the chain whose search finds something at the point.
Traff Hitta(const Dokument& dok, qint64 x, qint64 y);
inline std::shared_ptr<QORSObjekt> InObjekt(const Dokument& dok, qint64 x, qint64 y)
{
    return Hitta(dok, x, y).element;
}
