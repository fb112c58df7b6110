// The window's menu wiring: handlers by item name, the check marks and the
// enabling of Undo and Redo, and the View toggles.
#include "AnalysisSetup.h"
#include "FonsterFixtur.h"
#include "docwindow/BildYta.h"
#include "menubar/HMenuBar.h"

#include <QDialog>
#include <QMenu>
#include <QScrollBar>
#include <stdexcept>

namespace
{
// Enabled state of Undo first, then Redo, so { true, false } reads as Undo live and Redo dead.
struct Tillstand {
    bool angra, gorOm;
};

// Reads the menu items and not undoStates or undoPoint, so a menu that lags behind the history
// shows up as a failure.
Tillstand AngraGorOm(const HandelseFonster& f)
{
    return { f.MenyPost("EditUndo")->isEnabled(), f.MenyPost("EditRedo")->isEnabled() };
}
} // namespace

TEST_F(FonsterTest, TheWindowHandles39ItemNamesInItsOrder)
{
    const QStringList namn = { "FileSave", "FileClose", "FileSaveAs", "FileExporteraBild", "ElementNyHandelse",
        "ElementNyOrsak", "ElementNyBarriar", "ElementNyAvvikelse", "Preferences", "ElementRedigeraElement",
        "FileExporteraTabell", "FileExporteraText", "ViewHelSkarm", "ViewVSplit", "ViewHSplit",
        "ElementJusteraPositioner", "EditCut", "EditPaste", "FilePageSetup", "FilePrint", "ViewZoomain", "ViewZoomut",
        "ElementJusteraStorlek", "ViewVerkligStorlek", "ViewVisautskriftsyta", "AnalysdelGles", "AnalysdelIhop",
        "EditKopieraFonsterBild", "ElementNyText", "FileExportBilddelar", "EditRedo", "EditUndo", "EditClear",
        "EditPasteUtseende", "EditCopy", "ViewShowA", "ViewShowB", "ViewShowO", "ViewShowT" };
    // The comparison depends on order as well as content: a handler registered in another place in
    // the sequence fails here even if its name is right.
    EXPECT_EQ(fonster->MenyHanterarNamn(), namn);
    QStringList utanPost;
    for (const QString& n : namn)
        if (!fonster->MenyPost(n))
            utanPost.append(n);
    // These four have a handler but no menu item, so MenyPost gives null for them. They can be run
    // by name through MenyVal but not by triggering an item.
    EXPECT_EQ(
        utanPost, QStringList({ "ViewVSplit", "ViewHSplit", "ElementJusteraPositioner", "ElementJusteraStorlek" }));
}

TEST_F(FonsterTest, ApplicationItemsRunTheApplicationsHandlers)
{
    int nya = 0;
    SetApplicationMenuHandler("FileNew", [&nya] { return ++nya > 0; });
    fonster->MenyPost("FileNew")->trigger();
    // The handler holds a reference to the local counter, so it must be taken away before the test
    // returns.
    SetApplicationMenuHandler("FileNew", nullptr);
    EXPECT_EQ(nya, 1);
    // MenyVal answers for the window's own handlers. Application items reach their handler when
    // the item is triggered, yet by name the window reports them as not handled.
    for (const char* namn : { "FileNew", "FileOpen", "FileImport", "AboutApp", "FileQuit" })
        EXPECT_FALSE(fonster->MenyVal(namn)) << namn;
}

TEST_F(FonsterTest, UndoAndRedoFollowTheHistoryAfterEveryStep)
{
    const auto forvanta = [this](Tillstand t) {
        EXPECT_EQ(AngraGorOm(*fonster).angra, t.angra);
        EXPECT_EQ(AngraGorOm(*fonster).gorOm, t.gorOm);
    };
    SCOPED_TRACE("new window");
    forvanta({ false, false });
    fonster->MenyPost("AnalysdelGles")->trigger();
    EXPECT_TRUE(Analysis(*fonster).andrad);
    forvanta({ true, false });
    fonster->MenyPost("EditUndo")->trigger();
    EXPECT_EQ(Analysis(*fonster).undoPoint, 0);
    EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value("Distans").toInteger(), 60);
    forvanta({ false, true });
    fonster->MenyPost("EditRedo")->trigger();
    forvanta({ true, false });
    fonster->MenyPost("EditUndo")->trigger();
    fonster->MenyPost("AnalysdelIhop")->trigger();
    forvanta({ true, false });
    // The undo left undoPoint at 0 with two states stored. The new command overwrites the state at
    // index 1 instead of adding a third, which is why Redo is dead again.
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), 2);
}

