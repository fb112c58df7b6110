/*
 * Runs the commands that add a deviation, barrier, cause or text box to the selected element and
 * checks what they leave behind. The tests select with Valj, queue dialog answers in
 * script.dialogs, run the command directly or through its menu entry, and then read the selection,
 * ids, shown messages and step count. A dialog with no queued answer ends as cancelled, so the
 * cases that expect no change queue nothing. The step count runs on through a test, so later
 * expectations include the steps of earlier commands.
 */
#include "KommandoFixtur.h"
#include "docwindow/HandelseToolbar.h"
#include "platform/Numbers.h"
#include "text/DynStrings.h"

#include <QAction>
#include <QMenu>

namespace
{

using Kommando = void (*)(DocumentView&);

TEST_F(KommandoTest, NewPartsRefuseAWrongSelectionWithABeepAndTheirMessage)
{
    struct Fall {
        Kommando kommando;
        const char* meddelande;
        QList<ElementKind> tar;
    };
    const QList<Fall> fall = {
        { mNyAvvikelse, "First select the Event this Deviation should link to.", { ElementKind::Handelse } },
        { mNyBarrier, "First select the Event this Barrier should link to.", { ElementKind::Handelse } },
        { mNyOrsak, "First select the Event or Cause this Cause should link to.",
            { ElementKind::Handelse, ElementKind::Orsak } },
        { mNyText, "First select the Event this Text Box should link to.", { ElementKind::Handelse } },
    };
    // Nothing selected, then one element of each kind. The kinds a command accepts are skipped
    // below, so of these six the new cause command is tried with four and the others with five.
    const QList<std::shared_ptr<QORSObjekt>> val
        = { nullptr, H(1), H(1)->Avvikelsen, H(1)->Barriaren, H(1)->Orsaker[0], H(1)->Fritexter[0] };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.meddelande);
        for (const auto& valt : val) {
            if (valt && f.tar.contains(valt->kind()))
                continue;
            Valj(valt);
            // What was shown piles up between runs. Without clearing, the exact count of two, a
            // beep and then the message, would fail from the second refusal on.
            script.clearShown();
            f.kommando(*fonster);
            ASSERT_EQ(script.shown.size(), 2);
            EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::Beep);
            EXPECT_EQ(script.messages(), QStringList({ f.meddelande }));
            EXPECT_EQ(dok().valtElement, valt);
        }
    }
    // New Event asks for an event or nothing, without a beep.
    Valj(H(1)->Fritexter[0]);
    script.clearShown();
    mNyHandelse(*fonster);
    EXPECT_EQ(script.messages(), QStringList({ "Please select an Event or deselect everything to add a new Event." }));
    EXPECT_EQ(script.beeps(), 0);
    EXPECT_EQ(NyaSteg(), 0);
}

TEST_F(KommandoTest, NewDeviationOnAnEventWithoutOne)
{
    dok().Handelserna.append(Handelse::Create(QStringLiteral("Naken")));
    // The event was appended directly to the list, not by a command, so it gets its number here.
    // The ids E4-D and H4-A expected below build on that number.
    fonster->document().change(AnalysisDocument::Renumber, {});
    const auto h4 = H(4);
    Valj(h4);
    script.dialogs = { Svar(true) };
    fonster->MenyPost(QStringLiteral("ElementNyAvvikelse"))->trigger();
    EXPECT_EQ(Dialoger(), QStringList({ "EditAvvikelseFonster" }));
    // The dialog shows a provisional id. The final one, H4-A, is there once the dialog was
    // accepted and the deviation attached.
    EXPECT_TRUE(script.shown[0].text.contains("E4-D"));
    ASSERT_TRUE(h4->HarAvvikelse());
    const auto avvikelse = h4->Avvikelsen;
    EXPECT_EQ(avvikelse->IDNRStr, "H4-A");
    EXPECT_EQ(avvikelse->namn, "Real outcome");
    EXPECT_EQ(avvikelse->namn2, "Expected outcome");
    EXPECT_EQ(avvikelse->parent.lock(), h4);
    EXPECT_EQ(avvikelse->dennaKolumnRitas, dok().AKolumnRitas);
    EXPECT_EQ(dok().valtElement, avvikelse);
    EXPECT_TRUE(avvikelse->markeratElement);
    EXPECT_FALSE(h4->markeratElement);
    // Y grows downwards, so this puts the deviation below the event's bottom edge.
    EXPECT_GT(avvikelse->Ypos, h4->Ypos + h4->h);
    EXPECT_EQ(NyaSteg(), 1);
    ExpectUppdaterat(*fonster);
}

