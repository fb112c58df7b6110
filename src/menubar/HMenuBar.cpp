/*
 * Builds the menus from one constant table and routes chosen commands by item name to handlers
 * kept in one program-wide hash. HMenuBar and EditMenu both go through buildMenu, so an item has
 * the same name, shortcut and role wherever it appears. An action looks its handler up when it is
 * triggered, not when it is built: handlers may be bound before or after the menus exist, and a
 * new binding also takes effect in bars already made. FindMenuEntry searches the built actions,
 * not the table.
 */
#include "menubar/HMenuBar.h"

#include "platform/widgets/Sakert.h"
#include "text/DynStrings.h"

#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace
{
// One row of a menu. The fields are filled by position, so a row that needs autoEnable = false
// must also spell out its shortcut and role, as EditUndo does. A separator gives just a name and
// nullptr.
struct Entry {
    const char* name;
    QString (*caption)(); // nullptr: a separator
    const char* shortcut = "";
    QAction::MenuRole role = QAction::NoRole;
    bool autoEnable = true;
};

// One menu with its rows in display order. Captions are held as functions, so the table itself
// stores no translated text.
struct MenuPlan {
    const char* name;
    QString (*caption)();
    QList<Entry> entries;
};

using namespace DynStrings;

const QList<MenuPlan>& menus()
{
    // Built once, at the first call. The order of the menus matters beyond their place in the bar:
    // EditMenu picks its plan by index.
    static const QList<MenuPlan> table = {
        { "FileMenu", strMenuFile,
            {
                { "FileNew", strMenuFileNew, "Ctrl+N" },
                { "FileOpen", strMenuFileOpen, "Ctrl+O" },
                { "FileClose", strMenuFileClose, "Ctrl+W" },
                { "File", nullptr },
                { "FileSave", strMenuFileSave, "Ctrl+S" },
                { "FileSaveAs", strMenuFileSaveAs, "Ctrl+Shift+S" },
                { "UntitledSeparator1", nullptr },
                { "FileImport", strMenuFileImport },
                { "FileExporteraBild", strMenuFileExportPicture },
                { "FileExportBilddelar", strMenuFileExportPictureIP },
                { "FileExporteraTabell", strMenuFileExportTable },
                { "FileExporteraText", strMenuFileCreateTextDoc, "Ctrl+T" },
                { "File1", nullptr },
                { "FilePageSetup", strMenuFilePageSetup, "Ctrl+Shift+P" },
                { "FilePrint", strMenuFilePrint, "Ctrl+P" },
                { "UntitledSeparator3", nullptr },
                { "FileQuit", strMenuFileQuit, "", QAction::QuitRole },
            } },
        { "EditMenu", strMenuEdit,
            {
                { "EditUndo", strMenuEditUndo, "Ctrl+Z", QAction::NoRole, false },
                { "EditRedo", strMenuEditRedo, "Ctrl+Shift+Z", QAction::NoRole, false },
                { "UntitledMenu1", nullptr },
                { "EditCut", strMenuEditCut, "Ctrl+X" },
                { "EditCopy", strMenuEditCopy, "Ctrl+C" },
                { "EditKopieraFonsterBild", strMenuEditCopyWindow },
                { "EditPaste", strMenuEditPaste, "Ctrl+V" },
                { "EditPasteUtseende", strMenuEditPasteAppearance, "Ctrl+Shift+V" },
                { "EditClear", strMenuEditClear },
                { "UntitledMenu0", nullptr },
                { "Preferences", strMenuEditPreferences, "Ctrl+,", QAction::PreferencesRole },
            } },
        { "ViewMenu", strMenuView,
            {
                { "ViewHelSkarm", strMenuViewShowTable, "Ctrl+1" },
                { "UntitledSeparator4", nullptr },
                { "ViewVerkligStorlek", strMenuViewActualSize, "Ctrl+0" },
                { "ViewZoomain", strMenuViewZoomIn, "Ctrl+." },
                { "ViewZoomut", strMenuViewZoomOut, "Ctrl+-" },
                { "UntitledSeparator", nullptr },
                { "ViewShowA", strMenuViewA, "Ctrl+Alt+D" },
                { "ViewShowB", strMenuViewB, "Ctrl+Alt+B" },
                { "ViewShowO", strMenuViewO, "Ctrl+Alt+C" },
                { "ViewShowT", strMenuViewT, "Ctrl+Alt+T" },
                { "UntitledSeparator6", nullptr },
                { "ViewVisautskriftsyta", strMenuViewShowPrintable },
            } },
        { "HandelseMenu", strMenuAnalysdel,
            {
                { "ElementRedigeraElement", strMenuAnalysdelRedigera, "Ctrl+E" },
                { "UntitledSeparator0", nullptr },
                { "ElementNyHandelse", strMenuAnalysdelNyH, "Ctrl+Shift+E" },
                { "ElementNyAvvikelse", strMenuAnalysdelNyA, "Ctrl+Shift+D" },
                { "ElementNyBarriar", strMenuAnalysdelNyB, "Ctrl+Shift+B" },
                { "ElementNyOrsak", strMenuAnalysdelNyO, "Ctrl+Shift+C" },
                { "ElementNyText", strMenuAnalysdelNyT, "Ctrl+Shift+T" },
                { "UntitledSeparator2", nullptr },
                { "AnalysdelIhop", strMenuAnalysdelTH, "Ctrl+Shift+F" },
                { "AnalysdelGles", strMenuAnalysdelGH, "Ctrl+Shift+G" },
            } },
        { "HelpMenu", strMenuHelp,
            {
                { "AboutApp", strMenuHelpAboutAppH, "", QAction::AboutRole },
            } },
    };
    return table;
}

// The static sits inside a function so that the hash exists at its first use, even if that comes
// from another static's initialisation.
QHash<QString, MenuHandler>& applicationHandlers()
{
    static QHash<QString, MenuHandler> handlers;
    return handlers;
}

// The menu belongs to parent. Each call fetches the captions anew, so menus built earlier keep the
// texts they were given.
QMenu* buildMenu(const MenuPlan& plan, QWidget* parent)
{
    auto* menu = new QMenu(plan.caption(), parent);
    menu->setObjectName(QLatin1String(plan.name));
    QAction* menuAction = menu->menuAction();
    // The name goes on the menu's action as well as on the menu, because findIn compares action
    // names.
    menuAction->setObjectName(QLatin1String(plan.name));
    menuAction->setProperty(kAutoEnableProperty, true);
    for (const Entry& entry : plan.entries) {
        QAction* action = entry.caption ? menu->addAction(entry.caption()) : menu->addSeparator();
        action->setObjectName(QLatin1String(entry.name));
        action->setProperty(kAutoEnableProperty, entry.autoEnable);
        // Without NoRole Qt guesses roles from captions ("Preferences…", "About…").
        action->setMenuRole(entry.role);
        // A separator is done here: it has a name and can be found, but gets no shortcut and runs
        // no handler.
        if (!entry.caption)
            continue;
        // PortableText reads the table's "Ctrl+S" form alike in every language, and on macOS Qt
        // takes its Ctrl as the Command key. An empty text gives an empty sequence, so the item
        // has no shortcut.
        action->setShortcut(QKeySequence(QLatin1String(entry.shortcut), QKeySequence::PortableText));
        const QString name = action->objectName();
        // The name is captured by value because the lambda outlives this call. The action is also
        // the context object, which ends the connection with it. The handler's result is dropped
        // here; an item without a handler does nothing through this connection.
        QObject::connect(action, &QAction::triggered, action, [name] { RunApplicationMenuHandler(name); });
    }
    return menu;
}

// Depth-first search in display order, testing a menu before its contents. The whole name must
// match, case included: "File" finds the separator and not "FileMenu". With equal names the first
// one wins.
QAction* findIn(const QList<QAction*>& top, const QString& name)
{
    // The stack is filled in reverse because takeLast takes from the end. With File and Edit on
    // top it holds Edit, File; File comes off first and its children go above Edit, so all of File
    // is searched before Edit.
    QList<QAction*> pending(top.crbegin(), top.crend());
    while (!pending.isEmpty()) {
        QAction* action = pending.takeLast();
        if (action->objectName() == name)
            return action;
        if (const QMenu* menu = action->menu()) {
            const QList<QAction*> children = menu->actions();
            pending.append(QList<QAction*>(children.crbegin(), children.crend()));
        }
    }
    return nullptr;
}
} // namespace

