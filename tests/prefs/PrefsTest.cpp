// The preferences window on a real document window: what it shows, what OK writes,
// what the command refreshes afterwards, and the column list's own behaviour.
#include "../docwindow/FonsterFixtur.h"
#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "dialogs/FargValjarRuta.h"
#include "fileformat/DokToXML.h"
#include "prefs/wiHPrefs.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"

#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

namespace
{
// Plays a user who runs the preferences command, then looks at the document the command leaves
// behind. A test puts its starting state straight into the document, hands Preferenser a step that
// works the window's controls, and reads the document, the table or the undo history afterwards.
// Runs within one test share the document, so a later run starts from what the earlier ones
// stored, while gtest builds a new fixture for each test. Checks inside a step are EXPECT, because
// ASSERT returns without a value and does not compile in a function that returns int.
class PrefsTest : public FonsterTest
{
protected:
    // Runs Edit > Preferences; `steg` acts on the window as the user would and
    // returns the result code the window closed with.
    void Preferenser(std::function<int(wiHPrefs&)> steg)
    {
        // The step has to be queued before the menu command, which is what opens the window. The
        // reference cast throws std::bad_cast if some other dialog comes up, so a step cannot act
        // on the wrong window.
        script.dialogs.append([steg](QDialog& d) { return steg(dynamic_cast<wiHPrefs&>(d)); });
        ASSERT_TRUE(fonster->MenyVal(QStringLiteral("Preferences")));
        // A step still in the queue means that no window took it. Without this check a test whose
        // window failed to open would skip the checks in its step unnoticed. A failed ASSERT here
        // leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(script.dialogs.isEmpty());
    }

    // Has the signature of a step, so a test with nothing to change can pass it straight to
    // Preferenser.
    static int Ok(wiHPrefs& w)
    {
        w.OKKnapp()->click();
        return w.result();
    }

    // Returns the row count after the click, so a refused name shows as an unchanged count: with
    // eight rows, an accepted name gives 9 and a refused one 8.
    static int LaggTill(wiHPrefs& w, const QString& namn)
    {
        w.kolumnNamn()->setText(namn);
        w.addButton()->click();
        return w.hKolumnLista()->rowCount();
    }

    // Opens a generated analysis of n events from a file, as a user would.
    void Oppna(int n)
    {
        const QString fil = mapp.filePath(QStringLiteral("analys.qorh"));
        QFile ut(fil);
        ASSERT_TRUE(ut.open(QIODevice::WriteOnly));
        ut.write(DokToXMLText(*GenerateAnalys(n)));
        // Closing flushes the buffered text to disk; ReadFile, which opens the file by its name,
        // could otherwise find it cut short.
        ut.close();
        ASSERT_TRUE(fonster->ReadFile(fil));
    }

    // Holds the generated analysis file and is deleted with its contents when the fixture goes.
    QTemporaryDir mapp;

    Value Param(const char* nyckel) const
    {
        return Analysis(*fonster).DokumentParametrar.value(QString::fromLatin1(nyckel));
    }
    // Writes past the window, directly into the document, so a value can be stored in a form or a
    // combination the window itself would not produce.
    void SattParam(const char* nyckel, const Value& v)
    {
        Analysis(*fonster).DokumentParametrar.setValue(QString::fromLatin1(nyckel), v);
    }
};
} // namespace

