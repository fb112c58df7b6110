// The toolbar: its sixteen items, the Add menu, and the command each item runs.
#include "AnalysisSetup.h"
#include "FonsterFixtur.h"
#include "docwindow/BildYta.h"
#include "docwindow/HandelseToolbar.h"
#include "menubar/HMenuBar.h"
#include "table/chpListbox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>

// The comparison goes by position, so a separator takes up an index like any button, and
// inserting, removing or moving an item means changing the table at the same place.
TEST_F(FonsterTest, ToolbarHoldsSixteenItemsInOrder)
{
    struct Post {
        const char* namn;
        const char* caption; // nullptr: a separator
    };
    const QList<Post> poster = {
        { "NewItem", "New" },
        { "OpenItem", "Open…" },
        { "SaveItem", "Save" },
        { "PrintItem", "Print…" },
        { "ToolItem1", nullptr },
        { "AddItem", "Add…" },
        { "ToolItem4", nullptr },
        { "CutItem", "Cut" },
        { "CopyItem", "Copy" },
        { "PasteItem", "Paste" },
        { "ToolItem10", nullptr },
        { "UndoItem", "Undo" },
        { "RedoItem", "Redo" },
        { "ToolItem5", nullptr },
        { "ZInItem", "Zoom In" },
        { "ZOutItem", "Zoom Out" },
    };
    const QList<QAction*> items = HandelseToolbar1(*fonster)->actions();
    // The loop indexes both lists with the same i, so a size mismatch has to stop the test here,
    // before items[i] can run past the end.
    ASSERT_EQ(items.size(), poster.size());
    for (int i = 0; i < poster.size(); ++i) {
        SCOPED_TRACE(poster[i].namn);
        EXPECT_EQ(items[i]->objectName(), poster[i].namn);
        EXPECT_TRUE(items[i]->isEnabled());
        EXPECT_EQ(items[i]->isSeparator(), poster[i].caption == nullptr);
        if (poster[i].caption) {
            // Captions such as "Open…" hold a multi-byte UTF-8 character, hence the explicit
            // decoding.
            EXPECT_EQ(items[i]->text(), QString::fromUtf8(poster[i].caption));
            EXPECT_FALSE(items[i]->icon().isNull());
        }
    }
    QAction* add = HandelseToolbar1(*fonster)->AddItem;
    ASSERT_TRUE(add->menu());
    EXPECT_EQ(add->menu()->title(), "Add…");
    QStringList captions;
    for (const QAction* entry : add->menu()->actions())
        captions.append(entry->text());
    EXPECT_EQ(captions, QStringList({ "New Event…", "New Deviation…", "New Barrier…", "New Cause…", "New Text Box…" }));
    auto* knapp = qobject_cast<QToolButton*>(HandelseToolbar1(*fonster)->widgetForAction(add));
    ASSERT_TRUE(knapp);
    // With this mode only the arrow part opens the menu, while a click on the button itself
    // triggers AddItem.
    EXPECT_EQ(knapp->popupMode(), QToolButton::MenuButtonPopup);
    // No help tags: a tooltip event never reaches a button.
    QHelpEvent tips(QEvent::ToolTip, QPoint(2, 2), knapp->mapToGlobal(QPoint(2, 2)));
    // sendEvent delivers the event before it returns, so a tooltip shown in response would already
    // be visible to the next check.
    QApplication::sendEvent(knapp, &tips);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(FonsterTest, AddButtonRunsOnlyTheCommandsOfItsMenu)
{
    // Triggering the action stands for a click beside the arrow, which is expected to show
    // nothing.
    HandelseToolbar1(*fonster)->AddItem->trigger();
    EXPECT_TRUE(script.shown.isEmpty());
    // With nothing selected the toolbar's New Deviation… refuses as the menu item does.
    const QList<QAction*> entries = HandelseToolbar1(*fonster)->AddItem->menu()->actions();
    entries[1]->trigger();
    // The steps are copied before clearShown empties the record, which lets the same command run
    // again from the menu and the two runs be compared by length.
    const QList<ScriptedUserInteraction::Step> viaVerktyg = script.shown;
    script.clearShown();
    fonster->MenyPost("ElementNyAvvikelse")->trigger();
    ASSERT_EQ(viaVerktyg.size(), script.shown.size());
    EXPECT_EQ(script.messages(), QStringList({ "First select the Event this Deviation should link to." }));
    EXPECT_EQ(script.beeps(), 1);
    script.clearShown();
    entries[0]->trigger(); // New Event… refuses only while a part is selected
    // Entry 3 is New Cause…. Its refusal is the sole message expected, so New Event… just before
    // it must have added none.
    entries[3]->trigger();
    EXPECT_EQ(script.messages(), QStringList({ "First select the Event or Cause this Cause should link to." }));
}

TEST_F(FonsterTest, ToolbarUndoReachesTheCommandWhileTheMenuItemIsDisabled)
{
    // A disabled QAction ignores trigger(), so the beeps below can only come from the toolbar
    // having actions of its own that stay enabled.
    ASSERT_FALSE(fonster->MenyPost("EditUndo")->isEnabled());
    HandelseToolbar1(*fonster)->UndoItem->trigger();
    HandelseToolbar1(*fonster)->RedoItem->trigger();
    EXPECT_EQ(script.beeps(), 2);
    EXPECT_TRUE(Analysis(*fonster).andrad); // Undo and Redo mark the window changed even when they only beep
}

TEST_F(FonsterTest, ToolbarZoomAndSaveRunTheirCommands)
{
    HandelseToolbar1(*fonster)->ZInItem->trigger();
    // One step in gives 1.5625 and two steps out give 1.0, which fits a factor of 1.25: 1.5625 /
    // 1.25 = 1.25, then 1.25 / 1.25 = 1.0. These values are exact in binary, so they can be
    // compared without a tolerance.
    EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value("bildSkala"), Value(1.5625));
    HandelseToolbar1(*fonster)->ZOutItem->trigger();
    HandelseToolbar1(*fonster)->ZOutItem->trigger();
    EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value("bildSkala"), Value(1.0));
    HandelseToolbar1(*fonster)->SaveItem->trigger();
    // The size is asserted first because shown[0] is read next.
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::SaveFile);
}