TEST_F(KommandoTest, NewDeviationOrBarrierOpensTheOneTheEventHas)
{
    // Cancel: no step, the changed mark as it was, the deviation's flags the document's.
    dok().AKolumnRitas = { true, false, true, false, true, false, true };
    const auto avvikelse = H(2)->Avvikelsen;
    Valj(H(2));
    mNyAvvikelse(*fonster);
    EXPECT_EQ(Dialoger(), QStringList({ "EditAvvikelseFonster" }));
    EXPECT_EQ(H(2)->Avvikelsen, avvikelse);
    EXPECT_EQ(avvikelse->dennaKolumnRitas, dok().AKolumnRitas);
    EXPECT_EQ(dok().valtElement, H(2));
    EXPECT_EQ(NyaSteg(), 0);
    EXPECT_FALSE(dok().andrad);

    // OK: the barrier is placed again under its event, selected, one step.
    const auto barriar = H(2)->Barriaren;
    // A position the layout would not choose, so the checks below pass only if the command places
    // the barrier again.
    barriar->Xpos = 5;
    barriar->Ypos = 5;
    script.dialogs = { Svar(true) };
    mNyBarrier(*fonster);
    EXPECT_EQ(H(2)->Barriaren, barriar);
    // Centred under the event: with an event at x 100, 80 wide, and a barrier 30 wide, 100 + 40 -
    // 15 gives 125. Dividing by 2.0 keeps the halves of odd widths until Round.
    EXPECT_EQ(barriar->Xpos, Round(H(2)->Xpos + H(2)->w / 2.0 - barriar->w / 2.0));
    EXPECT_GT(barriar->Ypos, H(2)->Ypos + H(2)->h);
    EXPECT_EQ(dok().valtElement, barriar);
    EXPECT_EQ(NyaSteg(), 1);
    ExpectUppdaterat(*fonster);
}

TEST_F(KommandoTest, ANewCauseShowsItsTemporaryIdAndGoesLast)
{
    struct Fall {
        const char* namn;
        std::function<std::shared_ptr<QORSObjekt>()> agare;
        const char* iDialogen;
        const char* efterat;
    };
    // The cases share one document. The first adds a third cause to event 2, and since it goes
    // last, Orsaker[1] in the second case is still the cause numbered H2-O2.
    const QList<Fall> fall = {
        { "a top cause", [this] { return H(2); }, "E2.3", "H2-O3" },
        { "a sub-cause", [this] { return H(2)->Orsaker[1]; }, "E2-C2.1", "H2-O2.1" },
    };
    qsizetype steg = 0;
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        const auto agare = f.agare();
        Valj(agare);
        script.clearShown();
        script.dialogs = { Svar(true) };
        // The entry is picked by its position, the fourth in the toolbar's first menu, so a change
        // in the menu's order must be followed here.
        HandelseToolbar1(*fonster)->findChild<QMenu*>()->actions()[3]->trigger();
        ASSERT_EQ(Dialoger(), QStringList({ "EditOrsakFonster" }));
        EXPECT_TRUE(script.shown[0].text.endsWith(QLatin1String(f.iDialogen))) << script.shown[0].text.toStdString();
        const auto orsak = std::static_pointer_cast<Orsak>(dok().valtElement);
        ASSERT_TRUE(orsak);
        EXPECT_EQ(orsak->kind(), ElementKind::Orsak);
        EXPECT_EQ(orsak->namn, "New Cause");
        EXPECT_EQ(orsak->IDNRStr, f.efterat);
        EXPECT_EQ(orsak->parent.lock(), agare);
        EXPECT_EQ(orsak->dennaKolumnRitas, dok().OKolumnRitas);
        EXPECT_EQ(NyaSteg(), ++steg);
        ExpectUppdaterat(*fonster);
    }
    // Cancelled: nothing attached.
    Valj(H(1));
    mNyOrsak(*fonster);
    EXPECT_EQ(H(1)->Orsaker.size(), 2);
    EXPECT_EQ(NyaSteg(), steg);
}

TEST_F(KommandoTest, ANewTextBoxGoesJustAboveItsEvent)
{
    dok().TKolumnRitas = { true, true, false, false, false };
    // Leaves the event one text box, so that the new one becomes the second, H3-T2.
    H(3)->Fritexter.removeLast();
    Valj(H(3));
    mNyText(*fonster); // cancelled: nothing at all
    EXPECT_EQ(H(3)->Fritexter.size(), 1);
    EXPECT_EQ(dok().valtElement, H(3));
    EXPECT_EQ(NyaSteg(), 0);

    // The cancelled dialog is still in the list, and shown[0] below must be the new one.
    script.clearShown();
    script.dialogs = { Svar(true) };
    fonster->MenyPost(QStringLiteral("ElementNyText"))->trigger();
    EXPECT_TRUE(script.shown[0].text.endsWith(QLatin1String("E3-T")));
    ASSERT_EQ(H(3)->Fritexter.size(), 2);
    const auto text = H(3)->Fritexter[1];
    EXPECT_EQ(text->IDNRStr, "H3-T2");
    EXPECT_EQ(text->beskrivning, "New Text Box");
    EXPECT_EQ(text->namn, "");
    EXPECT_EQ(text->dennaKolumnRitas, dok().TKolumnRitas);
    EXPECT_EQ(text->Xpos, 0);
    // The position is an offset from the event: a box 40 high lies at -40 and ends at 0, the
    // event's top edge.
    EXPECT_EQ(text->Ypos, -text->h);
    EXPECT_EQ(dok().valtElement, text);
    EXPECT_EQ(NyaSteg(), 1);
    ExpectUppdaterat(*fonster);
}

} // namespace