// Opens the window twice on the same settings, first held as typed values and then as texts, and
// compares the two readings. Only the second run presses OK, so the kinds checked at the end are
// the ones OK wrote over the texts.
TEST_F(PrefsTest, ParametersReadAsTextShowLikeTypedOnesAndOkStoresTypedValues)
{
    // The defaulted comparison covers every member, so a control added here and in las is compared
    // without further code.
    struct Visat {
        Colour bakgrund, linje;
        bool extra, jpg, a, b, o, t, topp;
        QString linjeStorlek;
        bool operator==(const Visat&) const = default;
    };
    // The order of the values must follow the order of the members in Visat. Two neighbouring
    // bools swapped here would still compile.
    const auto las = [](wiHPrefs& w) {
        return Visat { w.fargValjare()->GetFarg(), w.fargValjareL()->GetFarg(), w.extraKSistCheckBox()->isChecked(),
            w.saveAsJPGCheck()->isChecked(), w.AMasterCheckBox()->isChecked(), w.BMasterCheckBox()->isChecked(),
            w.OMasterCheckBox()->isChecked(), w.TMasterCheckBox()->isChecked(), w.toppJustHCheckBox()->isChecked(),
            w.linesizeField()->text() };
    };
    SattParam("bakgrundsColor", Colour::fromRgb(0x12, 0x34, 0x56));
    SattParam("linjeColor", Colour::fromRgb(0xAB, 0xCD, 0xEF));
    SattParam("sparaSomJPG", false);
    SattParam("visaOrsaker", false);
    SattParam("huvudLinjeStorlek", 2.5);
    Visat typat {};
    Preferenser([&](wiHPrefs& w) {
        typat = las(w);
        // Leaves without pressing OK, so the typed parameters are still in place for the loop
        // below to turn into texts.
        return int(QDialog::Rejected);
    });

    // The same values as a document file or a snapshot gives them back: texts.
    Dictionary& p = Analysis(*fonster).DokumentParametrar;
    // Walks by index but writes by key. It reaches every parameter as long as replacing the value
    // of an existing key leaves the count and the order alone.
    for (int i = 0; i < p.count(); ++i)
        p.setValue(p.key(i), Value(p.valueAt(i).toText()));
    Visat franText {};
    Preferenser([&](wiHPrefs& w) {
        franText = las(w);
        return Ok(w);
    });

    EXPECT_EQ(franText, typat);
    EXPECT_EQ(typat.bakgrund, Colour::fromRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(typat.linjeStorlek, QStringLiteral("2.5"));
    EXPECT_FALSE(typat.o);
    EXPECT_TRUE(typat.a);
    // Every parameter was a text when the second run began, so a Colour, Boolean or Double kind
    // here can only come from what that run stored.
    for (const char* nyckel : { "bakgrundsColor", "linjeColor" })
        EXPECT_EQ(Param(nyckel).kind(), Value::Kind::Colour) << nyckel;
    for (const char* nyckel : { "extraKolumnerSist", "sparaSomJPG", "visaAvvikelser", "visaBarriarer", "visaOrsaker",
             "visaTextrutor", "toppJusteradeH" })
        EXPECT_EQ(Param(nyckel).kind(), Value::Kind::Boolean) << nyckel;
    EXPECT_EQ(Param("huvudLinjeStorlek").kind(), Value::Kind::Double);
    EXPECT_EQ(Param("bakgrundsColor").toColour(), Colour::fromRgb(0x12, 0x34, 0x56));
    EXPECT_FALSE(Param("visaOrsaker").toBoolean());
}

TEST_F(PrefsTest, LineSizeFromHalfToTwentyWithEitherDecimalSignGivesMainAndOtherLineSizes)
{
    const struct {
        const char* text;
        double huvud;
    } fall[] = { { "3", 3 }, { "0.5", 0.5 }, { "2,5", 2.5 }, { " 20 ", 20 }, { ",75", 0.75 } };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.text);
        Preferenser([&](wiHPrefs& w) {
            w.linesizeField()->setText(QString::fromLatin1(f.text));
            return Ok(w);
        });
        EXPECT_DOUBLE_EQ(Param("huvudLinjeStorlek").toDouble(), f.huvud);
        EXPECT_DOUBLE_EQ(Param("annanLinjeStorlek").toDouble(), f.huvud - 0.5);
    }
    // None of the five texts may bring up the message that refuses a size.
    EXPECT_TRUE(script.messages().isEmpty());
    // Untouched: the shown size comes back and the other size follows it again.
    SattParam("annanLinjeStorlek", 7.0);
    // The last case above left the main size at 0.75, so pressing OK with nothing changed has to
    // replace the 7 with 0.75 - 0.5 = 0.25. Another case added at the end of the list changes both
    // numbers expected below.
    Preferenser(Ok);
    EXPECT_DOUBLE_EQ(Param("huvudLinjeStorlek").toDouble(), 0.75);
    EXPECT_DOUBLE_EQ(Param("annanLinjeStorlek").toDouble(), 0.25);
}

