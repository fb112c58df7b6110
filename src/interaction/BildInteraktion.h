#pragma once
// The picture's Qt events mapped onto its gesture, wheel, key and context-menu
// handlers (Bildhandelser.h):
// - a left press (or the second press of a double click) is a press; the right
//   button's press is a context click, which selects and moves nothing, and its
//   release is ignored; the double click's edit dialog opens after its release;
// - a movement with the left button held after a taken press is a drag, one
//   without buttons a hover;
// - a notch of the wheel scrolls the system's wheel lines of 20 screen pixels
//   each, a touchpad's pixel deltas those pixels, at any zoom; the fractions of
//   a document unit wait for the next event;
// - the context menu is a popup through the interaction seam;
// - a modal window over the picture's window, the window's deactivation, the
//   picture losing the focus or hidden, and a press or a hover while a gesture
//   is taken end that gesture: its release will not come (these events are
//   left to Qt as well).
class DocumentView;
class QEvent;

// True when the event was handled.
bool BildInteraktion(DocumentView& fonster, QEvent& event);
