// The rows the analysis gives, and the writing of an edited cell back.
#include "table/Rader.h"

#include "editing/Handelselista.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <gtest/gtest.h>

namespace
{
// Leaves the cause unattached; the caller places it with AddOrsak before the numbering runs.
std::shared_ptr<Orsak> NyOrsak(const QString& namn, const QString& faktor)
{
    auto orsak = Orsak::Create(namn);
    orsak->faktor = faktor;
    return orsak;
}

// Two events: the first bare with a barrier of a broken type code, the second
// with every kind of part.
struct Analys {
    Dokument dok;
    // The parts are kept as members so that tests can compare a row's element with them by pointer
    // and change them between fills.
    std::shared_ptr<Handelse> e1, e2;
    std::shared_ptr<Fritext> t1, t2;
    std::shared_ptr<Avvikelse> avvikelse;
    std::shared_ptr<Barriar> b1, b2;
    std::shared_ptr<Orsak> c1, c11, c12, c121, c2;

    // The defaults come first because DefineKolumner takes its names from HKolumnNamn. RenumberAll
    // comes last, when the whole tree is attached, because the numbers follow each part's place in
    // it.
    Analys()
    {
        FillDocumentDefaults(dok);
        e1 = Handelse::Create("First");
        e1->DefineKolumner(dok.HKolumnNamn);
        b1 = Barriar::Create("Fence", e1);
        // The known codes are 0 to 2, so 7 makes the type cell read "Error: Barrier Type".
        b1->typ = 7;
        e1->Barriaren = b1;
        e2 = Handelse::Create("Second");
        e2->beskrivning = "Line one\nline two";
        e2->DefineKolumner(dok.HKolumnNamn);
        e2->Kolumner.setValue("What happened?", "A leak");
        e2->Kolumner.setValue("Who was involved?", "Operator");
        e2->Kolumner.setValue("Reference", "R-12");
        // Takes the key out altogether, so the fill meets a column that the event has no entry
        // for.
        e2->Kolumner.remove("When did it happen?");
        t1 = Fritext::Create("note one");
        t1->namn = "Note";
        e2->AddFritext(t1);
        t2 = Fritext::Create("untitled note");
        e2->AddFritext(t2);
        avvikelse = Avvikelse::Create("", e2);
        // The plain fields hold the real outcome and those ending in 2 the expected one. The table
        // shows the expected trio first, so namn2 lands in column 1 and namn in column 4.
        avvikelse->namn = "Real title";
        avvikelse->beskrivning = "Real text";
        avvikelse->verkligtUtfall = "Real";
        avvikelse->namn2 = "Expected title";
        avvikelse->beskrivning2 = "Expected text";
        avvikelse->forvantatUtfall = "Expected";
        e2->Avvikelsen = avvikelse;
        b2 = Barriar::Create("Gate", e2);
        b2->typ = 2;
        e2->Barriaren = b2;
        // A tab and the separator text in a title stay inside their cell.
        c1 = NyOrsak("Tab\there", "Human");
        c11 = NyOrsak("Sub one", "Technical");
        c12 = NyOrsak("Sub Chr(29) two", "");
        c121 = NyOrsak("Deep", "Org");
        c2 = NyOrsak("Second cause", "Human");
        // Gives a third level: c121 is the first child of the second child of c1, hence
        // "E2-C1.2.1".
        c12->AddOrsak(c121);
        c1->AddOrsak(c11);
        c1->AddOrsak(c12);
        e2->AddOrsak(c1);
        e2->AddOrsak(c2);
        dok.Handelserna = { e1, e2 };
        RenumberAll(dok);
    }
};
} // namespace

TEST(Rader, EveryElementGivesOneRowWithItsCellsInTableOrder)
{
    Analys a;
    const QList<TabellRad> rader = TabellRaderna(a.dok);
    // An event is followed by its texts, deviation, barrier and causes, and a cause's subcauses
    // come before its next sibling. Parts of an event get the same three-blank indent at every
    // depth. Rows are not padded: a text has three cells, a barrier four.
    const QList<std::pair<std::shared_ptr<QORSObjekt>, QStringList>> vantat = {
        { a.e1, { "E1", "First", "", "", "", "", "", "" } },
        { a.b1, { "   E1-B", "Fence", "", "Error: Barrier Type" } },
        // The inactive-free default columns; a missing value is an empty cell.
        { a.e2, { "E2", "Second", "Line one\nline two", "A leak", "Operator", "", "", "R-12" } },
        { a.t1, { "   E2-T1", "Note", "note one" } },
        { a.t2, { "   E2-T2", "", "untitled note" } },
        // Each cell under its heading: the expected outcome's box first, then the real one's.
        { a.avvikelse,
            { "   E2-D", "Expected title", "Expected text", "Expected", "Real title", "Real text", "Real" } },
        { a.b2, { "   E2-B", "Gate", "", "Lacking/Potential" } },
        { a.c1, { "   E2-C1", "Tab\there", "", "Human" } },
        { a.c11, { "   E2-C1.1", "Sub one", "", "Technical" } },
        { a.c12, { "   E2-C1.2", "Sub Chr(29) two", "", "" } },
        { a.c121, { "   E2-C1.2.1", "Deep", "", "Org" } },
        { a.c2, { "   E2-C2", "Second cause", "", "Human" } },
    };
    // Stops the test here on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(rader.size(), vantat.size());
    for (int i = 0; i < rader.size(); ++i) {
        EXPECT_EQ(rader[i].element.lock(), vantat[i].first) << i;
        EXPECT_EQ(rader[i].celler, vantat[i].second) << i;
    }
}

