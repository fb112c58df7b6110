// A window opened for a new document: its state, its table and its autosave file.
#include "AnalysisSetup.h"
#include "FonsterFixtur.h"
#include "docwindow/BildYta.h"
#include "docwindow/HandelseToolbar.h"
#include "docwindow/Placard.h"
#include "editing/SaveQuestions.h"
#include "table/chpListbox.h"

#include <QFile>
#include <QHeaderView>
#include <QScrollBar>

TEST_F(FonsterTest, NewWindowHoldsTheBlankDocumentUnchanged)
{
    const Dokument& dok = Analysis(*fonster);
    // The [*] is Qt's placeholder for the changed mark. windowTitle returns it as written, whether
    // or not the mark is showing.
    EXPECT_EQ(fonster->windowTitle(), "Untitled[*]");
    EXPECT_FALSE(fonster->isWindowModified());
    EXPECT_EQ(dok.titel, "Untitled");
    EXPECT_FALSE(dok.andrad);
    EXPECT_TRUE(dok.Handelserna.isEmpty());
    EXPECT_FALSE(dok.valtElement);
    EXPECT_TRUE(dok.dokumentfil.isEmpty());
    // The blank document is itself the first snapshot. The first change therefore has a state to
    // go back to, and Undo is off while undoPoint is 0.
    EXPECT_EQ(dok.undoStates.size(), 1);
    EXPECT_EQ(dok.undoPoint, 0);
    EXPECT_TRUE(fonster->runningText().isEmpty());

    // The 21 parameters in their order; kolumnVidder already holds the widths of
    // the eight shown event columns.
    const Dictionary& p = dok.DokumentParametrar;
    const QStringList keys = { "gridSize", "Distans", "kolumnVidder", "bakgrundsColor", "tabellRandLight",
        "tabellRandDark", "HandelseColor", "linjeColor", "huvudLinjeStorlek", "annanLinjeStorlek", "extraKolumnerSist",
        "sparaSomJPG", "visaAvvikelser", "visaBarriarer", "visaOrsaker", "visaTextrutor", "toppJusteradeH",
        "visaUtskriftsYta", "utskriftsInstallning", "bildSkala", "visaVarningar" };
    // Compared as a list, so the order of the keys is checked too; a new parameter has to be added
    // here at its own position.
    EXPECT_EQ(p.keys(), keys);
    EXPECT_EQ(p.value("gridSize"), Value(20));
    EXPECT_EQ(p.value("Distans"), Value(60));
    EXPECT_EQ(p.value("kolumnVidder"), Value("80, 180, 180, 180, 180, 180, 180, 180"));
    EXPECT_EQ(p.value("bakgrundsColor"), Value(Colour(0xFFFFFF)));
    EXPECT_EQ(p.value("HandelseColor"), Value(Colour(0xFFFFF0)));
    EXPECT_EQ(p.value("huvudLinjeStorlek"), Value(2.0));
    EXPECT_EQ(p.value("visaUtskriftsYta"), Value(false));
    // The text "nil" stands for no page setup, and turning on the printable area then asks for
    // one.
    EXPECT_EQ(p.value("utskriftsInstallning"), Value("nil"));
    EXPECT_EQ(p.value("bildSkala"), Value(1.25));
    EXPECT_EQ(p.value("visaVarningar"), Value(true));

    EXPECT_EQ(dok.HKolumnNamn,
        QStringList({ "IDNR", "Title", "Description", "What happened?", "Who was involved?", "When did it happen?",
            "Where did it happen?", "Reference" }));
    EXPECT_EQ(dok.HKolumnAktiv, QList<bool>(8, true));
    EXPECT_EQ(dok.HKolumnRitas, QList<bool>(8, true));
    // The Ritas flags match the column names by index. For OKolumnRitas, { false, true, true,
    // true, false } turns off IDNR and the blank fifth column, and turns on Title, Description and
    // Factor.
    EXPECT_EQ(dok.AKolumnRitas, QList<bool>({ false, true, true, true, true, true, true }));
    EXPECT_EQ(dok.OKolumnRitas, QList<bool>({ false, true, true, true, false }));
    EXPECT_EQ(dok.BKolumnRitas, QList<bool>({ false, true, true, false, false }));
    EXPECT_EQ(dok.TKolumnRitas, QList<bool>({ false, false, true, false, false }));
    EXPECT_EQ(dok.BKolumnNamn, QStringList({ "IDNR", "Title", "Description", "Type", " " }));
    EXPECT_EQ(dok.OKolumnNamn, QStringList({ "IDNR", "Title", "Description", "Factor", " " }));
    EXPECT_EQ(dok.AKolumnNamn.size(), 7);
    EXPECT_FALSE(dok.visaTabell);
}