QMenuBar* HMenuBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("HMenuBar"));
    // The bar is made the parent of each menu because QMenuBar::addMenu does not take ownership.
    for (const MenuPlan& plan : menus())
        bar->addMenu(buildMenu(plan, bar));
    return bar;
}

QMenu* EditMenu(QWidget* parent)
{
    // Index 1 is the "EditMenu" row of the table; a menu inserted before it would change what is
    // built here.
    return buildMenu(menus().at(1), parent);
}

QAction* FindMenuEntry(const QMenuBar& bar, const QString& name)
{
    return findIn(bar.actions(), name);
}

QAction* FindMenuEntry(const QMenu& menu, const QString& name)
{
    // The menu's own name is tested apart, since actions() lists only what is inside it.
    if (menu.objectName() == name)
        return menu.menuAction();
    return findIn(menu.actions(), name);
}

void SetApplicationMenuHandler(const QString& name, MenuHandler handler)
{
    // A second binding of the same name replaces the first. An empty handler can be stored, and
    // then counts as none.
    applicationHandlers().insert(name, std::move(handler));
}

bool HasApplicationMenuHandler(const QString& name)
{
    // constFind leaves the hash unchanged for an unknown name, where operator[] would add an empty
    // entry.
    const auto found = applicationHandlers().constFind(name);
    return found != applicationHandlers().constEnd() && *found;
}

bool RunApplicationMenuHandler(const QString& name)
{
    const auto found = applicationHandlers().constFind(name);
    // An empty std::function is turned away here because calling it would throw.
    if (found == applicationHandlers().constEnd() || !*found)
        return false;
    // Copied: the handler may rebind its own name while it runs.
    const MenuHandler handler = *found;
    // Starts as true because a handler that throws never reaches the assignment: a command that
    // failed with a message still counts as handled.
    bool handled = true;
    KorSakert([&] { handled = handler(); });
    return handled;
}