// A size the lines cannot be drawn with ("abc" used to store 0, and every arrow
// vanished) is refused on OK: the window stays open with the text selected for
// retyping, and neither the size nor any other setting reaches the document.
TEST_F(PrefsTest, OkWithALineSizeItCannotTakeNamesTheFieldAndStoresNothing)
{
    // With a main size of 2, OK would store 1.5 here. The 7 is a value it would not arrive at, so
    // any write to the parameter shows.
    SattParam("annanLinjeStorlek", 7.0);
    const QString meddelande = QStringLiteral("\"Size of Main Lines\" takes a number from 0.5 to 20.");
    Preferenser([&](wiHPrefs& w) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // This change and the added column are valid in themselves. They are made so that an OK
        // which stored some settings before it checked the size would be caught.
        w.OMasterCheckBox()->setChecked(false);
        LaggTill(w, QStringLiteral("Cost"));
        // 20.1 and 0.49 lie just outside the limits. "1e1" would be 10 and within them, but
        // exponent notation is refused, and so is the full-width digit at the end.
        for (const char* text : { "abc", "0", "-1", "20.1", "0.49", "", "1e1", "2,5,0", "2.5x", "nan", "inf", "２" }) {
            SCOPED_TRACE(text);
            // Drops the message from the previous text, so the comparison below proves that this
            // one brought up exactly one of its own.
            script.clearShown();
            w.linesizeField()->setText(QString::fromUtf8(text));
            w.OKKnapp()->click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(script.messages(), QStringList { meddelande });
            EXPECT_EQ(w.focusWidget(), w.linesizeField());
            EXPECT_EQ(w.linesizeField()->selectedText(), QString::fromUtf8(text));
            EXPECT_DOUBLE_EQ(Param("huvudLinjeStorlek").toDouble(), 2);
            EXPECT_DOUBLE_EQ(Param("annanLinjeStorlek").toDouble(), 7);
            EXPECT_TRUE(Param("visaOrsaker").toBoolean());
            EXPECT_EQ(Analysis(*fonster).HKolumnNamn.size(), 8);
        }
        // The window is still open after the last refusal, so the step has to close it. The checks
        // after the run then show that the unticked box and the added column went with it.
        w.AvbrytKnapp()->click();
        return w.result();
    });
    EXPECT_DOUBLE_EQ(Param("huvudLinjeStorlek").toDouble(), 2);
    EXPECT_TRUE(Param("visaOrsaker").toBoolean());
    EXPECT_EQ(Analysis(*fonster).HKolumnNamn.size(), 8);
}

