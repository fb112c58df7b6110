// Editing cells in place: what opens an editor, how an edit ends, and what it writes.
#include "AnalysisSetup.h"
#include "TabellFixtur.h"
#include "docwindow/BildYta.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Orsak.h"

#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>

TEST_F(TabellTest, APressSelectsTheRowThenReturnWritesTheCellWithASnapshot)
{
    VisaTabellen();
    const auto orsak = Forsta()->Orsaker[0];
    const int rad = Rad(orsak);
    const qint64 fore = Analysis(*fonster).undoStates.size();
    Klicka(rad, 1);
    EXPECT_EQ(Analysis(*fonster).valtElement, orsak);
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Editor()->text(), orsak->namn);
    Editor()->setText("Renamed");
    QSignalSpy tangenter(&Tabell(), &chpListbox::KeyDown);
    Tryck(Qt::Key_Return);
    // The Return that ends the edit opens no edit dialog.
    EXPECT_EQ(tangenter.count(), 0);
    EXPECT_FALSE(Editor());
    EXPECT_EQ(orsak->namn, "Renamed");
    EXPECT_EQ(Tabell().Cell(rad, 1), "Renamed");
    EXPECT_EQ(Tabell().ListIndex(), rad);
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), fore + 1);
    EXPECT_TRUE(Analysis(*fonster).andrad);
    // The refill keeps the table focused.
    EXPECT_EQ(QApplication::focusWidget(), &Tabell());
    // Undo brings the old title back.
    fonster->UndoPrevState();
    EXPECT_EQ(Analysis(*fonster).Handelserna[0]->Orsaker[0]->namn, "Cause A");
    EXPECT_EQ(Tabell().Cell(rad, 1), "Cause A");
}

TEST_F(TabellTest, EscapeWritesNothingAndRecordsNothing)
{
    VisaTabellen();
    const qint64 fore = Analysis(*fonster).undoStates.size();
    Klicka(0, 2);
    ASSERT_TRUE(Editor());
    Editor()->setText("thrown away");
    Tryck(Qt::Key_Escape);
    EXPECT_FALSE(Editor());
    EXPECT_NE(Forsta()->beskrivning, "thrown away");
    EXPECT_NE(Tabell().Cell(0, 2), "thrown away");
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), fore);
}

TEST_F(TabellTest, OnlyColumnsWithAFieldOpenAnEditorAndOnlyByClicking)
{
    VisaTabellen();
    const int orsak = Rad(Forsta()->Orsaker[0]);
    Klicka(orsak, 0);
    EXPECT_FALSE(Editor());
    Klicka(orsak, 4); // headed " " for causes
    EXPECT_FALSE(Editor());
    EXPECT_FALSE(huvudtabellen_CellClick(fonster->tablePane(), orsak, 5));
    // Keys never edit, not even in a column that has a field.
    Tabell().setCurrentIndex(Tabell().Modell().index(orsak, 1));
    QTest::keyClick(&Tabell(), Qt::Key_F2);
    QTest::keyClick(&Tabell(), Qt::Key_A);
    EXPECT_FALSE(Editor());
    EXPECT_TRUE(huvudtabellen_CellClick(fonster->tablePane(), orsak, 3));
    EXPECT_TRUE(Editor());
}

TEST_F(TabellTest, WhatAClickEditsFollowsTheSelectedKindNotStaleHeadings)
{
    VisaTabellen();
    const auto orsak = Forsta()->Orsaker[0];
    const int rad = Rad(orsak);
    Tabell().SetListIndex(rad);
    const Dictionary kolumner = Forsta()->Kolumner;
    // As the table export leaves them: event headings over a selected cause row.
    SetKolumnNamnen(fonster->tablePane(), "H");
    Klicka(rad, 4);
    EXPECT_FALSE(Editor());
    Klicka(rad, 3);
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Tabell().Heading(3), "Factor");
    Editor()->setText("Organisational");
    Tryck(Qt::Key_Return);
    EXPECT_EQ(orsak->faktor, "Organisational");
    EXPECT_EQ(Forsta()->Kolumner, kolumner);
}

