/*
 * Menu bars built by HMenuBar() are compared with a table written out by hand, so a changed name,
 * caption, order or shortcut shows up as a mismatch against kBar. The first two tests walk that
 * table: checkMenu compares whole menus by position, while FindMenuEntry fetches single entries by
 * object name to check their properties and roles. The later tests build two bars side by side to
 * tell what belongs to one bar from what is shared. Captions are per bar, but handlers set with
 * SetApplicationMenuHandler answer every bar, so the last test has to unregister what it
 * registered.
 */
#include "menubar/HMenuBar.h"

#include "ScriptedUserInteraction.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace
{
// A null caption marks a separator, and an entry without a third value is expected to have no
// shortcut. Shortcuts are written in Qt's portable form, such as "Ctrl+Shift+S".
struct Expected {
    const char* name;
    const char* caption; // nullptr: a separator
    const char* shortcut = "";
};

// The one name is expected both on the QMenu and on the action that opens it, because lookups by
// name return actions.
struct ExpectedMenu {
    const char* name;
    const char* caption;
    QList<Expected> entries;
};

// The bar as the user sees it, written out independently of the builder.
const QList<ExpectedMenu> kBar = {
    { "FileMenu", "File",
        { { "FileNew", "New", "Ctrl+N" }, { "FileOpen", "Open\u2026", "Ctrl+O" }, { "FileClose", "Close", "Ctrl+W" },
            { "File", nullptr }, { "FileSave", "Save", "Ctrl+S" }, { "FileSaveAs", "Save As\u2026", "Ctrl+Shift+S" },
            { "UntitledSeparator1", nullptr }, { "FileImport", "Import\u2026" },
            { "FileExporteraBild", "Export Picture\u2026" }, { "FileExportBilddelar", "Export Picture In Parts\u2026" },
            { "FileExporteraTabell", "Export Table\u2026" }, { "FileExporteraText", "Create Text Document", "Ctrl+T" },
            { "File1", nullptr }, { "FilePageSetup", "Page Setup\u2026", "Ctrl+Shift+P" },
            { "FilePrint", "Print\u2026", "Ctrl+P" }, { "UntitledSeparator3", nullptr }, { "FileQuit", "Quit" } } },
    { "EditMenu", "Edit",
        { { "EditUndo", "Undo", "Ctrl+Z" }, { "EditRedo", "Redo", "Ctrl+Shift+Z" }, { "UntitledMenu1", nullptr },
            { "EditCut", "Cut", "Ctrl+X" }, { "EditCopy", "Copy", "Ctrl+C" },
            { "EditKopieraFonsterBild", "Copy Window" }, { "EditPaste", "Paste", "Ctrl+V" },
            { "EditPasteUtseende", "Paste Appearance", "Ctrl+Shift+V" }, { "EditClear", "Clear" },
            { "UntitledMenu0", nullptr }, { "Preferences", "Preferences\u2026", "Ctrl+," } } },
    { "ViewMenu", "View",
        { { "ViewHelSkarm", "Show Table", "Ctrl+1" }, { "UntitledSeparator4", nullptr },
            { "ViewVerkligStorlek", "Actual Size", "Ctrl+0" }, { "ViewZoomain", "Zoom In", "Ctrl+." },
            { "ViewZoomut", "Zoom Out", "Ctrl+-" }, { "UntitledSeparator", nullptr },
            { "ViewShowA", "View Deviation", "Ctrl+Alt+D" }, { "ViewShowB", "View Barrier", "Ctrl+Alt+B" },
            { "ViewShowO", "View Cause", "Ctrl+Alt+C" }, { "ViewShowT", "View Text Box", "Ctrl+Alt+T" },
            { "UntitledSeparator6", nullptr }, { "ViewVisautskriftsyta", "Show Printable Area" } } },
    { "HandelseMenu", "Parts",
        { { "ElementRedigeraElement", "Edit Part\u2026", "Ctrl+E" }, { "UntitledSeparator0", nullptr },
            { "ElementNyHandelse", "New Event\u2026", "Ctrl+Shift+E" },
            { "ElementNyAvvikelse", "New Deviation\u2026", "Ctrl+Shift+D" },
            { "ElementNyBarriar", "New Barrier\u2026", "Ctrl+Shift+B" },
            { "ElementNyOrsak", "New Cause\u2026", "Ctrl+Shift+C" },
            { "ElementNyText", "New Text Box\u2026", "Ctrl+Shift+T" }, { "UntitledSeparator2", nullptr },
            { "AnalysdelIhop", "Less Space Between Events", "Ctrl+Shift+F" },
            { "AnalysdelGles", "More Space Between Events", "Ctrl+Shift+G" } } },
    { "HelpMenu", "Help", { { "AboutApp", "About ELVOR\u2026" } } },
};

// The ASSERT in here only leaves this helper, so after a size mismatch in one menu the caller
// still goes on to check the next one. The nested traces name the menu and the entry in a failure.
void checkMenu(const QMenu& menu, const ExpectedMenu& expected)
{
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(menu.objectName(), expected.name);
    EXPECT_EQ(menu.menuAction()->objectName(), expected.name);
    EXPECT_EQ(menu.title(), QString::fromUtf8(expected.caption));
    const QList<QAction*> actions = menu.actions();
    // Has to stop on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(actions.size(), expected.entries.size());
    for (int i = 0; i < actions.size(); ++i) {
        const QAction& action = *actions[i];
        const Expected& entry = expected.entries[i];
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(action.objectName(), entry.name);
        EXPECT_EQ(action.isSeparator(), entry.caption == nullptr);
        // A separator has no caption to compare, and its null pointer is kept away from the text
        // check. The shortcut check below still runs for it and expects an empty string.
        if (entry.caption) {
            EXPECT_EQ(action.text(), QString::fromUtf8(entry.caption));
        }
        // PortableText gives the same spelling on every platform, whereas the native form would
        // differ on macOS.
        EXPECT_EQ(action.shortcut().toString(QKeySequence::PortableText), entry.shortcut);
        // The state expected of a freshly built bar, before any window has enabled, disabled or
        // ticked its entries.
        EXPECT_TRUE(action.isVisible());
        EXPECT_TRUE(action.isEnabled());
        EXPECT_FALSE(action.isChecked());
    }
}
} // namespace

