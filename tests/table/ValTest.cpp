// The table's selection and the selected element, kept in step both ways.
#include "AnalysisSetup.h"
#include "TabellFixtur.h"
#include "editing/Handelselista.h"
#include "model/Avvikelse.h"
#include "model/Orsak.h"

#include <QSignalSpy>
#include <functional>

// Walks down all the rows so that each step has both an element to mark and a previous one to
// unmark; only the first step has no previous one.
TEST_F(TabellTest, EachRowSelectsItsOwnElementMarkedWithItsKindsHeadings)
{
    chpListbox& tabell = Tabell();
    // Two events of 10 rows each. Row 20, asked for at the end, is therefore the first one past
    // the table and has no element, just like row -1.
    ASSERT_EQ(tabell.rowCount(), 20);
    std::shared_ptr<QORSObjekt> forra;
    for (int i = 0; i < tabell.rowCount(); ++i) {
        tabell.SetListIndex(i);
        const auto vald = Analysis(*fonster).valtElement;
        ASSERT_TRUE(vald) << i;
        EXPECT_EQ(vald, GetDetta(fonster->tablePane(), i));
        // The row shows the element it stands for, whatever ids repeat.
        EXPECT_EQ(tabell.Cell(i, 0).trimmed(), vald->GetTranslatedIDNR());
        EXPECT_TRUE(vald->markeratElement);
        if (forra) {
            EXPECT_FALSE(forra->markeratElement);
        }
        // The headings belong to the kind of the selected element, so they are compared anew for
        // each row, in every column.
        const QString bokstav = SortBokstav(*vald);
        for (int c = 0; c < tabell.columnCount(); ++c)
            EXPECT_EQ(tabell.Heading(c), KolumnRubrik(Analysis(*fonster), bokstav, c)) << i << " " << c;
        forra = vald;
    }
    // No row: nothing selected, nothing marked, the headings stay the cause's.
    tabell.SetListIndex(-1);
    EXPECT_FALSE(Analysis(*fonster).valtElement);
    EXPECT_FALSE(forra->markeratElement);
    EXPECT_EQ(tabell.Heading(3), "Factor");
    EXPECT_FALSE(GetDetta(fonster->tablePane(), -1));
    EXPECT_FALSE(GetDetta(fonster->tablePane(), 20));
}

// The element is set directly in the analysis, without the table knowing, and SetTabellSelection
// then has to find its row. The second cause under the first cause of event 1 gives the id
// E1-C1.2, indented by three spaces in the cell.
TEST_F(TabellTest, AFillAndThePictureSelectTheRowOfTheSelectedElement)
{
    chpListbox& tabell = Tabell();
    const auto orsak = Forsta()->Orsaker[0]->Orsaker[1];
    Analysis(*fonster).valtElement = orsak;
    SetTabellSelection(fonster->tablePane());
    const int rad = tabell.ListIndex();
    EXPECT_EQ(tabell.Cell(rad, 0), "   E1-C1.2");
    EXPECT_TRUE(orsak->markeratElement);

    FyllTabellen(fonster->tablePane());
    EXPECT_EQ(tabell.ListIndex(), rad);
    EXPECT_EQ(Analysis(*fonster).valtElement, orsak);
    EXPECT_EQ(tabell.Heading(3), "Factor");

    // An element that no row shows stays selected; the table shows no selection.
    const auto lost = Handelse::Create("elsewhere");
    Analysis(*fonster).valtElement = lost;
    SetTabellSelection(fonster->tablePane());
    // SetTabellSelection leaves the old row selected when it finds none for the element; it takes
    // a fill to clear it.
    EXPECT_EQ(tabell.ListIndex(), rad);
    FyllTabellen(fonster->tablePane());
    EXPECT_EQ(tabell.ListIndex(), -1);
    EXPECT_EQ(Analysis(*fonster).valtElement, lost);

    Analysis(*fonster).valtElement = nullptr;
    tabell.SetListIndex(2);
    // Now the control is on row 2 while the analysis has no element. The fill goes by the element
    // and drops the row.
    Analysis(*fonster).valtElement = nullptr;
    FyllTabellen(fonster->tablePane());
    EXPECT_EQ(tabell.ListIndex(), -1);
    EXPECT_FALSE(Analysis(*fonster).valtElement);
}