TEST_F(FonsterTest, ToolbarNewAndOpenAreTheApplications)
{
    QStringList korda;
    SetApplicationMenuHandler("FileNew", [&korda] {
        korda.append("new");
        return true;
    });
    SetApplicationMenuHandler("FileOpen", [&korda] {
        korda.append("open");
        return true;
    });
    HandelseToolbar1(*fonster)->NewItem->trigger();
    HandelseToolbar1(*fonster)->OpenItem->trigger();
    // The handlers hold a reference to the local korda, so both are taken away before it goes out
    // of scope; the check comes after that so that cleanup is already done.
    SetApplicationMenuHandler("FileNew", nullptr);
    SetApplicationMenuHandler("FileOpen", nullptr);
    EXPECT_EQ(korda, QStringList({ "new", "open" }));
}

TEST_F(FonsterTest, ToolbarPasteFollowsTheFocus)
{
    // A control of the window has the focus: the copied element is pasted.
    huvudbilden(*fonster)->setFocus();
    HandelseToolbar1(*fonster)->PasteItem->trigger();
    EXPECT_EQ(script.messages(), QStringList({ "There is nothing to paste." }));

    // No control has the focus and no cell is edited: nothing happens.
    script.clearShown();
    huvudbilden(*fonster)->clearFocus();
    // This is the precondition of the second case: if a control still had the focus, the paste
    // would go the first way and show its message.
    ASSERT_FALSE(fonster->focusWidget());
    HandelseToolbar1(*fonster)->PasteItem->trigger();
    EXPECT_TRUE(script.shown.isEmpty());

    // A cell being edited takes the clipboard's text, with its line ends made "\n".
    fonster->_ViewVSplit_Action();
    chpListbox& tabell = *huvudtabellen(*fonster);
    NyHandelse("old");
    tabell.SetListIndex(0);
    RedigeraDennaCell(fonster->tablePane(), 0, 1);
    auto* editor = qobject_cast<QLineEdit*>(tabell.AktivCellEditor());
    // The cast gives null both when no cell is being edited and when the editor is of another
    // type, so the test stops here before using it.
    ASSERT_TRUE(editor);
    QGuiApplication::clipboard()->setText("from\r\nclipboard");
    HandelseToolbar1(*fonster)->PasteItem->trigger();
    // Nothing of "old" is expected to remain, so the paste replaces the cell's text, and "\r\n"
    // comes out as a single "\n".
    EXPECT_EQ(editor->text(), "from\nclipboard");
    EXPECT_TRUE(script.shown.isEmpty());
}
