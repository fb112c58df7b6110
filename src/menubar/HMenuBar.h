#pragma once
// The program's command vocabulary: five menus (File, Edit, View, Parts, Help)
// with 40 commands and 11 separators. Every menu, command and separator is a
// QAction whose objectName is its item name ("FileSave", the separator "File",
// the menu "FileMenu"); code finds items by that name, never by caption.
//
// Each document window installs a bar of its own: HMenuBar() builds a new one
// at every call. Its actions have the default Qt::WindowShortcut context, so a
// shortcut reaches only the window whose bar holds it.
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// A new menu bar; the captions are fetched from DynStrings now.
QMenuBar* HMenuBar(QWidget* parent = nullptr);

// A new Edit menu ("EditMenu"), built exactly as the bar's: the element edit
// dialogs pop it up as the context menu of their text fields.
QMenu* EditMenu(QWidget* parent = nullptr);

// The menu, command or separator of that name at any depth; nullptr when absent.
// For a menu the result is its menuAction(), whose menu() is the QMenu.
QAction* FindMenuEntry(const QMenuBar& bar, const QString& name);
QAction* FindMenuEntry(const QMenu& menu, const QString& name);

// Application-level commands (New, Open…, Import…, About) are the same in every
// window: the start-up binds their handlers here by item name, and every bar's
// item of that name runs it. A handler returns true when it handled the command.
// A handler that throws shows its failure as a message; nothing reaches the event loop.
using MenuHandler = std::function<bool()>;
void SetApplicationMenuHandler(const QString& name, MenuHandler handler);
// Runs the application handler bound to name; false when none is bound.
bool RunApplicationMenuHandler(const QString& name);
// True when an application handler is bound to name.
bool HasApplicationMenuHandler(const QString& name);

// The dynamic property that marks the entries whose enabled state the program
// leaves to the platform (all but EditUndo and EditRedo).
inline constexpr char kAutoEnableProperty[] = "autoEnable";
