// The picture's keys.
#include "AnalysisSetup.h"
#include "BildFixtur.h"
#include "interaction/Bildhandelser.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"

namespace
{

// Sends keys to the picture, mostly as real key events, and checks the selected element, its
// place, the messages and the undo history. Arrow keys move a text box and record one snapshot per
// press, but leave other kinds of element and the history untouched. Tab and Shift+Tab step
// through the table's rows, so tests that add elements renumber and refill the table first.
// Snapshot counts are taken against a baseline and accumulate within a test.
TEST_F(BildTest, ArrowKeysMoveASelectedTextBoxOneUnitOrOntoTheGrid)
{
    struct Fall {
        // With Shift the expected values fit rounding to the nearest grid line and then stepping
        // one grid. Sideways the box's centre counts: 7 + 75 = 82 rounds to 80, then 100 or 60,
        // which gives x = 25 or -15. Vertically it is the top when `toppJusterad` is set (-37 to
        // -40, then -60 or -20), otherwise the centre (-37 + 18 = -19 to -20, then -40 or 0,
        // giving y = -58 or -18).
        Qt::Key key;
        bool shift;
        bool toppJusterad;
        qint64 x, y;
    };
    // Offset (7, -37), 150 x 36, grid 20.
    const Fall fall[] = {
        { Qt::Key_Right, false, true, 8, -37 },
        { Qt::Key_Left, false, true, 6, -37 },
        { Qt::Key_Right, true, true, 25, -37 },
        { Qt::Key_Left, true, true, -15, -37 },
        { Qt::Key_Up, true, true, 7, -60 },
        { Qt::Key_Down, true, true, 7, -20 },
        { Qt::Key_Up, true, false, 7, -58 },
        { Qt::Key_Down, true, false, 7, -18 },
        { Qt::Key_Up, false, false, 7, -38 },
        { Qt::Key_Down, false, true, 7, -36 },
    };
    Analysis(*fonster).valtElement = text;
    qsizetype snap = 0;
    for (const Fall& f : fall) {
        SCOPED_TRACE(testing::Message() << f.key << " shift " << f.shift << " top " << f.toppJusterad);
        // Each case starts from the same box, since the key before has moved it; width and height
        // matter because the centre is computed from them.
        text->Xpos = 7;
        text->Ypos = -37;
        text->w = 150;
        text->h = 36;
        Analysis(*fonster).DokumentParametrar.setValue(QStringLiteral("toppJusteradeH"), f.toppJusterad);
        QTest::keyClick(bild(), f.key, f.shift ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(text->Xpos, f.x);
        EXPECT_EQ(text->Ypos, f.y);
        EXPECT_EQ(NyaSnapshots(), ++snap);
    }
    text->Xpos = 25;
    QTest::keyClick(bild(), Qt::Key_Right, Qt::ShiftModifier);
    // The centre starts on a grid line, 25 + 75 = 100, and goes a full step to 120.
    EXPECT_EQ(text->Xpos, 45);
    // Without a grid Shift moves one unit.
    Analysis(*fonster).DokumentParametrar.setValue(QStringLiteral("gridSize"), 0);
    QTest::keyClick(bild(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(text->Xpos, 46);
}

TEST_F(BildTest, ArrowKeysOnElementsTheyDoNotMoveRecordNothing)
{
    const auto orsak = AddCause(h1);
    const auto avvikelse = AddDeviation(h1);
    const auto barriar = AddBarrier(h1);
    fonster->document().change(AnalysisDocument::Renumber, {});
    FyllTabellen(fonster->tablePane());
    fonster->document().change(AnalysisDocument::Place, {});
    fonster->document().change(AnalysisDocument::Measure, {});
    // A history of one snapshot, as a document has when it has just been opened.
    Analysis(*fonster).undoPoint = -1;
    fonster->document().change(AnalysisDocument::Snapshot, {});
    Analysis(*fonster).andrad = false;
    // Moves the baseline of `NyaSnapshots`, so the snapshot just taken is not counted.
    snapshots = Analysis(*fonster).undoStates.size();
    QAction* undo = fonster->MenyPost(QStringLiteral("EditUndo"));
    for (const std::shared_ptr<QORSObjekt>& e : { std::shared_ptr<QORSObjekt>(h1), std::shared_ptr<QORSObjekt>(orsak),
             std::shared_ptr<QORSObjekt>(avvikelse), std::shared_ptr<QORSObjekt>(barriar) }) {
        SCOPED_TRACE(e->IDNRStr.toStdString());
        Markera(Analysis(*fonster), e);
        const qint64 x = e->Xpos;
        const qint64 y = e->Ypos;
        for (Qt::Key key : { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down }) {
            QTest::keyClick(bild(), key);
            QTest::keyClick(bild(), key, Qt::ShiftModifier);
        }
        EXPECT_EQ(e->Xpos, x);
        EXPECT_EQ(e->Ypos, y);
        EXPECT_EQ(NyaSnapshots(), 0);
        EXPECT_FALSE(Analysis(*fonster).andrad);
        // With a single snapshot there is nothing to go back to; a needless second one would show
        // up here as an enabled Undo.
        EXPECT_FALSE(undo->isEnabled());
    }
}

TEST_F(BildTest, KeysWithNothingSelected)
{
    Analysis(*fonster).valtElement = nullptr;
    for (Tangent t : { Tangent::Vanster, Tangent::Hoger, Tangent::Upp, Tangent::Ned, Tangent::Annan })
        EXPECT_FALSE(huvudbilden_KeyDown(*fonster, t, false));
    // Return counts as handled even without a selection, although it opens nothing, as the key
    // event below confirms.
    EXPECT_TRUE(huvudbilden_KeyDown(*fonster, Tangent::Retur, false));
    EXPECT_EQ(NyaSnapshots(), 0);
    EXPECT_FALSE(Analysis(*fonster).andrad);
    QTest::keyClick(bild(), Qt::Key_Return);
    EXPECT_TRUE(script.shown.isEmpty());
}

} // namespace

namespace
{

TEST_F(BildTest, DeleteAndTabWorkWithNothingSelected)
{
    Analysis(*fonster).valtElement = nullptr;
    QTest::keyClick(bild(), Qt::Key_Backspace);
    EXPECT_EQ(script.messages(), QStringList { QStringLiteral("Nothing to delete!") });
    Analysis(*fonster).DokumentParametrar.setValue(QStringLiteral("visaVarningar"), false);
    QTest::keyClick(bild(), Qt::Key_Delete);
    // The count stays at the one message from before: with warnings off the second key press is
    // silent.
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_EQ(NyaSnapshots(), 0);

    QTest::keyClick(bild(), Qt::Key_Tab);
    EXPECT_EQ(Analysis(*fonster).valtElement, h1) << "the first row";
    QTest::keyClick(bild(), Qt::Key_Tab);
    EXPECT_EQ(Analysis(*fonster).valtElement, text) << "an event's text boxes follow it";
    // Clearing the table's row, not `valtElement`, is what makes Shift+Tab start from the end: the
    // walk goes by the table.
    huvudtabellen(*fonster)->SetListIndex(-1);
    QTest::keyClick(bild(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Analysis(*fonster).valtElement, H(2)) << "the last row";
}

TEST_F(BildTest, TabToADeviationMeansItsFirstBox)
{
    auto a = AddDeviation(H(2));
    a->dennaKolumnRitas = QList<bool>(7, true);
    fonster->document().change(AnalysisDocument::Renumber, {});
    FyllTabellen(fonster->tablePane());
    // Set beforehand so that the last check proves Tab cleared it.
    a->andraRutanMarkerad = true;
    Analysis(*fonster).valtElement = H(2);
    // The selection was assigned directly, so the table's row must be brought in line before Tab
    // steps on from it.
    SetTabellSelection(fonster->tablePane());
    QTest::keyClick(bild(), Qt::Key_Tab);
    ASSERT_EQ(Analysis(*fonster).valtElement, a);
    EXPECT_FALSE(a->andraRutanMarkerad);
}

} // namespace