TEST_F(TabellTest, AClickOnThePictureOrAMenuCommandEndsTheEditOnce)
{
    fonster->_ViewVSplit_Action();
    QCoreApplication::processEvents();
    const qint64 fore = Analysis(*fonster).undoStates.size();
    Klicka(0, 1);
    ASSERT_TRUE(Editor());
    Editor()->setText("From the table");
    QTest::mouseClick(huvudbilden(*fonster), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(Editor());
    EXPECT_EQ(Forsta()->namn, "From the table");
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), fore + 1);

    // A menu command ends it the same way before it runs.
    Klicka(0, 2);
    ASSERT_TRUE(Editor());
    Editor()->setText("Before zooming");
    EXPECT_TRUE(fonster->MenyVal("ViewZoomain"));
    EXPECT_FALSE(Editor());
    EXPECT_EQ(Forsta()->beskrivning, "Before zooming");
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), fore + 2);
}

TEST_F(TabellTest, TheEditorKeepsALongTextWholeWithItsBreaksAndBlanks)
{
    VisaTabellen();
    QString lang;
    for (int i = 0; i < 4000; ++i)
        lang += QStringLiteral("line %1  \n").arg(i % 10);
    lang = lang.left(40000);
    Forsta()->beskrivning = lang;
    FyllTabellen(fonster->tablePane());
    Klicka(0, 2);
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Editor()->text(), lang);
    Tryck(Qt::Key_End);
    QTest::keyClicks(Editor(), "!");
    Tryck(Qt::Key_Return);
    EXPECT_EQ(Forsta()->beskrivning, lang + "!");
}

TEST_F(TabellTest, AnEditOfARowThatIsNoLongerSelectedWritesNothing)
{
    VisaTabellen();
    Klicka(0, 1);
    ASSERT_TRUE(Editor());
    Editor()->setText("stray");
    const qint64 fore = Analysis(*fonster).undoStates.size();
    Tabell().SetListIndex(1);
    Tabell().StangCellEditor();
    EXPECT_NE(Forsta()->namn, "stray");
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), fore);
}

TEST_F(TabellTest, ABarriersTypeColumnOffersTheThreeTypes)
{
    VisaTabellen();
    const auto barriar = Forsta()->Barriaren;
    const int rad = Rad(barriar);
    script.popupChoices = { QStringLiteral("Lacking/Potential") };
    Klicka(rad, 3);
    ASSERT_TRUE(Editor());
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.popups(), QList<QStringList>({ { "Functional", "Broken", "Lacking/Potential" } }));
    EXPECT_EQ(Editor()->text(), "Lacking/Potential");
    Tryck(Qt::Key_Return);
    EXPECT_EQ(barriar->typ, 2);
    EXPECT_EQ(Tabell().Cell(rad, 3), "Lacking/Potential");

    // Dismissed: the editor keeps its text.
    Klicka(rad, 3);
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Editor()->text(), "Lacking/Potential");
    Editor()->setText("brusten");
    Tryck(Qt::Key_Tab);
    EXPECT_EQ(barriar->typ, 1);
    Tabell().AvbrytCellEditor();
}

TEST_F(TabellTest, DeviationCellsStandUnderTheirHeadingsAfterAnEdit)
{
    VisaTabellen();
    const auto avvikelse = Forsta()->Avvikelsen;
    const int rad = Rad(avvikelse);
    Tabell().SetListIndex(rad);
    EXPECT_EQ(Tabell().Heading(1), "Title (Expected\u2026)");
    for (int c = 1; c <= 6; ++c) {
        Klicka(rad, c);
        ASSERT_TRUE(Editor()) << c;
        Editor()->setText(QStringLiteral("value %1").arg(c));
        Tryck(Qt::Key_Return);
    }
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(Tabell().Cell(rad, c), QStringLiteral("value %1").arg(c)) << c;
    EXPECT_EQ(avvikelse->namn2, "value 1");
    EXPECT_EQ(avvikelse->forvantatUtfall, "value 3");
    EXPECT_EQ(avvikelse->namn, "value 4");
    EXPECT_EQ(avvikelse->verkligtUtfall, "value 6");
}