// Three rows are added with different marks: row 8 active and drawn, row 9 not active, row 10
// active but not drawn. Row 9 is dropped on OK, so row 10 becomes column 9 and the document ends
// with 8 + 2 = 10 columns.
TEST_F(PrefsTest, AddedRowsBecomeColumnsOnlyWhenActiveAndNamesAreNeverShared)
{
    Preferenser([&](wiHPrefs& w) {
        EXPECT_EQ(LaggTill(w, QString()), 8) << "an empty name adds nothing";
        EXPECT_EQ(LaggTill(w, QStringLiteral("TITLE")), 8) << "a column's name in other letter case";
        EXPECT_EQ(LaggTill(w, QStringLiteral("Cost")), 9);
        EXPECT_EQ(LaggTill(w, QStringLiteral("cost")), 9) << "an added row's name";
        EXPECT_EQ(LaggTill(w, QStringLiteral("Dropped")), 10);
        EXPECT_EQ(LaggTill(w, QStringLiteral("  ")), 11) << "blanks are a name";
        EXPECT_TRUE(w.kolumnNamn()->text().isEmpty());
        QTableWidget& lista = *w.hKolumnLista();
        EXPECT_EQ(lista.item(8, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(lista.item(8, 1)->checkState(), Qt::Checked);
        lista.item(9, 0)->setCheckState(Qt::Unchecked);
        lista.item(10, 1)->setCheckState(Qt::Unchecked);
        return Ok(w);
    });
    // One beep for each refused name: the empty one, "TITLE" and "cost".
    EXPECT_EQ(script.beeps(), 3);
    const Dokument& dok = Analysis(*fonster);
    ASSERT_EQ(dok.HKolumnNamn.size(), 10);
    EXPECT_EQ(dok.HKolumnNamn.mid(8), QStringList({ QStringLiteral("Cost"), QStringLiteral("  ") }));
    EXPECT_EQ(dok.HKolumnAktiv.mid(8), QList<bool>({ true, true }));
    EXPECT_EQ(dok.HKolumnRitas.mid(8), QList<bool>({ true, false }));

    // Cancel forgets added rows.
    Preferenser([&](wiHPrefs& w) {
        LaggTill(w, QStringLiteral("Lost"));
        w.AvbrytKnapp()->click();
        return w.result();
    });
    EXPECT_EQ(dok.HKolumnNamn.size(), 10);
}

TEST_F(PrefsTest, FixedColumnsStayActiveAndFlagsBeyondTheBoxesComeThroughUnchanged)
{
    Dokument& dok = Analysis(*fonster);
    // The flags set here and on the next line are not touched during the run, so they stay true
    // only if OK leaves them alone or writes them back as they were.
    dok.OKolumnRitas[4] = true;
    dok.BKolumnRitas[3] = true;
    // The true at index 1 belongs to the hidden box. It would be lost on OK if that box were not
    // filled when the window opens.
    dok.TKolumnRitas = { false, true, false, true, true };
    Preferenser([&](wiHPrefs& w) {
        EXPECT_FALSE(w.hKolumnLista()->item(1, 0)->flags() & Qt::ItemIsUserCheckable);
        EXPECT_TRUE(w.TCheckBox(1)->isChecked()) << "the hidden box is filled too";
        // Row 1 has no tick box in its first column, but its drawn mark can still be cleared. The
        // column therefore stays active and is no longer drawn, whereas row 4 can be made
        // inactive.
        w.hKolumnLista()->item(1, 1)->setCheckState(Qt::Unchecked);
        w.hKolumnLista()->item(4, 0)->setCheckState(Qt::Unchecked);
        w.OCheckBox(3)->setChecked(true);
        return Ok(w);
    });
    EXPECT_EQ(dok.HKolumnAktiv.mid(0, 5), QList<bool>({ true, true, true, true, false }));
    EXPECT_FALSE(dok.HKolumnRitas[1]);
    EXPECT_TRUE(dok.OKolumnRitas[3]);
    EXPECT_TRUE(dok.OKolumnRitas[4]);
    EXPECT_EQ(dok.BKolumnRitas.mid(3), QList<bool>({ true, false }));
    EXPECT_EQ(dok.TKolumnRitas, QList<bool>({ false, true, false, true, true }));
}

// The marks begin as true, false, true, false. Index 1 is ticked while the group is disabled, and
// the switch then goes on and off again, so OK must store true, true, true, false although the
// group is disabled at that moment.
TEST_F(PrefsTest, GroupsFollowTheirSwitchAndKeepTheirMarksWhileDisabled)
{
    SattParam("visaOrsaker", QStringLiteral("False"));
    Analysis(*fonster).OKolumnRitas = { true, false, true, false, false };
    Preferenser([&](wiHPrefs& w) {
        EXPECT_FALSE(w.GroupO()->isEnabled());
        EXPECT_FALSE(w.OCheckBox(0)->isEnabled());
        EXPECT_TRUE(w.OCheckBox(0)->isChecked());
        EXPECT_TRUE(w.GroupA()->isEnabled());
        w.TMasterCheckBox()->setChecked(false);
        EXPECT_FALSE(w.TCheckBox(0)->isEnabled());
        EXPECT_FALSE(w.TCheckBox(2)->isEnabled());
        EXPECT_EQ(w.TCheckBox(1)->parentWidget(), &w) << "the hidden member is not in the group";
        // setChecked works on a disabled box, where a user's click would not. This puts a change
        // into the disabled group that OK has to keep.
        w.OCheckBox(1)->setChecked(true);
        w.OMasterCheckBox()->setChecked(true);
        EXPECT_TRUE(w.OCheckBox(0)->isEnabled());
        w.OMasterCheckBox()->setChecked(false);
        return Ok(w);
    });
    EXPECT_EQ(Analysis(*fonster).OKolumnRitas.mid(0, 4), QList<bool>({ true, true, true, false }));
    EXPECT_FALSE(Param("visaOrsaker").toBoolean());
    EXPECT_FALSE(Param("visaTextrutor").toBoolean());
}

TEST_F(PrefsTest, EvenRowsAreTintedWithTheDocumentsLightTableColour)
{
    SattParam("tabellRandLight", QStringLiteral("&h0000FF00")); // as read back from a file
    Preferenser([&](wiHPrefs& w) {
        LaggTill(w, QStringLiteral("Extra"));
        w.show();
        QTableWidget& lista = *w.hKolumnLista();
        // The colours are read from a picture of the viewport, so the test sees what is painted
        // and not what some property says.
        const QImage bild = lista.viewport()->grab().toImage();
        for (int rad = 0; rad < 9; ++rad) {
            const QRect r = lista.visualItemRect(lista.item(rad, 1));
            if (!lista.viewport()->rect().contains(r))
                break;
            // Taken near the right edge of the cell, away from the tick box at its left.
            const QColor c = bild.pixelColor(r.right() - 3, r.center().y());
            // Rows count from 0, so the first row is tinted. Comparing two bools checks both ways:
            // an odd row in the tint fails just as an even row without it does.
            EXPECT_EQ(c == QColor(0, 0xFF, 0), rad % 2 == 0) << "row " << rad;
        }
        return Ok(w);
    });
}

TEST_F(PrefsTest, AGainedTableColumnIs180WideAndTheOthersKeepTheirWidths)
{
    Oppna(2);
    chpListbox& tabell = *huvudtabellen(*fonster);
    // Eight different widths, none of them 180, so a width that was moved, reset or mistaken for
    // the new one shows in the text compared below.
    tabell.SetColumnWidths(QStringLiteral("90, 150, 160, 170, 175, 185, 195, 205"));
    Preferenser([&](wiHPrefs& w) {
        LaggTill(w, QStringLiteral("Cost"));
        return Ok(w);
    });
    EXPECT_EQ(tabell.columnCount(), 9);
    EXPECT_EQ(tabell.ColumnWidths(), QStringLiteral("90, 150, 160, 170, 175, 185, 195, 205, 180"));

    // Deactivating shrinks the table, never below five columns, and adds no width.
    Preferenser([&](wiHPrefs& w) {
        // Makes six of the nine columns inactive, rows 3 to 8. Three active ones remain, and the
        // table stops at its five.
        for (int rad = 3; rad < 9; ++rad)
            w.hKolumnLista()->item(rad, 0)->setCheckState(Qt::Unchecked);
        return Ok(w);
    });
    EXPECT_EQ(CheckKolumnAntal(Analysis(*fonster)), 3);
    EXPECT_EQ(tabell.columnCount(), 5);
    // Two more active columns fit the five; a third adds one column of 180.
    Preferenser([&](wiHPrefs& w) {
        // Three columns come back, which makes 3 + 3 = 6 active, one more than the five the table
        // has.
        for (int rad = 3; rad < 6; ++rad)
            w.hKolumnLista()->item(rad, 0)->setCheckState(Qt::Checked);
        return Ok(w);
    });
    EXPECT_EQ(tabell.columnCount(), 6);
    EXPECT_TRUE(tabell.ColumnWidths().endsWith(QStringLiteral(", 180")));
}

// Moving the added columns before the standard ones, while the picture shows,
// rebuilds the table too: the export reads headings and cells from it.
TEST_F(PrefsTest, AnotherColumnOrderRebuildsTheTableWhileThePictureShows)
{
    Oppna(2);
    Preferenser([&](wiHPrefs& w) {
        // The setting switched below concerns where added columns stand among the standard ones,
        // so the document needs one added column for the order to differ.
        LaggTill(w, QStringLiteral("Cost"));
        return Ok(w);
    });
    Analysis(*fonster).visaTabell = false;
    Preferenser([&](wiHPrefs& w) {
        // Turns the setting round instead of giving it a fixed value, so the order changes
        // whatever the document starts with.
        w.extraKSistCheckBox()->setChecked(!w.extraKSistCheckBox()->isChecked());
        return Ok(w);
    });
    EXPECT_TRUE(TabellenAktuell(fonster->tablePane()));
}

TEST_F(PrefsTest, CancelStillRefreshesAndRecordsASnapshotThatTheAutosaveFileHolds)
{
    Oppna(50);
    // The first runs place the opened analysis, a row further each time; once it
    // is settled, a run changes nothing.
    const auto avbryt = [](wiHPrefs& w) { return w.result(); };
    const UndoHistorik& historik = Analysis(*fonster).undoStates;
    Preferenser(avbryt);
    // Repeats until the last two snapshots are equal, at most 20 times so that an analysis that
    // never settles cannot hang the test. The reference to the history sees each new snapshot, and
    // the condition needs at least two of them.
    for (int varv = 0; varv < 20 && historik.at(historik.lastIndex()) != historik.at(historik.lastIndex() - 1); ++varv)
        Preferenser(avbryt);
    const qsizetype snapshots = Analysis(*fonster).undoStates.size();
    const qsizetype held = Analysis(*fonster).undoStates.bytesHeld();
    for (int i = 0; i < 50; ++i)
        Preferenser([](wiHPrefs& w) {
            // Escape rejects a QDialog, so these fifty runs are cancelled as a user would cancel
            // them.
            QTest::keyClick(&w, Qt::Key_Escape);
            return w.result();
        });
    // Cancelled runs count too: each adds one snapshot, even when it equals the one before.
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), snapshots + 50);
    EXPECT_TRUE(Analysis(*fonster).andrad);
    EXPECT_TRUE(fonster->MenyPost(QStringLiteral("EditUndo"))->isEnabled());
    QFile autosave(Analysis(*fonster).autosparfil);
    ASSERT_TRUE(autosave.open(QIODevice::ReadOnly));
    EXPECT_EQ(autosave.readAll(), Analysis(*fonster).undoStates.at(Analysis(*fonster).undoStates.lastIndex()));
    // Unchanged snapshots cost the history next to nothing.
    const qsizetype dokument = Analysis(*fonster).undoStates.at(0).size();
    // Fifty snapshots together may add less than a twentieth of one document's size. Whole copies
    // would take about a thousand times that limit, so this fails if the history stops sharing
    // what snapshots have in common.
    EXPECT_LT(Analysis(*fonster).undoStates.bytesHeld() - held, dokument / 20);
}