TEST(HMenuBar, StructureCaptionsShortcutsAndSeparators)
{
    // The caller owns the returned bar. The menus and actions used below belong to it, so it has
    // to live until the end of the test.
    std::unique_ptr<QMenuBar> bar(HMenuBar());
    const QList<QAction*> menus = bar->actions();
    // Guards the use of kBar[i] in the loop below.
    ASSERT_EQ(menus.size(), kBar.size());
    QSet<QString> names;
    for (int i = 0; i < menus.size(); ++i) {
        ASSERT_NE(menus[i]->menu(), nullptr);
        checkMenu(*menus[i]->menu(), kBar[i]);
        names.insert(menus[i]->objectName());
        for (const QAction* action : menus[i]->menu()->actions())
            names.insert(action->objectName());
    }
    // Five menus plus 17 + 11 + 12 + 10 + 1 entries make 56, separators included. The set drops
    // duplicates, so a name used twice would lower the count. An entry added to kBar changes this
    // number too.
    EXPECT_EQ(names.size(), 56); // every name differs

    // EditMenu() called by itself has to give the same menu as the second one on the bar.
    std::unique_ptr<QMenu> edit(EditMenu());
    checkMenu(*edit, kBar[1]);
}

TEST(HMenuBar, SpecialRolesAndAutoEnable)
{
    std::unique_ptr<QMenuBar> bar(HMenuBar());
    for (const ExpectedMenu& menu : kBar) {
        EXPECT_TRUE(FindMenuEntry(*bar, menu.name)->property(kAutoEnableProperty).toBool());
        for (const Expected& entry : menu.entries) {
            const QAction* action = FindMenuEntry(*bar, entry.name);
            const QString name = entry.name;
            // Undo and Redo are the two entries expected without the auto-enable mark. A property
            // that was never set also reads as false here, so the check does not tell "unset" from
            // "set to false".
            const bool managedByWindow = name == "EditUndo" || name == "EditRedo";
            EXPECT_EQ(action->property(kAutoEnableProperty).toBool(), !managedByWindow) << entry.name;
            // The other entries must say NoRole outright. Qt's default role guesses from the
            // caption, and on macOS it may move an entry with a matching text into the application
            // menu.
            const QAction::MenuRole role = name == "FileQuit" ? QAction::QuitRole
                : name == "Preferences"                       ? QAction::PreferencesRole
                : name == "AboutApp"                          ? QAction::AboutRole
                                                              : QAction::NoRole;
            EXPECT_EQ(action->menuRole(), role) << entry.name;
        }
    }
}

