#pragma once
// Windows that open no larger than their screen. The dialogs are drawn for one
// size in window pixels; at a large display scale or on a small screen that size
// can exceed the area the screen leaves for windows, and what lies beyond the
// edge (OK and Cancel, a scroll bar) cannot be reached.
#include <QRect>
#include <QSize>
#include <functional>
#include <initializer_list>

class QDialog;
class QWidget;

// The largest content a window may have on the screen it opens on: the screen's
// area for windows less the window's frame (until the window manager has framed
// it, the frame of another window of the program, else a title bar and thin
// borders), and at a fractional display scale two pixels each way that rounding
// can lose. Without a screen: no limit.
QSize Skarmutrymme(const QWidget& fonster);

// Keeps a window of controls at fixed places within its screen each time it is
// shown. A window that fits keeps its size and its controls' places exactly.
// One that does not shrinks to the room there is: its foot (the row of
// `knappar` and everything at or below it) stays at the window's bottom, the
// controls above it scroll, and the foot's controls in the right half keep their
// distance from the right edge. A window its program placed keeps its centre
// where the screen allows. Call it once, with the window at its drawn size.
void HallInomSkarmen(QWidget& fonster, std::initializer_list<const QWidget*> knappar);

// Keeps a dialog that Qt lays out (its own Page Setup) within its screen each
// time it is shown, as HallInomSkarmen keeps the program's: one that fits opens
// at the size it asks for; one that does not shrinks to the room there is, its
// buttons (the QDialogButtonBox of its layout) stay at its foot, and what stands
// above them scrolls, the wheel passing over its controls as in every scrolled
// window. A dialog that grows while it shows (the print dialog's "Options >>")
// is kept so too, and moved as far as it needs to stay whole on the screen; and
// so is a dialog it opens over itself (the print dialog's printer Properties). A
// dialog without a box layout is left as it is.
void KeepLaidOutDialogWithinTheScreen(QDialog& dialog);

// Where a window's frame `ram` lies whole on `yta`, the screen's area for
// windows, moved as little as possible; a frame larger than the area keeps its
// top left corner on it.
QRect InomYtan(QRect ram, const QRect& yta);

// A window is sized before the window manager frames it, with a frame that is
// only assumed; a thicker one can push its edges off the screen. Once the window
// manager has framed the shown window (at the first move or resize with a frame),
// `passa` fits it again with the frame it has, and the window moves as little as
// its whole frame needs to lie on the screen's area for windows. A window that
// no window manager frames is left as it is.
void PassaEfterRamen(QWidget& fonster, std::function<void()> passa);