// The names decide the number of rows: nine names give nine rows, and a row without a drawn flag
// shows an unticked box. OK then writes all three lists from the rows, which brings them to nine
// each.
TEST_F(PrefsTest, ColumnListsOutOfStepAreEvenedOnOkWithTheMessage)
{
    Dokument& dok = Analysis(*fonster);
    dok.HKolumnNamn.append(QStringLiteral("Extra")); // nine names, eight flags
    dok.HKolumnRitas.removeLast(); // seven drawn flags
    Preferenser([&](wiHPrefs& w) {
        EXPECT_EQ(w.hKolumnLista()->rowCount(), 9);
        EXPECT_EQ(w.hKolumnLista()->item(8, 1)->checkState(), Qt::Unchecked);
        return Ok(w);
    });
    EXPECT_EQ(script.messages(), QStringList({ QStringLiteral("Kolumnmystik!") }));
    EXPECT_EQ(dok.HKolumnNamn.size(), 9);
    EXPECT_EQ(dok.HKolumnAktiv.size(), 9);
    EXPECT_EQ(dok.HKolumnRitas.size(), 9);
    EXPECT_EQ(dok.HKolumnNamn[8], QStringLiteral("Extra"));
}

TEST_F(PrefsTest, TheWindowIsFixed)
{
    Preferenser([&](wiHPrefs& w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("wiHPrefs"));
        EXPECT_EQ(w.size(), QSize(704, 578));
        EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(w.ACheckBox(4)->property("index").toInt(), 4);
        EXPECT_EQ(w.ACheckBox(4)->objectName(), QStringLiteral("ACheckBox"));
        // A box's position counts from its group's corner, so the two corners are added to get the
        // place in the window.
        EXPECT_EQ(w.ACheckBox(4)->geometry().topLeft() + w.GroupA()->geometry().topLeft(), QPoint(315, 211));
        EXPECT_TRUE(w.GroupA()->title().isEmpty());
        // isVisibleTo tells whether the box would show once the window does. isVisible would be
        // false for every box in a window not yet on screen and prove nothing.
        EXPECT_FALSE(w.TCheckBox(1)->isVisibleTo(&w));
        EXPECT_EQ(w.OCheckBox(3)->text(), QStringLiteral("Faktor"));
        EXPECT_TRUE(w.OMasterCheckBox()->font().bold());
        return Ok(w);
    });
}

