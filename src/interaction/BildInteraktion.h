#pragma once
// The picture's mouse, wheel, key, double-click and context-menu events, and its
// hit test. Selecting, resizing, moving and the context menus come with the
// picture interaction's own work; until then no event is taken (the picture
// leaves it to the platform) and no point hits an element.
#include <QtGlobal>
#include <memory>

class HandelseFonster;
class QEvent;
class QORSObjekt;

// True when the event was handled.
bool BildInteraktion(HandelseFonster& fonster, QEvent& event);

// The element at a document point; empty when none.
std::shared_ptr<QORSObjekt> InObjekt(HandelseFonster& fonster, qint64 x, qint64 y);
