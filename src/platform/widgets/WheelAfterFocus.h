#pragma once
// The wheel over a control whose value it changes (a list, a number field, a
// slider) changes that value only once the user has clicked or tabbed into the
// control: a wheel turned to scroll a dialog, or passing over a form on its way,
// changes nothing, and neither does it change the control a dialog opens with
// the focus in.
#include <Qt>

class QApplication;
class QWidget;

// A control whose value the wheel changes: a list, a number field or a slider.
bool ChangesWithTheWheel(const QWidget& w);

// The focus came to `w` for `reason`. A click, Tab, Shift+Tab or a shortcut make
// it the user's choice; the focus a program or a dialog gives makes no choice and
// ends one elsewhere, while a window that gets the focus back, a drop-down that
// opens (Qt gives a list's first one the focus as a program would) or a list's
// drop-down that closes keeps the choice the user made.
void NoteFocusIn(const QWidget& w, Qt::FocusReason reason);

// A mouse button went down on `w`. Pressed on a control that already has the
// focus, which Qt tells no control as a focus event, the click makes the focus
// the user's choice as well: a dialog's first list takes the wheel once clicked.
void NoteClick(const QWidget& w);

// Whether the focus is on `control` or within it, put there by the user.
bool ChosenByTheUser(const QWidget& control);

// The outermost widget for which `takes` holds among `w` and its parents below
// `boundary` and below the window (a list's own scroll bar, a number field's
// text lie within the control); null when there is none.
const QWidget* OutermostTaking(const QWidget* w, const QWidget* boundary, bool (*takes)(const QWidget&));

// A control that Qt gives the focus on a turn of the wheel over it gets it by a
// click or Tab alone.
void NoFocusFromTheWheel(QWidget& control);

// Keeps the rule in every dialog of the application, the program's own and Qt's
// (Page Setup, Print, the colour picker, the file dialogs), scrolled or not:
// until the user has clicked or tabbed into the control under the pointer, the
// wheel passes on to what holds it. The program installs it at start; a second
// call changes nothing.
void WheelOnlyAfterFocusInDialogs(QApplication& application);