TEST_F(FonsterTest, UndoShortcutIsDeadAtTheFirstSnapshotAndLiveAfterAChange)
{
    fonster->activateWindow();
    // Qt delivers shortcuts to the active window, so without this wait the missing beep below
    // would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fonster.get()));
    QTest::keyClick(huvudbilden(*fonster), Qt::Key_Z, Qt::ControlModifier);
    // A disabled item swallows its shortcut silently: no beep, no step in the history and no
    // changed mark.
    EXPECT_EQ(script.beeps(), 0);
    EXPECT_EQ(Analysis(*fonster).undoPoint, 0);
    EXPECT_FALSE(Analysis(*fonster).andrad);

    // A change made outside the menus enables Undo at once, so its shortcut works.
    fonster->_AnalysdelGles_Action();
    QTest::keyClick(huvudbilden(*fonster), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Analysis(*fonster).undoPoint, 0);
    // The spacing command had raised gridSize from 20 to 26, so 20 shows that the key press really
    // restored the first snapshot.
    EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value("gridSize").toInteger(), 20);
}

TEST_F(FonsterTest, MenusRecomputeTheirStateWhenTheyOpen)
{
    QMenu* edit = fonster->MenyPost("EditMenu")->menu();
    QMenu* view = fonster->MenyPost("ViewMenu")->menu();
    ASSERT_TRUE(edit && view);
    // The history and the settings are written directly, without an announcement, so the menus are
    // out of date until they open. A second state with undoPoint still at 0 means nothing to undo
    // and one state to redo.
    Analysis(*fonster).undoStates.lagra(1, Analysis(*fonster).undoStates.at(0));
    Analysis(*fonster).DokumentParametrar.setValue("visaOrsaker", "false");
    // The settings are given as texts, one in capitals, because the check marks must read them as
    // booleans whatever the letter case.
    Analysis(*fonster).DokumentParametrar.setValue("visaUtskriftsYta", "TRUE");
    emit edit->aboutToShow();
    EXPECT_FALSE(AngraGorOm(*fonster).angra);
    EXPECT_TRUE(AngraGorOm(*fonster).gorOm);
    emit view->aboutToShow();
    EXPECT_TRUE(fonster->MenyPost("ViewShowA")->isChecked());
    EXPECT_FALSE(fonster->MenyPost("ViewShowO")->isChecked());
    EXPECT_TRUE(fonster->MenyPost("ViewVisautskriftsyta")->isChecked());
}

TEST_F(FonsterTest, ShowTogglesFlipTheirKeyAndRecordNothing)
{
    const QList<std::pair<const char*, const char*>> vaxlar = { { "ViewShowA", "visaAvvikelser" },
        { "ViewShowB", "visaBarriarer" }, { "ViewShowO", "visaOrsaker" }, { "ViewShowT", "visaTextrutor" } };
    EXPECT_FALSE(fonster->MenyPost("ViewVisautskriftsyta")->isChecked());
    for (const auto& [post, nyckel] : vaxlar) {
        SCOPED_TRACE(post);
        QAction* action = fonster->MenyPost(post);
        EXPECT_TRUE(action->isChecked());
        action->trigger();
        // The comparison is with a boolean Value, so the toggle has to store a real boolean and
        // not a text such as "false".
        EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value(nyckel), Value(false));
        EXPECT_FALSE(action->isChecked());
        action->trigger();
        EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value(nyckel), Value(true));
        EXPECT_TRUE(action->isChecked());
    }
    // Eight toggles have run by now. View settings stay out of the undo history and do not mark
    // the document as changed.
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), 1);
    EXPECT_FALSE(Analysis(*fonster).andrad);
}