// The cases run in order on the same analysis, each starting from the state the one before left.
TEST_F(TabellTest, AFillReportsTheSelectionOnceAndOnlyWhenThereIsOneToReport)
{
    chpListbox& tabell = Tabell();
    QSignalSpy andringar(&tabell, &chpListbox::Change);
    const auto avvikelse = Forsta()->Avvikelsen;
    tabell.SetListIndex(Rad(avvikelse));
    ASSERT_EQ(andringar.count(), 1);
    // The picture has since picked the second box; a refill is no new choice of row.
    avvikelse->andraRutanMarkerad = true;

    struct Fall {
        const char* vad;
        std::function<void()> fore;
        int rapporter;
    };
    // Held here because Forsta() gives the other event once the two have changed places.
    const auto agare = Forsta();
    // Moving the second event to the front pushes the deviation 10 rows down. Removing it takes
    // the selection from a row to -1, which is still reported once; the last fill goes from -1 to
    // -1 and reports nothing.
    const Fall fall[] = {
        { "the same row again", [] {}, 1 },
        { "the element's row moved", [&] { Analysis(*fonster).Handelserna.move(1, 0); }, 1 },
        { "the element is gone", [&] { agare->Avvikelsen.reset(); }, 1 },
        { "nothing selected before or after", [] {}, 0 },
    };
    for (const Fall& c : fall) {
        SCOPED_TRACE(c.vad);
        c.fore();
        RenumberAll(Analysis(*fonster));
        // Emptied after the change and the renumbering, so that only what the fill reports is
        // counted.
        andringar.clear();
        FyllTabellen(fonster->tablePane());
        EXPECT_EQ(andringar.count(), c.rapporter);
        EXPECT_EQ(Analysis(*fonster).valtElement, avvikelse) << "the fill keeps the selected element";
        EXPECT_EQ(tabell.ListIndex(), Rad(avvikelse));
        EXPECT_TRUE(avvikelse->andraRutanMarkerad) << "only choosing its row means the first box";
    }
    // Back in a row, the element is selected, marked and shown with its kind's headings.
    Analysis(*fonster).Handelserna.move(0, 1);
    agare->Avvikelsen = avvikelse;
    fonster->document().change(AnalysisDocument::Renumber, {});
    andringar.clear();
    FyllTabellen(fonster->tablePane());
    EXPECT_EQ(andringar.count(), 1);
    EXPECT_EQ(GetDetta(fonster->tablePane(), tabell.ListIndex()), avvikelse);
    EXPECT_TRUE(avvikelse->markeratElement);
    EXPECT_EQ(tabell.Heading(3), "Expected outcome");
}

// The positions form a ring of four: -1, 0, 1, 2 and back to -1. Next from row 2 thus gives no
// selection, and previous from no selection gives row 2.
TEST_F(TabellTest, NextAndPreviousCycleThroughNoSelectionAtEitherEnd)
{
    // Three rows: one event with one text box and one cause.
    Analysis(*fonster).Handelserna.resize(1);
    const auto handelse = Forsta();
    handelse->Fritexter.resize(1);
    handelse->Avvikelsen.reset();
    handelse->Barriaren.reset();
    handelse->Orsaker = { Orsak::Create("only") };
    fonster->document().change(AnalysisDocument::Renumber, {});
    FyllTabellen(fonster->tablePane());
    chpListbox& tabell = Tabell();
    ASSERT_EQ(tabell.rowCount(), 3);
    struct Steg {
        int fore, nasta, foregaende;
    };
    for (const Steg s : { Steg { -1, 0, 2 }, Steg { 0, 1, -1 }, Steg { 1, 2, 0 }, Steg { 2, -1, 1 } }) {
        tabell.SetListIndex(s.fore);
        NastaElement(fonster->tablePane());
        EXPECT_EQ(tabell.ListIndex(), s.nasta) << s.fore;
        EXPECT_EQ(Analysis(*fonster).valtElement, GetDetta(fonster->tablePane(), s.nasta));
        // Set again because NastaElement has just moved the selection.
        tabell.SetListIndex(s.fore);
        ForegaendeElement(fonster->tablePane());
        EXPECT_EQ(tabell.ListIndex(), s.foregaende) << s.fore;
    }
    // An empty table stays without a selection.
    Analysis(*fonster).Handelserna.clear();
    FyllTabellen(fonster->tablePane());
    // With no rows the ring holds only -1, so neither direction may step to a row 0.
    NastaElement(fonster->tablePane());
    ForegaendeElement(fonster->tablePane());
    EXPECT_EQ(tabell.ListIndex(), -1);
}

// The pointer from Forsta() is gone when its statement ends, so removing the event from the list
// must destroy it at once; any row that owned it would keep it alive. No fill follows, so row 0
// still stands there and GetDetta has to give null for it.
TEST_F(TabellTest, ARemovedElementIsNotKeptAliveByItsRow)
{
    const std::weak_ptr<Handelse> borta = Forsta();
    Analysis(*fonster).Handelserna.removeFirst();
    EXPECT_TRUE(borta.expired());
    EXPECT_FALSE(GetDetta(fonster->tablePane(), 0));
}