// At the window's fixed size, with the column list scrolling: no caption or
// heading is cut, and the selection marks a fixed column's row from its left edge.
TEST_F(PrefsTest, EveryCaptionShowsWholeAndASelectedRowIsMarkedAcross)
{
    Preferenser([&](wiHPrefs& w) {
        // Six more rows make fourteen, more than the list has room for. The scroll bar this brings
        // narrows the viewport, which is the tightest case for the headings.
        for (int i = 0; i < 6; ++i)
            LaggTill(w, QStringLiteral("Added %1").arg(i));
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTableWidget& lista = *w.hKolumnLista();
        EXPECT_TRUE(lista.verticalScrollBar()->isVisible());
        const QHeaderView& rubriker = *lista.horizontalHeader();
        for (int k = 0; k < 2; ++k)
            EXPECT_GE(rubriker.sectionSize(k), rubriker.sectionSizeHint(k)) << "heading " << k;
        // Headings wider than the viewport would make the list scroll sideways as well.
        EXPECT_LE(rubriker.length(), lista.viewport()->width());
        for (const QCheckBox* ruta : w.findChildren<QCheckBox*>()) {
            // The hidden box is passed over, since nobody sees whether its caption fits.
            if (ruta->isVisible()) {
                EXPECT_LE(ruta->sizeHint().width(), ruta->width()) << ruta->text().toStdString();
            }
        }
        for (const QLabel* etikett : w.findChildren<QLabel*>())
            EXPECT_LE(etikett->sizeHint().width(), etikett->width()) << etikett->text().toStdString();

        lista.scrollToTop(); // the last added row is in sight
        lista.selectRow(0);
        const QRect rad = lista.visualItemRect(lista.item(0, 0));
        const QImage bild = lista.viewport()->grab().toImage();
        const QColor markering = lista.palette().color(QPalette::Active, QPalette::Highlight);
        const QColor vanster = bild.pixelColor(rad.left() + 2, rad.center().y());
        // Equal colours two pixels in from either edge show that the marking covers the whole
        // cell, including the place where other rows have their tick box.
        EXPECT_EQ(vanster, bild.pixelColor(rad.right() - 2, rad.center().y()));
        // The style may shade its marking a little.
        EXPECT_LT(std::abs(vanster.red() - markering.red()) + std::abs(vanster.green() - markering.green())
                + std::abs(vanster.blue() - markering.blue()),
            12);
        return Ok(w);
    });
}

