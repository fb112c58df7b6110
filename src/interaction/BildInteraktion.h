#pragma once
// The picture's Qt events mapped onto its gesture, wheel, key and context-menu
// handlers (Bildhandelser.h):
// - a left press (or the second press of a double click) is a press; the right
//   button's press is a context click, which selects and moves nothing, and its
//   release is ignored; the double click's edit dialog opens after its release;
// - a movement with the left button held after a taken press is a drag, one
//   without buttons a hover;
// - the wheel scrolls by lines: 3 document units per notch (the system's wheel
//   lines), fractions of high-resolution wheels kept for the next event;
// - the context menu is a popup through the interaction seam.
class HandelseFonster;
class QEvent;

// True when the event was handled.
bool BildInteraktion(HandelseFonster& fonster, QEvent& event);
