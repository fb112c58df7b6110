#pragma once
// The picture pane's paint: the view at the scroll position and zoom, and while
// the mouse is dragged on the picture, an orange preview of the gesture held in
// the document (`isDragging`, `isChangingWidth`, `isChangingHeight`, `firstX/Y`,
// `mPosX/Y`, `valtElement`): the box resized to the width or height the release
// would give it, or the moved event or text box with the drop target under the
// mouse.
#include "platform/Dictionary.h"

#include <QtGlobal>
#include <functional>
#include <memory>

class Dokument;
class Grafik;
class QORSObjekt;

// The element the picture's hit test finds at a document point; empty when none.
using HitTest = std::function<std::shared_ptr<QORSObjekt>(qint64 x, qint64 y)>;

inline constexpr double kStandardSkala = 1.25;
// bildSkala as a number. A value that is not a finite number above 0 can only come
// from a damaged document and reads as the standard 1.25; the stored text is left
// alone until the next zoom command stores a number.
double BildSkala(const Dictionary& parametrar);
// The zoom the picture draws and hits with: BildSkala as a single-precision
// number; one that overflows or vanishes in single precision reads as 1.25 too.
float BildZoom(const Dokument& dok);

// v moved so that the centre of a box `size` long starting there lies on the
// nearest multiple of `grid`: the snap of a moved text box, its preview and the
// Shift arrow keys. A grid of 0 or less leaves v.
qint64 Snap(qint64 v, qint64 size, qint64 grid);
// The grid those snaps use: `gridSize` as stored (0 when missing). The drop,
// its preview and the keys read it here so they always land on the same line.
qint64 SnapGrid(const Dokument& dok);

// Draws the whole view with (hScroll, vScroll) at the top-left corner at the
// zoom `bildSkala` (a zoom that is not a positive number reads as 1.25), then the
// preview. Nothing thrown leaves it: a failure ends the paint where it happened.
void RitaBilden(const Dokument& dok, Grafik& g, qint64 hScroll, qint64 vScroll, const HitTest& inObjekt);

// The preview alone, drawn over a view already on the surface.
void RitaForhandsvisning(const Dokument& dok, Grafik& g, qint64 hScroll, qint64 vScroll, const HitTest& inObjekt);