TEST(Rader, EventValuesFollowTheActiveColumnsWithoutGaps)
{
    Analys a;
    a.dok.HKolumnAktiv[4] = false; // "Who was involved?"
    a.dok.HKolumnNamn.append("Added");
    a.dok.HKolumnAktiv.append(true);
    a.e2->Kolumner.setValue("Added", "extra");
    a.dok.DokumentParametrar.setValue("extraKolumnerSist", false);
    // Row 2 is the second event, after the first event and its barrier. Eight default cells, less
    // the hidden "Who was involved?" and plus "Added", make eight again; the values after the
    // hidden one move up, so no empty cell stands in its place.
    EXPECT_EQ(TabellRaderna(a.dok)[2].celler,
        QStringList({ "E2", "Second", "Line one\nline two", "extra", "A leak", "", "", "R-12" }));
    a.dok.DokumentParametrar.setValue("extraKolumnerSist", true);
    EXPECT_EQ(TabellRaderna(a.dok)[2].celler.last(), "extra");
    // The hidden column's value stays in the event.
    EXPECT_EQ(a.e2->Kolumner.value("Who was involved?").toText(), "Operator");
}

TEST(Rader, AnEditedCellGoesIntoTheFieldItsColumnShows)
{
    Analys a;
    // After each write the fill shows the text in the column it was typed in.
    const QList<std::pair<std::shared_ptr<QORSObjekt>, int>> fall = {
        { a.e2, 1 },
        { a.e2, 2 },
        { a.e2, 3 },
        { a.e2, 7 },
        { a.avvikelse, 1 },
        { a.avvikelse, 2 },
        { a.avvikelse, 3 },
        { a.avvikelse, 4 },
        { a.avvikelse, 5 },
        { a.avvikelse, 6 },
        { a.c12, 1 },
        { a.c12, 2 },
        { a.c12, 3 },
        { a.t2, 1 },
        { a.t2, 2 },
        { a.b2, 1 },
        { a.b2, 2 },
    };
    // These event headings are passed for every kind. A cause's column 3 goes in with "What
    // happened?" and must still reach its factor, so for causes the column number decides, while
    // an event's added values are stored by heading.
    const QStringList rubriker = { "IDNR", "Title", "Description", "What happened?", "", "", "", "Reference" };
    for (const auto& [element, kolumn] : fall) {
        // The blanks at both ends and the line break must come back unchanged, so a write that
        // trims or normalises the text fails here.
        const QString text = QStringLiteral("  typed %1\r\n ").arg(kolumn);
        SkrivCell(*element, kolumn, rubriker[kolumn], text);
        // Without this flag, an element that had dropped out of the rows would pass with nothing
        // compared.
        bool funnen = false;
        // The rows are built anew after each write, so the comparison reads what the model holds.
        for (const TabellRad& rad : TabellRaderna(a.dok))
            if (rad.element.lock() == element) {
                EXPECT_EQ(rad.celler.value(kolumn), text) << element->IDNRStr.toStdString() << " " << kolumn;
                funnen = true;
            }
        EXPECT_TRUE(funnen);
    }
    // A column past a kind's fields writes nothing, or its last field.
    a.t1->namn = "keep";
    // A text's fields are columns 1 and 2. Column 3 lies past them and column 0 is the number, so
    // both writes must leave the title and description alone.
    SkrivCell(*a.t1, 3, " ", "lost");
    SkrivCell(*a.t1, 0, "IDNR", "lost");
    EXPECT_EQ(a.t1->namn, "keep");
    EXPECT_EQ(a.t1->beskrivning, "note one");
    // Causes and deviations take the other course: column 4 of a cause falls to its factor in
    // column 3, and column 7 of a deviation to the real outcome in column 6.
    SkrivCell(*a.c1, 4, " ", "via four");
    EXPECT_EQ(a.c1->faktor, "via four");
    SkrivCell(*a.avvikelse, 7, " ", "real again");
    EXPECT_EQ(a.avvikelse->verkligtUtfall, "real again");
}

TEST(Rader, ABarrierTypeIsReadFromItsText)
{
    Analys a;
    // A digit counts from one, so "3" gives code 2. The order matters: "nonsense" follows a case
    // that left 2, so the expected 1 shows that unknown text sets Broken and does not keep the old
    // type.
    const QList<std::pair<QString, qint64>> fall = { { "Functional", 0 }, { "Lacking/Potential", 2 }, { "brusten", 1 },
        { "3", 2 }, { "nonsense", 1 }, { "Broken", 1 } };
    for (const auto& [text, typ] : fall) {
        SkrivCell(*a.b2, 3, "Type", text);
        EXPECT_EQ(a.b2->typ, typ) << text.toStdString();
    }
    // An unknown code, ended unchanged, becomes Broken.
    a.b1->typ = 7;
    // This is the very text the cell shows for code 7. It names no type, so merely opening and
    // ending the edit changes the stored code from 7 to 1.
    SkrivCell(*a.b1, 3, "Type", "Error: Barrier Type");
    EXPECT_EQ(a.b1->typ, 1);
}
