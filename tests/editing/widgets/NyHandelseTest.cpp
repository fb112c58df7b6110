/*
 * Runs New Event, and Edit Part on an event, with scripted answers for the dialogs. The event
 * dialog comes first and is filled in before the placement dialog asks where the event goes, so
 * what it shows depends on the selection and not on the final place. After an accepted run the
 * tests look at the event's number, its neighbours and the document's column settings; after a
 * cancelled one they expect the document's text to be unchanged.
 */
#include "KommandoFixtur.h"
#include "dialogs/EditHandelseFonster.h"
#include "dialogs/Kontrolltabell.h"
#include "dialogs/SetEventPlaceFonster.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

// The event dialog: checks what it shows, types a title and a column value, then OK or Cancel.
std::function<int(QDialog&)> Handelsedialog(bool ok, const QString& id, std::shared_ptr<Handelse> foregaende)
{
    // Captures by value, since the returned function runs after this call has ended. The checks
    // are EXPECTs, which let the function go on and close the dialog even when one fails. A null
    // foregaende means that the event has no predecessor.
    return [=](QDialog& dialog) {
        auto& fonster = static_cast<EditHandelseFonster&>(dialog);
        EXPECT_TRUE(fonster.windowTitle().endsWith(id)) << fonster.windowTitle().toStdString();
        EXPECT_EQ(fonster.dennaHandelse->parent.lock(), foregaende);
        Kontroll<QLineEdit>(fonster, QStringLiteral("namnField"))->setText(QStringLiteral("Larmet går"));
        fonster.kolumnDataField->setPlainText(QStringLiteral("skrivet"));
        (ok ? fonster.OKButton : fonster.PushButton2)->click();
        return fonster.result();
    };
}

TEST_F(KommandoTest, NewEventInAnEmptyAnalysis)
{
    Byt(0);
    // The placement dialog is shown even when there is nothing to place around, with First and
    // Last on offer. Either would make the event number 1.
    script.dialogs = { Handelsedialog(true, "E1", nullptr), Placering(0, 2, 1) };
    fonster->MenyPost(QStringLiteral("ElementNyHandelse"))->trigger();
    EXPECT_EQ(Dialoger(), QStringList({ "EditHandelseFonster", "SetEventPlaceFonster" }));
    ASSERT_EQ(dok().Handelserna.size(), 1);
    const auto handelse = H(1);
    EXPECT_EQ(handelse->namn, "Larmet går");
    EXPECT_EQ(handelse->IDNRStr, "H1");
    EXPECT_FALSE(handelse->parent.lock());
    // The new event ends up selected and marked, whereas a paste leaves nothing selected.
    EXPECT_EQ(dok().valtElement, handelse);
    EXPECT_TRUE(handelse->markeratElement);
    EXPECT_EQ(NyaSteg(), 1);
    ExpectUppdaterat(*fonster);
}

TEST_F(KommandoTest, NewEventGoesWhereThePlacementDialogSaysAroundTheSelectedEvent)
{
    struct Fall {
        int rad;
        int nummer; // of the new event
        int gamlaH3Blir; // the number of the event that was H3
    };
    // Rows 0 to 3 are First, Last, Before and After, tried on five events with H3 selected. Last
    // makes the new event number 6 and leaves H3 as 3; Before makes it number 3 and pushes H3 to
    // 4.
    for (const Fall f : { Fall { 0, 1, 4 }, Fall { 1, 6, 3 }, Fall { 2, 3, 4 }, Fall { 3, 4, 3 } }) {
        SCOPED_TRACE(f.rad);
        Byt(5);
        const auto h3 = H(3);
        Valj(h3);
        // The event dialog says E4 with H3 as predecessor in all four cases, because the place is
        // chosen after it closes.
        script.dialogs = { Handelsedialog(true, "E4", h3), Placering(f.rad, 4, 3) };
        mNyHandelse(*fonster);
        ASSERT_EQ(dok().Handelserna.size(), 6);
        EXPECT_EQ(H(f.nummer)->namn, "Larmet går");
        EXPECT_EQ(H(f.gamlaH3Blir), h3);
        EXPECT_EQ(dok().valtElement, H(f.nummer));
        EXPECT_FALSE(h3->markeratElement);
        EXPECT_EQ(NyaSteg(), 1);
        ExpectUppdaterat(*fonster);
    }
}

TEST_F(KommandoTest, NewEventCancelledLeavesEverythingAsItWas)
{
    Valj(H(2));
    const QByteArray fore = DokToXMLText(dok());
    // The dialog is cancelled after a title and a value have been typed, so the comparison below
    // shows that none of it reaches the document. No placement dialog may follow.
    script.dialogs = { Handelsedialog(false, "E3", H(2)) };
    mNyHandelse(*fonster);
    EXPECT_EQ(Dialoger(), QStringList({ "EditHandelseFonster" }));
    EXPECT_EQ(DokToXMLText(dok()), fore);
    EXPECT_EQ(dok().valtElement, H(2));
    EXPECT_TRUE(H(2)->markeratElement);
    EXPECT_EQ(NyaSteg(), 0);
    EXPECT_FALSE(dok().andrad);
}

TEST_F(KommandoTest, ANewEventTakesTheDocumentsColumnsFlagsAndAlignment)
{
    dok().HKolumnNamn << QStringLiteral("Väder") << QStringLiteral("Skift");
    dok().HKolumnAktiv << true << true;
    // An irregular pattern, so flags that are left at one value or copied from the wrong position
    // would show up in the comparison.
    dok().HKolumnRitas = { true, false, true, true, false, false, true, false, true, false };
    dok().DokumentParametrar.setValue(QStringLiteral("toppJusteradeH"), QStringLiteral("False"));
    // The event dialog is left untouched, so the two new columns must be there with empty values.
    script.dialogs = { TryckOK, Placering(1, 2, 1) };
    mNyHandelse(*fonster);
    const auto handelse = H(4);
    ASSERT_EQ(handelse->Kolumner.keys(), dok().HKolumnNamn.mid(3));
    for (int i = 0; i < handelse->Kolumner.count(); ++i)
        EXPECT_EQ(handelse->Kolumner.valueAt(i).toText(), "");
    EXPECT_EQ(handelse->dennaKolumnRitas, dok().HKolumnRitas);
    EXPECT_FALSE(handelse->toppjustering);
    // Centred on the event before it, as the placement pass puts an event that is not top-aligned.
    EXPECT_NEAR(handelse->Ypos + handelse->h / 2.0, H(3)->Ypos + H(3)->h / 2.0, 1.0);
}

TEST_F(KommandoTest, EditPartOnAnEventOpensTheEventDialog)
{
    Valj(H(2));
    // An existing event shows its own number and its real predecessor, and as it stays where it
    // is, one dialog is enough.
    script.dialogs = { Handelsedialog(true, "E2", H(1)) };
    fonster->MenyPost(QStringLiteral("ElementRedigeraElement"))->trigger();
    EXPECT_EQ(Dialoger(), QStringList({ "EditHandelseFonster" }));
    EXPECT_EQ(H(2)->namn, "Larmet går");
    EXPECT_EQ(NyaSteg(), 1);
    ExpectUppdaterat(*fonster);
}

} // namespace