TEST_F(FonsterTest, PrintableAreaAsksForAPageSetupOnlyWhenTurnedOnWithoutOne)
{
    // Counts the dialogs shown since the fixture cleared the script, so the expected numbers below
    // are running totals, not counts per step.
    const auto dialoger = [this] {
        int n = 0;
        for (const auto& steg : script.shown)
            n += steg.kind == ScriptedUserInteraction::Step::Kind::Dialog;
        return n;
    };
    const Dictionary& p = Analysis(*fonster).DokumentParametrar;
    QAction* post = fonster->MenyPost("ViewVisautskriftsyta");

    post->trigger(); // on, no setup: the dialog, cancelled
    EXPECT_EQ(dialoger(), 1);
    // Cancelling the dialog does not take back the toggle: the area stays shown while the setup
    // remains "nil".
    EXPECT_TRUE(post->isChecked());
    EXPECT_EQ(p.value("utskriftsInstallning"), Value("nil"));
    post->trigger(); // off: no dialog
    EXPECT_EQ(dialoger(), 1);
    EXPECT_FALSE(post->isChecked());

    script.dialogs.append([](QDialog&) { return int(QDialog::Accepted); });
    post->trigger(); // on again: the dialog, confirmed
    EXPECT_EQ(dialoger(), 2);
    EXPECT_NE(p.value("utskriftsInstallning"), Value("nil"));
    post->trigger();
    post->trigger(); // with a stored setup: no dialog
    EXPECT_EQ(dialoger(), 2);
    EXPECT_TRUE(post->isChecked());
    EXPECT_FALSE(Analysis(*fonster).andrad);

    // A text that holds no page setup counts as none, whatever its letter case.
    for (const char* ingen : { "NIL", "garbage" }) {
        Analysis(*fonster).DokumentParametrar.setValue("utskriftsInstallning", ingen);
        // Each pass starts with the item checked: the first trigger turns it off without a dialog,
        // the second turns it on and asks. The dialog is cancelled, so two passes bring the total
        // from 2 to 4.
        post->trigger();
        post->trigger();
    }
    EXPECT_EQ(dialoger(), 4);
}

TEST_F(FonsterTest, EditElementWithNothingSelectedBeeps)
{
    QAction* post = fonster->MenyPost("ElementRedigeraElement");
    // The item stays enabled without a selection; it is the command that refuses, with a beep.
    EXPECT_TRUE(post->isEnabled());
    post->trigger();
    EXPECT_EQ(script.beeps(), 1);
}

TEST_F(FonsterTest, PasteAppearanceWithoutACopiedElementBeeps)
{
    fonster->MenyPost("EditPasteUtseende")->trigger();
    EXPECT_EQ(script.beeps(), 1);
    // A refused paste must not leave an empty step in the history, so the single opening snapshot
    // remains.
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), 1);
}

TEST_F(FonsterTest, ExportTableProposesTheTitleAndBeepsWhenCancelled)
{
    fonster->MenyPost("FileExporteraTabell")->trigger();
    // No file name is scripted, so the save question counts as cancelled. The two entries are that
    // question, at index 0, and the beep.
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_TRUE(script.shown[0].detail.endsWith("/t_Untitled.csv"));
    EXPECT_EQ(script.beeps(), 1);
}

TEST_F(FonsterTest, ACommandThatThrowsShowsAMessageAndTheWindowGoesOn)
{
    script.dialogs.append([](QDialog&) -> int { throw std::runtime_error("printer gone"); });
    // The exception is thrown inside the dialog and must not escape MenyVal, which still reports
    // the command as handled and shows the exception's text.
    EXPECT_TRUE(fonster->MenyVal("FilePageSetup"));
    EXPECT_EQ(script.messages(), QStringList({ "printer gone" }));
    EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value("utskriftsInstallning"), Value("nil"));
    fonster->MenyVal("ViewZoomain");
    // One zoom step multiplies the opening scale of 1.25 by 1.25, giving 1.5625, which shows that
    // commands still run after the failure.
    EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value("bildSkala"), Value(1.5625));
}

TEST_F(FonsterTest, ActivatingAWindowRecomputesItsMenuState)
{
    HandelseFonster annat;
    annat.show();
    annat.activateWindow();
    // The first window has to lose activation before it can regain it; otherwise activateWindow
    // below would bring no activation event and the menus would not be recomputed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&annat));
    Analysis(*fonster).DokumentParametrar.setValue("visaBarriarer", false);
    Analysis(*fonster).undoStates.lagra(1, Analysis(*fonster).undoStates.at(0));
    // With two states and undoPoint at 1, Undo should be enabled, but nothing has announced this
    // to the menus.
    Analysis(*fonster).undoPoint = 1;
    fonster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fonster.get()));
    EXPECT_FALSE(fonster->MenyPost("ViewShowB")->isChecked());
    EXPECT_TRUE(fonster->MenyPost("EditUndo")->isEnabled());
    // Each window's bar is its own.
    EXPECT_TRUE(annat.MenyPost("ViewShowB")->isChecked());
    EXPECT_FALSE(annat.MenyPost("EditUndo")->isEnabled());
    annat.close();
}