TEST_F(FonsterTest, NewWindowTableHasEightColumnsWithBlankHeadingsAfterTheFirst)
{
    const chpListbox& tabell = *huvudtabellen(*fonster);
    // Asserted rather than expected, since the headings below are read by index up to 7.
    ASSERT_EQ(tabell.columnCount(), 8);
    EXPECT_EQ(tabell.rowCount(), 0);
    EXPECT_EQ(tabell.Heading(0), "IDNR");
    // The headings are a single space, not empty, although HKolumnNamn already holds the full
    // names.
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(tabell.Heading(i), " ") << i;
    EXPECT_EQ(tabell.ColumnWidths(), "80, 180, 180, 180, 180, 180, 180, 180");
}

TEST_F(FonsterTest, NewWindowShowsThePictureAloneWithHandlesParkedNearTheMiddle)
{
    EXPECT_FALSE(huvudtabellen(*fonster)->isVisible());
    EXPECT_TRUE(huvudbilden(*fonster)->isVisible());
    EXPECT_TRUE(hScroll(*fonster)->isVisible());
    EXPECT_TRUE(vScroll(*fonster)->isVisible());
    // The handles are hidden while the picture stands alone, but they have positions already, as
    // checked below.
    EXPECT_FALSE(eastwestAdjuster(*fonster)->isVisible());
    EXPECT_FALSE(northsouthAdjuster(*fonster)->isVisible());
    EXPECT_EQ(fonster->focusWidget(), huvudbilden(*fonster));
    // Half of 800 x 600, less 10.
    EXPECT_EQ(eastwestAdjuster(*fonster)->x(), 390);
    EXPECT_EQ(northsouthAdjuster(*fonster)->y(), 290);
}

TEST_F(FonsterTest, WindowLimitsAreThoseOfTheContentArea)
{
    EXPECT_EQ(innehall(*fonster)->minimumSize(), QSize(640, 480));
    // The minimum is set on the content area but the maximum on the window itself, so the two are
    // read from different widgets.
    EXPECT_EQ(fonster->maximumSize(), QSize(32000, 32000));
    // Asking for less gives the minimum content area.
    fonster->resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_GE(innehall(*fonster)->width(), 640);
    EXPECT_GE(innehall(*fonster)->height(), 480);
}

// A window opened holds nothing to recover, and no autosave file; its first
// change writes one, which closing deletes.
TEST_F(FonsterTest, AutosaveFileIsWrittenAtTheFirstChangeAndDeletedByClosing)
{
    EXPECT_TRUE(Analysis(*fonster).autosparfil.isEmpty());
    fonster->_AnalysdelGles_Action();
    // Kept in a local so that the path can still be checked once the window has closed.
    const QString autosave = Analysis(*fonster).autosparfil;
    ASSERT_FALSE(autosave.isEmpty());
    EXPECT_TRUE(QFile::exists(autosave));
    // The change makes closing ask whether to save. Answering No still lets the window close, and
    // the autosave file must go with it.
    script.questionAnswers = { int(SaveChangesAnswer::No) };
    EXPECT_TRUE(fonster->close());
    EXPECT_FALSE(QFile::exists(autosave));
}

TEST_F(FonsterTest, ClosingAWindowWhoseAutosaveFileIsGoneSaysNothing)
{
    fonster->_AnalysdelGles_Action();
    // Without the changed mark, closing asks no save question, so anything in script.shown would
    // have to come from the missing autosave file.
    Analysis(*fonster).andrad = false;
    ASSERT_TRUE(QFile::remove(Analysis(*fonster).autosparfil));
    EXPECT_TRUE(fonster->close());
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(FonsterTest, ControlsTakeTheFocusInCreationOrder)
{
    const QList<QWidget*> kontroller = { huvudtabellen(*fonster), huvudbilden(*fonster), hScroll(*fonster),
        vScroll(*fonster), eastwestAdjuster(*fonster), northsouthAdjuster(*fonster) };
    QList<QWidget*> ordning;
    QWidget* w = huvudtabellen(*fonster);
    // Qt's focus chain is a ring, so the walk ends when it is back at the table. The test comes
    // after the step because the start and the stop are the same widget.
    do {
        // Other widgets in the chain are passed over, so what is checked is the order of these six
        // relative to each other.
        if (kontroller.contains(w) && !ordning.contains(w))
            ordning.append(w);
        w = w->nextInFocusChain();
    } while (w != huvudtabellen(*fonster));
    EXPECT_EQ(ordning, kontroller);
    // With NoFocus neither Tab nor a click moves the focus to the toolbar, so using it leaves the
    // focus where it was.
    EXPECT_EQ(HandelseToolbar1(*fonster)->focusPolicy(), Qt::NoFocus);
}
