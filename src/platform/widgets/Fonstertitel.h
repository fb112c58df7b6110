#pragma once
// A window's title with the platform's change mark.
class QString;
class QWidget;

// Shows `titel` as written, with the change mark where the platform puts it while
// the window is marked modified (QWidget::setWindowModified); a "[*]" of the
// title's own is doubled so that it shows as written.
void SattTitelMedAndringsmarke(QWidget& fonster, const QString& titel);

// A window that has no title of its own (the About window, the placement dialog,
// a message) shows the program's name in its title bar, where the system would
// show the executable's file name; its windowTitle stays empty.
void ProgramNameWhenUntitled(QWidget& window);

// The least width of a window whose title bar shows `title` whole: the text in
// the system's title font, and room for the icon and buttons a window manager
// puts beside it.
int WidthForTitle(const QString& title);