TEST_F(TabellTest, AnAddedColumnEditedInTheTableIsStoredUnderItsName)
{
    // The preferences add a column while the picture is shown: the table is
    // rebuilt for it at once, hidden as it is.
    fonster->document().change(AnalysisDocument::Columns, [](Dokument& dok) {
        dok.HKolumnNamn.append("Shift");
        dok.HKolumnAktiv.append(true);
    });
    EXPECT_TRUE(TabellenAktuell(fonster->tablePane()));
    VisaTabellen();
    EXPECT_TRUE(TabellenAktuell(fonster->tablePane()));
    Klicka(0, 8);
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Tabell().Heading(8), "Shift");
    Editor()->setText("night");
    Tryck(Qt::Key_Return);
    EXPECT_EQ(Forsta()->Kolumner.value("Shift").toText(), "night");
    EXPECT_EQ(Tabell().Cell(0, 8), "night");
}

TEST_F(TabellTest, ToolbarPasteFillsTheOpenEditorOnly)
{
    VisaTabellen();
    Klicka(0, 1);
    ASSERT_TRUE(Editor());
    QGuiApplication::clipboard()->setText("pasted\r\ntext");
    PasteITabellen(fonster->tablePane());
    EXPECT_EQ(Editor()->text(), "pasted\ntext");
    Tryck(Qt::Key_Escape);
    PasteITabellen(fonster->tablePane());
    EXPECT_FALSE(Editor());
}

TEST_F(TabellTest, ADoubleClickOnAnyCellOpensTheEditDialogAndNoEditor)
{
    VisaTabellen();
    // A shorter interval than the platform's keeps the waits below short.
    const int intervall = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(100);
    const auto aterstall = qScopeGuard([intervall] { QApplication::setDoubleClickInterval(intervall); });
    const int orsak = Rad(Forsta()->Orsaker[0]);
    // (selected row before, double-clicked cell): the selected row's editable
    // cells, its id column, a blank-headed column, and a cell of another row.
    const struct {
        int vald, rad, kolumn;
    } fall[] = { { orsak, orsak, 1 }, { orsak, orsak, 3 }, { 0, 0, 2 }, { orsak, orsak, 0 }, { orsak, orsak, 4 },
        { 0, orsak, 2 } };
    for (const auto& f : fall) {
        SCOPED_TRACE(testing::Message() << f.vald << " -> " << f.rad << ", " << f.kolumn);
        Tabell().SetListIndex(f.vald);
        script.clearShown();
        DubbelKlicka(f.rad, f.kolumn);
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::Dialog);
        EXPECT_EQ(Analysis(*fonster).valtElement, GetDetta(fonster->tablePane(), f.rad));
        // Nor does an editor open once the double-click interval has passed.
        QTest::qWait(2 * QApplication::doubleClickInterval());
        EXPECT_FALSE(Editor());
    }
}