// The list shows eight rows: each added one beyond them comes into sight whole.
TEST_F(PrefsTest, AddColumnScrollsTheListToTheNewRow)
{
    Preferenser([&](wiHPrefs& w) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTableWidget& lista = *w.hKolumnLista();
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            // The count is one more than the new row's index: the first added column gives 9 and
            // stands in row 8.
            const int rader = LaggTill(w, QStringLiteral("Added %1").arg(i));
            const QRect ny = lista.visualItemRect(lista.item(rader - 1, 0));
            EXPECT_TRUE(lista.viewport()->rect().contains(ny)) << ny.top() << " in " << lista.viewport()->height();
        }
        EXPECT_GT(lista.verticalScrollBar()->value(), 0);
        return Ok(w);
    });
}

// Return in the name field adds the typed column as Add Column does, and keeps
// the window open; with the field empty it presses OK.
TEST_F(PrefsTest, ReturnInTheNameFieldAddsTheColumnAndWithoutANamePressesOk)
{
    Preferenser([&](wiHPrefs& w) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QLineEdit& namn = *w.kolumnNamn();
        namn.setFocus();
        // A size typed but not yet stored. Finding 4 in the document at the end proves that the
        // last Return pressed OK and did not merely close the window.
        w.linesizeField()->setText(QStringLiteral("4"));
        QTest::keyClicks(&namn, QStringLiteral("Cost"));
        QTest::keyClick(&namn, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible()) << "Return closed the window";
        EXPECT_EQ(w.hKolumnLista()->rowCount(), 9);
        const QTableWidgetItem* tillagd = w.hKolumnLista()->item(8, 0);
        // Guards against a null item, so a column that was not added fails the check and does not
        // crash the test.
        EXPECT_EQ(tillagd ? tillagd->text() : QString(), QStringLiteral("Cost"));
        EXPECT_TRUE(namn.text().isEmpty());

        // A name the list has already is refused with a beep, and the window stays.
        QTest::keyClicks(&namn, QStringLiteral("cost"));
        // Key_Enter is the key on the number pad, which has to act as Return does.
        QTest::keyClick(&namn, Qt::Key_Enter);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(script.beeps(), 1);
        EXPECT_EQ(w.hKolumnLista()->rowCount(), 9);

        namn.clear();
        QTest::keyClick(&namn, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        return w.result();
    });
    EXPECT_EQ(Analysis(*fonster).HKolumnNamn.value(8), QStringLiteral("Cost"));
    EXPECT_DOUBLE_EQ(Param("huvudLinjeStorlek").toDouble(), 4);
}