TEST(HMenuBar, EveryCallBuildsABarOfItsOwnAndLookupFindsAnyDepth)
{
    std::unique_ptr<QMenuBar> first(HMenuBar());
    std::unique_ptr<QMenuBar> second(HMenuBar());
    ASSERT_NE(first.get(), second.get());
    QAction* firstTable = FindMenuEntry(*first, "ViewHelSkarm");
    QAction* secondTable = FindMenuEntry(*second, "ViewHelSkarm");
    ASSERT_NE(firstTable, secondTable);
    firstTable->setText("Hide Table"); // one window's caption
    EXPECT_EQ(secondTable->text(), "Show Table");

    // "File" is the File menu's first separator; the menu itself is "FileMenu".
    QAction* file = FindMenuEntry(*first, "File");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isSeparator());
    QAction* fileMenu = FindMenuEntry(*first, "FileMenu");
    ASSERT_NE(fileMenu, nullptr);
    ASSERT_NE(fileMenu->menu(), nullptr);
    EXPECT_TRUE(fileMenu->menu()->actions().contains(file));
    // Starting from a menu instead of the bar, the lookup also finds that menu's own action.
    EXPECT_EQ(FindMenuEntry(*fileMenu->menu(), "FileMenu"), fileMenu);
    EXPECT_EQ(FindMenuEntry(*fileMenu->menu(), "FileQuit"), fileMenu->menu()->actions().last());
    // The search stays inside the menu it is given: "AboutApp" is on the Help menu.
    EXPECT_EQ(FindMenuEntry(*fileMenu->menu(), "AboutApp"), nullptr);
    EXPECT_EQ(FindMenuEntry(*first, "ViewVSplit"), nullptr); // handled, but on no bar
    EXPECT_EQ(FindMenuEntry(*first, "Show Table"), nullptr); // captions are not names
}

TEST(HMenuBar, ApplicationCommandsRouteByNameFromEveryBar)
{
    // Lives on the stack while SetUserInteraction keeps a pointer to it, hence the reset at the
    // end of the test.
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    int news = 0;
    // The lambda holds a reference to the local counter, so it must not stay registered after the
    // test returns.
    SetApplicationMenuHandler("FileNew", [&news] {
        ++news;
        return true;
    });
    SetApplicationMenuHandler("FileImport", []() -> bool { throw std::runtime_error("disk gone"); });

    std::unique_ptr<QMenuBar> first(HMenuBar());
    std::unique_ptr<QMenuBar> second(HMenuBar());
    FindMenuEntry(*first, "FileNew")->trigger();
    FindMenuEntry(*second, "FileNew")->trigger();
    FindMenuEntry(*first, "FileSave")->trigger(); // a window's command: no application handler
    // One call from each bar: the handler goes with the name, not with a certain action. The
    // FileSave trigger leaves the count alone.
    EXPECT_EQ(news, 2);
    // False says that no handler took the command, so a caller can tell this from a command that
    // was run.
    EXPECT_FALSE(RunApplicationMenuHandler("FileSave"));
    EXPECT_FALSE(RunApplicationMenuHandler("FileQuit"));

    FindMenuEntry(*second, "FileImport")->trigger(); // the failure becomes a message
    // Exactly one message: the exception text of the import, and nothing from the triggers before
    // it.
    EXPECT_EQ(script.messages(), QStringList({ "disk gone" }));

    // A shortcut reaches the handler through the window's own bar.
    QMainWindow window;
    // setMenuBar takes ownership, so this bar is not put in a unique_ptr.
    window.setMenuBar(HMenuBar());
    window.show();
    window.activateWindow();
    // Qt fires a window shortcut only in the active window, so the key press has to wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(news, 3);

    // The registrations outlive the test. Left in place, they would point at the dead counter and
    // script when a later test triggers the same names.
    SetApplicationMenuHandler("FileNew", nullptr);
    SetApplicationMenuHandler("FileImport", nullptr);
    SetUserInteraction(nullptr);
}