TEST_F(TabellTest, AClickOnThePictureWithinTheIntervalLeavesTheTableUnedited)
{
    fonster->_ViewVSplit_Action();
    QCoreApplication::processEvents();
    QSignalSpy klick(&Tabell(), &chpListbox::CellClick);
    QTest::mouseClick(Tabell().viewport(), Qt::LeftButton, {}, Mitt(0, 1));
    QTest::mouseClick(huvudbilden(*fonster), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::qWait(2 * QApplication::doubleClickInterval());
    EXPECT_TRUE(klick.isEmpty());
    EXPECT_FALSE(Editor());
}

TEST_F(TabellTest, KeysThatMoveTheSelectionEndTheEditOnceAndThenMoveOn)
{
    VisaTabellen();
    const int start = Rad(Forsta()->Orsaker[0]);
    for (const Qt::Key key : { Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp }) {
        const QString namn = QKeySequence(key).toString();
        SCOPED_TRACE(namn.toStdString());
        // Where the key takes the selection without an editor.
        Tabell().SetListIndex(start);
        QTest::keyClick(&Tabell(), key);
        const int dit = Tabell().ListIndex();
        ASSERT_NE(dit, start);

        const auto orsak = GetDetta(fonster->tablePane(), start);
        Tabell().SetListIndex(start);
        Klicka(start, 2);
        ASSERT_TRUE(Editor());
        const QString text = QStringLiteral("moved on by ") + namn;
        Editor()->setText(text);
        const qint64 fore = Analysis(*fonster).undoStates.size();
        Tryck(key);
        EXPECT_FALSE(Editor());
        EXPECT_EQ(orsak->beskrivning, text);
        EXPECT_EQ(Analysis(*fonster).undoStates.size(), fore + 1);
        QFile autospar(Analysis(*fonster).autosparfil);
        ASSERT_TRUE(autospar.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(autospar.readAll()).contains(text));
        EXPECT_EQ(Tabell().ListIndex(), dit);
        ASSERT_EQ(Analysis(*fonster).valtElement, GetDetta(fonster->tablePane(), dit));
        EXPECT_TRUE(Analysis(*fonster).valtElement->markeratElement);
        EXPECT_FALSE(orsak->markeratElement);
        EXPECT_EQ(QApplication::focusWidget(), &Tabell());
    }
}

// A key typed at once after a click on an editable cell, while the click waits
// for the double-click interval, opens that cell's editor and goes into it, as
// it would a moment later: it neither searches the rows, nor deletes the
// element, nor is it dropped.
TEST_F(TabellTest, KeysTypedWithinTheClickDelayLandInTheCell)
{
    VisaTabellen();
    const auto skriv = [](const QString& tangenter) {
        for (const QChar c : tangenter) {
            QWidget* fokus = QApplication::focusWidget();
            ASSERT_TRUE(fokus);
            if (c == QLatin1Char('\b'))
                QTest::keyClick(fokus, Qt::Key_Backspace);
            else
                QTest::keyClicks(fokus, QString(c));
        }
    };
    const int orsak = Rad(Forsta()->Orsaker[0]);
    const struct {
        const char* namn;
        int rad, kolumn;
        QString tangenter;
    } fall[] = { { "a title, typing what another row starts with", 0, 1, QStringLiteral("Ca") },
        { "a title, Backspace", 0, 1, QStringLiteral("\b") }, { "a description", orsak, 2, QStringLiteral("xyz") } };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        // What the keys make of the cell a moment after the click.
        Tabell().SetListIndex(f.rad);
        Klicka(f.rad, f.kolumn);
        ASSERT_TRUE(Editor());
        skriv(f.tangenter);
        const QString senare = Editor()->text();
        Tabell().AvbrytCellEditor();

        Tabell().SetListIndex(f.rad);
        const auto element = GetDetta(fonster->tablePane(), f.rad);
        script.clearShown();
        QTest::mouseClick(Tabell().viewport(), Qt::LeftButton, {}, Mitt(f.rad, f.kolumn));
        ASSERT_FALSE(Editor());
        skriv(f.tangenter);
        ASSERT_TRUE(Editor());
        EXPECT_EQ(Editor()->text(), senare);
        EXPECT_EQ(QApplication::focusWidget(), Editor());
        EXPECT_TRUE(script.shown.isEmpty());
        EXPECT_EQ(Tabell().ListIndex(), f.rad);
        EXPECT_EQ(Analysis(*fonster).valtElement, element);
        // Nothing more comes of the click once its interval has passed.
        QTest::qWait(2 * QApplication::doubleClickInterval());
        ASSERT_TRUE(Editor());
        EXPECT_EQ(Editor()->text(), senare);
        Tryck(Qt::Key_Return);
        EXPECT_EQ(Tabell().Cell(f.rad, f.kolumn), senare);
    }
}

// As in a spreadsheet: Tab stores the cell and opens the row's next cell with a
// field, so that the next typing lands there, and the Return that ends the last
// edit opens no edit dialog.
TEST_F(TabellTest, TabStoresTheCellAndOpensTheRowsNextCell)
{
    VisaTabellen();
    Tabell().SetListIndex(0);
    int nar = 0;
    while (nar < Tabell().columnCount() && Tabell().Heading(nar) != "When did it happen?")
        ++nar;
    ASSERT_LT(nar + 1, Tabell().columnCount());
    QSignalSpy tangenter(&Tabell(), &chpListbox::KeyDown);
    const qint64 fore = Analysis(*fonster).undoStates.size();

    Klicka(0, nar);
    ASSERT_TRUE(Editor());
    Editor()->selectAll();
    QTest::keyClicks(Editor(), "at noon");
    Tryck(Qt::Key_Tab);
    ASSERT_TRUE(Editor()) << "Tab opened no cell";
    EXPECT_EQ(Editor(), Tabell().indexWidget(Tabell().Modell().index(0, nar + 1)));
    EXPECT_EQ(QApplication::focusWidget(), Editor());
    Editor()->selectAll();
    QTest::keyClicks(Editor(), "Aisle 4");
    Tryck(Qt::Key_Return);

    EXPECT_FALSE(Editor());
    EXPECT_EQ(tangenter.count(), 0);
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(Tabell().Cell(0, nar), "at noon");
    EXPECT_EQ(Tabell().Cell(0, nar + 1), "Aisle 4");
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), fore + 2);
}

// Shift+Tab goes back to the previous cell with a field. Past either end of the
// row's fields the edit goes on in the next row's first field (Shift+Tab: the
// previous row's last), whose element becomes the selection; past the table's
// ends no cell opens and a beep says that the next keys go into none.
TEST_F(TabellTest, TabAndShiftTabGoOnAcrossRowsAndBeepAtTheTablesEnds)
{
    VisaTabellen();
    const int rad = Rad(Forsta()->Orsaker[0]); // fields in columns 1 to 3
    const int sista = Tabell().rowCount() - 1;
    // The last column with a field for the kind of the row's element.
    const auto sistaFalt = [this](int row) {
        Tabell().SetListIndex(row);
        int c = Tabell().columnCount() - 1;
        while (c > 0 && Tabell().Heading(c) == " ")
            --c;
        return c;
    };
    const struct {
        int fran, kolumn;
        Qt::Key tangent;
        int tillRad, tillKolumn; // -1: no editor
    } fall[] = {
        { rad, 3, Qt::Key_Backtab, rad, 2 },
        { rad, 3, Qt::Key_Tab, rad + 1, 1 },
        { rad, 1, Qt::Key_Backtab, rad - 1, sistaFalt(rad - 1) },
        { sista, sistaFalt(sista), Qt::Key_Tab, -1, -1 },
        { 0, 1, Qt::Key_Backtab, -1, -1 },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(testing::Message() << f.fran << ", " << f.kolumn);
        Tabell().SetListIndex(f.fran);
        Klicka(f.fran, f.kolumn);
        ASSERT_TRUE(Editor());
        const QString text = QStringLiteral("value %1").arg(f.kolumn);
        Editor()->setText(text);
        const int beeps = script.beeps();
        QTest::keyClick(Editor(), f.tangent, f.tangent == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(Tabell().Cell(f.fran, f.kolumn), text);
        if (f.tillRad < 0) {
            EXPECT_FALSE(Editor());
            EXPECT_EQ(script.beeps(), beeps + 1);
        } else {
            ASSERT_TRUE(Editor());
            EXPECT_EQ(Editor(), Tabell().indexWidget(Tabell().Modell().index(f.tillRad, f.tillKolumn)));
            EXPECT_EQ(Tabell().ListIndex(), f.tillRad);
            EXPECT_EQ(Analysis(*fonster).valtElement, GetDetta(fonster->tablePane(), f.tillRad));
            EXPECT_EQ(script.beeps(), beeps);
        }
        Tabell().AvbrytCellEditor();
    }
}

// What a user types after Tab in an event's last cell goes into the next row's
// first cell, in sight however far right the table was scrolled, and the Return
// that ends it opens no edit dialog.
TEST_F(TabellTest, TypingAfterTabInTheLastColumnLandsInTheNextRow)
{
    VisaTabellen();
    const int rad = Rad(Analysis(*fonster).Handelserna[1]);
    for (int c = 1; c < Tabell().columnCount(); ++c)
        Tabell().setColumnWidth(c, Tabell().viewport()->width() / 2);
    Tabell().SetListIndex(rad);
    int sista = Tabell().columnCount() - 1;
    while (Tabell().Heading(sista) == " ")
        --sista;
    Tabell().scrollTo(Tabell().Modell().index(rad, sista));
    Klicka(rad, sista);
    ASSERT_TRUE(Editor());
    QSignalSpy tangenter(&Tabell(), &chpListbox::KeyDown);
    Editor()->selectAll();
    QTest::keyClicks(Editor(), "R1");
    Tryck(Qt::Key_Tab);
    ASSERT_TRUE(Editor()) << "Tab opened no cell";
    EXPECT_EQ(Editor(), Tabell().indexWidget(Tabell().Modell().index(rad + 1, 1)));
    EXPECT_EQ(Editor()->visibleRegion(), QRegion(Editor()->rect())) << "the open cell is out of sight";
    Editor()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "X8");
    Tryck(Qt::Key_Return);

    EXPECT_FALSE(Editor());
    EXPECT_EQ(Tabell().Cell(rad, sista), "R1");
    EXPECT_EQ(Tabell().Cell(rad + 1, 1), "X8");
    EXPECT_EQ(GetDetta(fonster->tablePane(), rad + 1)->namn, "X8");
    EXPECT_EQ(tangenter.count(), 0);
    EXPECT_TRUE(script.shown.isEmpty());
}

// The cell Tab opens is brought into sight, however far right it lies, so that
// the user sees what is typed.
TEST_F(TabellTest, TabBringsTheCellItOpensIntoSight)
{
    VisaTabellen();
    Tabell().SetListIndex(0);
    for (int c = 1; c < Tabell().columnCount(); ++c)
        Tabell().setColumnWidth(c, Tabell().viewport()->width() / 2);
    Klicka(0, 1);
    ASSERT_TRUE(Editor());
    int steg = 0;
    for (Tryck(Qt::Key_Tab); Editor() && Tabell().ListIndex() == 0; Tryck(Qt::Key_Tab)) {
        SCOPED_TRACE(++steg);
        EXPECT_EQ(Editor()->visibleRegion(), QRegion(Editor()->rect())) << "the open cell is out of sight";
    }
    EXPECT_GE(steg, 3) << "too few cells to run off the view";
    Tabell().AvbrytCellEditor();
}

// The barrier types' menu opens where the cell being edited is: at the pointer
// when a click opened the cell, at the cell when Tab reached it from the keyboard
// with the pointer elsewhere.
TEST_F(TabellTest, ABarriersTypeMenuOpensAtItsCell)
{
    VisaTabellen();
    const int rad = Rad(Forsta()->Barriaren);
    const auto cell = [&](int column) {
        const QRect r = Tabell().visualRect(Tabell().Modell().index(rad, column));
        return QRect(Tabell().viewport()->mapToGlobal(r.topLeft()), r.size());
    };
    Klicka(rad, 2);
    ASSERT_TRUE(Editor());
    QCursor::setPos(cell(0).center());
    script.clearShown();
    Tryck(Qt::Key_Tab);
    ASSERT_EQ(script.popups().size(), 1);
    EXPECT_TRUE(cell(3).adjusted(0, 0, 0, 1).contains(script.shown.last().at)) << "the menu opened away from the cell";
    Tabell().AvbrytCellEditor();

    QCursor::setPos(cell(3).center());
    script.clearShown();
    Klicka(rad, 3);
    ASSERT_EQ(script.popups().size(), 1);
    EXPECT_EQ(script.shown.last().at, cell(3).center());
    Tabell().AvbrytCellEditor();
}

// Escape in the cell Tab opened drops only that cell's text: the cell before it
// stays stored, and Undo takes it back.
TEST_F(TabellTest, EscapeAfterTabKeepsTheCellBeforeAndUndoTakesItBack)
{
    VisaTabellen();
    Tabell().SetListIndex(0);
    const QString titel = Tabell().Cell(0, 1);
    const QString beskrivning = Tabell().Cell(0, 2);
    Klicka(0, 1);
    ASSERT_TRUE(Editor());
    Editor()->setText("stored");
    Tryck(Qt::Key_Tab);
    ASSERT_TRUE(Editor());
    Editor()->setText("dropped");
    Tryck(Qt::Key_Escape);

    EXPECT_FALSE(Editor());
    EXPECT_EQ(Tabell().Cell(0, 1), "stored");
    EXPECT_EQ(Tabell().Cell(0, 2), beskrivning);
    fonster->MenyPost("EditUndo")->trigger();
    EXPECT_EQ(Forsta()->namn, titel);
    EXPECT_EQ(Tabell().Cell(0, 1), titel);
}
