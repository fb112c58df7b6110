/*
 * Drives copy, cut and paste through a real document window and checks what ends up on the
 * clipboard, in the analysis and in the undo history. Copying puts text or a picture on the system
 * clipboard, and for a selected element also keeps a separate copy in kopieratElement, which
 * windows share; pasting inserts a new copy of that, placed according to the selection. A typical
 * test selects an element, queues the answers for coming dialogs, runs the command, and then
 * counts snapshots and compares window, snapshot and autosave file. Dialog answers must be queued
 * before the command, which runs its dialogs before it returns.
 */
#include "AnalysisSetup.h"
#include "KommandoFixtur.h"
#include "dialogs/SetEventPlaceFonster.h"
#include "editing/widgets/Andringssekvens.h"
#include "platform/Numbers.h"
#include "text/DynStrings.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>

namespace
{

// The fixture resets kopieratElement between tests but not this clipboard, which belongs to the
// application object. A test that compares its content has to fill it first.
QClipboard& Urklipp()
{
    return *QGuiApplication::clipboard();
}

TEST_F(KommandoTest, CopyPutsTheBoxTextOnTheClipboardAndKeepsACopyOfItsOwn)
{
    H(1)->beskrivning = QStringLiteral("Brand i hallen");
    Valj(H(1));
    fonster->MenyPost(QStringLiteral("EditCopy"))->trigger();
    // The clipboard shows the event as "E1" although its stored id is "H1".
    EXPECT_EQ(Urklipp().text(), "E1: Händelse 1\nBrand i hallen\n");
    ASSERT_TRUE(kopieratElement);
    // A different object of the same kind, with both causes along: the copy covers the event's
    // parts and not just its own box.
    EXPECT_NE(kopieratElement, H(1));
    EXPECT_EQ(kopieratElement->kind(), ElementKind::Handelse);
    EXPECT_EQ(static_cast<Handelse&>(*kopieratElement).Orsaker.size(), 2);
    EXPECT_EQ(dok().valtElement, H(1));
    // Copying isn't a change, so there is no snapshot, no modified mark, and the selection stays.
    EXPECT_EQ(NyaSteg(), 0);
    EXPECT_FALSE(dok().andrad);

    // The second box of a deviation: its own text, the whole deviation kept.
    const auto avvikelse = H(2)->Avvikelsen;
    // Chosen before the copy, because this mark decides which of the deviation's two boxes
    // supplies the clipboard text.
    avvikelse->andraRutanMarkerad = true;
    avvikelse->SetFlag(1, true);
    avvikelse->forvantatUtfall = QStringLiteral("Dörren stängd");
    Valj(avvikelse);
    KopieraValtElement(*fonster);
    EXPECT_EQ(Urklipp().text(), "Expected outcome\nDörren stängd\n");
    ASSERT_EQ(kopieratElement->kind(), ElementKind::Avvikelse);
    // The text came from the second box, but the kept element still has the first box's title, and
    // it remembers which box was marked.
    EXPECT_EQ(kopieratElement->namn, "Real outcome");
    EXPECT_TRUE(static_cast<Avvikelse&>(*kopieratElement).andraRutanMarkerad);
}

TEST_F(KommandoTest, CopyWithNothingSelectedPutsAPictureOfTheWholeDiagram)
{
    Valj(H(1));
    KopieraValtElement(*fonster);
    // Kept for comparison at the end: copying a picture must leave the element from the earlier
    // copy available for pasting.
    const auto kopierat = kopieratElement;
    Valj(nullptr);
    for (const double skala : { 1.25, 2.5 }) {
        SCOPED_TRACE(skala);
        dok().DokumentParametrar.setValue(QStringLiteral("bildSkala"), skala);
        KopieraValtElement(*fonster);
        const QImage bild = Urklipp().image();
        const Point horn = dok().ytterstaPunkten;
        // The picture reaches 12 units beyond the outermost point, and the margin is added before
        // scaling. With a corner at x = 400 the width is 412 * 1.25 = 515 pixels, and 1030 at
        // scale 2.5.
        EXPECT_EQ(bild.size(), QSize(Round((horn.x + 12) * skala), Round((horn.y + 12) * skala)));
        // The background, and the first event's frame where it is drawn.
        EXPECT_EQ(bild.pixelColor(2, 2), QColor(Qt::white));
        // One unit inside the event's left edge and halfway down its height, scaled like the
        // picture, which lands on the frame's line.
        const int ram = Round((H(1)->Xpos + 1) * skala);
        const int mitt = Round((H(1)->Ypos + H(1)->h / 2.0) * skala);
        // Lightness runs from 0 to 255, so this asks for a dark pixel without depending on its
        // exact colour.
        EXPECT_LT(bild.pixelColor(ram, mitt).lightness(), 128);
    }
    EXPECT_EQ(kopieratElement, kopierat);
    EXPECT_EQ(NyaSteg(), 0);
    EXPECT_FALSE(dok().andrad);
}

TEST_F(KommandoTest, APictureTooLargeToMakeGivesTheMemoryMessageAndLeavesTheClipboard)
{
    // A known text, to show that the failed picture leaves the clipboard as it was.
    Urklipp().setText(QStringLiteral("före"));
    dok().DokumentParametrar.setValue(QStringLiteral("bildSkala"), 1e6);
    // Nothing is selected, so cut takes the picture route as well and runs into the same limit.
    mEditCut(*fonster);
    const Point horn = dok().ytterstaPunkten;
    // Four bytes for each pixel, in units of 1024 * 1024 bytes. Both sides become double before
    // they are multiplied, so that the product can't overflow an integer: a corner at (400, 300)
    // gives 412e6 * 312e6 pixels, which the message would write as 4.90356e+11 MB.
    const double megabyte = double(Round((horn.x + 12) * 1e6)) * double(Round((horn.y + 12) * 1e6)) * 4 / 1024 / 1024;
    EXPECT_EQ(script.messages(), QStringList({ "I have lost my memory!\n\n" + QString::number(megabyte) + " MB" }));
    EXPECT_EQ(Urklipp().text(), "före");
    EXPECT_TRUE(Urklipp().image().isNull());
    EXPECT_EQ(NyaSteg(), 0);
}

TEST_F(KommandoTest, CutPastesIntoAnotherWindowAndLeavesWarningsOn)
{
    // The shared pointer keeps the cause alive after the cut has taken it out of the event, so its
    // title can be compared after the paste.
    const auto orsak = H(2)->Orsaker[1];
    Valj(orsak);
    fonster->MenyPost(QStringLiteral("EditCut"))->trigger();
    // Cut removes the cause without asking first. The setting visaVarningar must still be true
    // afterwards, and the deletion further down shows that it has effect: that one does ask.
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(Urklipp().text(), "Händelse 2 orsak 2\n");
    EXPECT_EQ(H(2)->Orsaker.size(), 1);
    EXPECT_FALSE(dok().valtElement);
    EXPECT_TRUE(dok().DokumentParametrar.value(QStringLiteral("visaVarningar")).toBoolean());
    EXPECT_EQ(NyaSteg(), 1);
    ExpectUppdaterat(*fonster);

    // H() looks the event up by number at each call, so the counts hold whichever objects undo and
    // redo leave in the list.
    fonster->UndoPrevState();
    EXPECT_EQ(H(2)->Orsaker.size(), 2);
    fonster->UndoNextState();
    EXPECT_EQ(H(2)->Orsaker.size(), 1);
    Valj(H(1));
    RaderaValtElement(*fonster);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::Question);

    annat = NyttFonster(1);
    const auto mal = Analysis(*annat).Handelserna[0];
    // Valj works on the test's first window, so the selection of the second is set directly in its
    // analysis.
    Analysis(*annat).valtElement = mal;
    mEditPaste(*annat);
    ASSERT_EQ(mal->Orsaker.size(), 3);
    EXPECT_EQ(mal->Orsaker[2]->namn, orsak->namn);
    // The cause was the second one of event 2 in the other window. Here it follows the two causes
    // the event already has, and is numbered for its new place.
    EXPECT_EQ(mal->Orsaker[2]->IDNRStr, "H1-O3");
    EXPECT_FALSE(Analysis(*annat).valtElement);
    EXPECT_EQ(NyaSteg(*annat), 1);
    ExpectUppdaterat(*annat);
}

TEST_F(KommandoTest, PasteAttachesEachKindOfPartWhereTheSelectionSays)
{
    // The copied parts come from event 3, and the pastes go to events 1 and 2, so no paste
    // disturbs a later source. The titles set here tell a copied part from the one it replaces.
    const auto h3 = H(3);
    h3->Avvikelsen->namn = QStringLiteral("kopierad avvikelse");
    h3->Barriaren->namn = QStringLiteral("kopierad barriär");
    h3->Fritexter[0]->Xpos = 37;
    h3->Fritexter[0]->Ypos = -55;
    const auto gammalAvvikelse = H(2)->Avvikelsen;
    struct Fall {
        const char* namn;
        std::shared_ptr<QORSObjekt> kalla;
        std::function<std::shared_ptr<QORSObjekt>()> vald; // at its turn: earlier pastes replace parts
        // Called after the paste, to fetch whatever then stands in the expected place.
        std::function<std::shared_ptr<QORSObjekt>()> insatt;
        const char* id;
    };
    const QList<Fall> fall = {
        { "a deviation replaces the event's own", h3->Avvikelsen, [this] { return H(2); },
            [this] { return H(2)->Avvikelsen; }, "H2-A" },
        { "a barrier goes to the selected part's event", h3->Barriaren, [this] { return H(2)->Avvikelsen; },
            [this] { return H(2)->Barriaren; }, "H2-B" },
        { "a text box goes last, at its copied offset", h3->Fritexter[0], [this] { return H(1)->Orsaker[1]; },
            [this] { return H(1)->Fritexter.last(); }, "H1-T3" },
        { "a cause on a cause becomes its last sub-cause", h3->Orsaker[0], [this] { return H(1)->Orsaker[1]; },
            [this] { return H(1)->Orsaker[1]->Orsaker.last(); }, "H1-O2.1" },
        { "a cause on an event becomes its last top cause", h3->Orsaker[1], [this] { return H(2); },
            [this] { return H(2)->Orsaker.last(); }, "H2-O3" },
    };
    qsizetype steg = 0;
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        Valj(f.kalla);
        KopieraValtElement(*fonster);
        // Looked up once and held: the paste may take this element out of the analysis, and its
        // mark is checked below.
        const auto vald = f.vald();
        Valj(vald);
        mEditPaste(*fonster);
        const auto insatt = f.insatt();
        // The same title on another object, which can be found in the analysis: a copy was
        // inserted, not the source itself.
        EXPECT_NE(insatt, f.kalla);
        EXPECT_EQ(insatt->namn, f.kalla->namn);
        EXPECT_EQ(insatt->IDNRStr, f.id);
        EXPECT_TRUE(HittaElement(dok(), *insatt));
        EXPECT_FALSE(dok().valtElement);
        EXPECT_FALSE(vald->markeratElement);
        // Each paste must add exactly one snapshot; two would make the user undo twice.
        EXPECT_EQ(NyaSteg(), ++steg);
        ExpectUppdaterat(*fonster);
    }
    EXPECT_NE(H(2)->Avvikelsen, gammalAvvikelse);
    // The pasted deviation stands below event 2, its new owner.
    EXPECT_GT(H(2)->Avvikelsen->Ypos, H(2)->Ypos + H(2)->h);
    // A text box keeps the position it had in the copied event, here 37 and -55, also under an
    // event that stands elsewhere.
    EXPECT_EQ(H(1)->Fritexter.last()->Xpos, 37);
    EXPECT_EQ(H(1)->Fritexter.last()->Ypos, -55);
    const auto underorsak = H(1)->Orsaker[1]->Orsaker.last();
    ASSERT_EQ(underorsak->Orsaker.size(), 1);
    // Numbering goes down through the pasted branch. The copy is H1-O2.1, its one sub-cause is
    // H1-O2.1.1, and that one's first sub-cause H1-O2.1.1.1.
    EXPECT_EQ(underorsak->Orsaker[0]->Orsaker[0]->IDNRStr, "H1-O2.1.1.1");
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(KommandoTest, PastedElementsAreCopiesOfTheCopyAsItWasWhenCopied)
{
    const auto kalla = H(1)->Orsaker[1];
    Valj(kalla);
    KopieraValtElement(*fonster);
    // The copy was made when the command ran, so this later title must not show up in what is
    // pasted.
    kalla->namn = QStringLiteral("ändrad efteråt");
    Valj(H(2));
    mEditPaste(*fonster);
    // A paste clears the selection, so the target is selected again before the second.
    Valj(H(2));
    mEditPaste(*fonster);
    ASSERT_EQ(H(2)->Orsaker.size(), 4);
    const auto forsta = H(2)->Orsaker[2];
    const auto andra = H(2)->Orsaker[3];
    EXPECT_NE(forsta, andra);
    EXPECT_EQ(andra->namn, "Händelse 1 orsak 2");
    // Changes one pasted cause to show that it shares nothing with the other, or with the kept
    // copy that later pastes start from.
    forsta->namn = QStringLiteral("bara den första");
    EXPECT_EQ(andra->namn, "Händelse 1 orsak 2");
    EXPECT_EQ(kopieratElement->namn, "Händelse 1 orsak 2");
}

TEST_F(KommandoTest, PasteRefusals)
{
    // SetUp has reset kopieratElement, so there is nothing to paste yet.
    mEditPaste(*fonster);
    EXPECT_EQ(script.messages(), QStringList({ "There is nothing to paste." }));
    EXPECT_EQ(NyaSteg(), 0);
    EXPECT_FALSE(dok().andrad);

    Valj(H(1)->Orsaker[0]);
    KopieraValtElement(*fonster);
    const auto textruta = H(2)->Fritexter[0];
    Valj(textruta);
    // Empties the script's record, so the comparison below sees just what this paste says.
    script.clearShown();
    mEditPaste(*fonster);
    EXPECT_EQ(script.messages(), QStringList({ "First select the Event or Cause this Cause should link to." }));
    // A cause can't hang on a text box: the paste stops after the message, with no snapshot, and
    // the text box stays selected.
    EXPECT_EQ(NyaSteg(), 0);
    EXPECT_FALSE(dok().andrad);
    EXPECT_EQ(dok().valtElement, textruta);

    // With nothing selected the part's message, then the change sequence all the same.
    const QList<std::pair<std::shared_ptr<QORSObjekt>, QString>> delar = {
        { H(1)->Avvikelsen, "First select the Event this Deviation should link to." },
        { H(1)->Barriaren, "First select the Event this Barrier should link to." },
        { H(1)->Fritexter[0], "First select the Event this Text Box should link to." },
        { H(1)->Orsaker[0], "First select the Event or Cause this Cause should link to." },
    };
    qsizetype steg = 0;
    for (const auto& [del, meddelande] : delar) {
        SCOPED_TRACE(meddelande.toStdString());
        Valj(del);
        KopieraValtElement(*fonster);
        Valj(nullptr);
        script.clearShown();
        // Taken before the paste, to show that the snapshot added below has the same content as
        // before: just the history and the modified mark change.
        const QByteArray fore = DokToXMLText(dok());
        mEditPaste(*fonster);
        EXPECT_EQ(script.messages(), QStringList({ meddelande }));
        EXPECT_EQ(NyaSteg(), ++steg);
        EXPECT_EQ(dok().undoStates.at(dok().undoPoint), fore);
        EXPECT_TRUE(dok().andrad);
    }
}

TEST_F(KommandoTest, APastedEventGoesWhereThePlacementDialogSays)
{
    H(3)->namn = QStringLiteral("Kopian");
    Valj(H(3));
    KopieraValtElement(*fonster);
    const auto h1 = H(1);
    const auto h2 = H(2);
    // Keeps pointers to the three events from before the pastes, so that a pasted event can be
    // told from an original carrying the same title.
    const auto originalen = dok().Handelserna;
    struct Fall {
        const char* namn;
        std::function<std::shared_ptr<QORSObjekt>()> vald;
        std::function<int(QDialog&)> svar;
        int nummer; // of the pasted event
    };
    // The cases build on each other. With K for a copy, the list goes from h1 h2 h3 to K h1 h2 h3,
    // then K h1 h2 h3 K, then K h1 K h2 h3 K, and ends as K h1 K h2 K h3 K. So h2 is number 3 when
    // the third case starts and number 4 in the last. The dialog offers two rows with Last
    // preselected when nothing is selected, otherwise four with After preselected.
    const QList<Fall> fall = {
        { "nothing selected, First", [] { return nullptr; }, Placering(0, 2, 1), 1 },
        { "nothing selected, Last", [] { return nullptr; }, Placering(1, 2, 1), 5 },
        { "a part of event 3 selected, Before", [&h2] { return h2->Orsaker[0]; }, Placering(2, 4, 3), 3 },
        { "a part of event 4 selected, After", [&h2] { return h2->Fritexter[0]; }, Placering(3, 4, 3), 5 },
    };
    qsizetype steg = 0;
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        Valj(f.vald());
        script.clearShown();
        script.dialogs = { f.svar };
        fonster->MenyPost(QStringLiteral("EditPaste"))->trigger();
        EXPECT_EQ(Dialoger(), QStringList({ "SetEventPlaceFonster" }));
        const auto insatt = H(f.nummer);
        EXPECT_FALSE(originalen.contains(insatt));
        EXPECT_EQ(insatt->namn, "Kopian");
        EXPECT_EQ(insatt->Orsaker[0]->IDNRStr, QStringLiteral("H%1-O1").arg(f.nummer));
        EXPECT_FALSE(insatt->markeratElement);
        EXPECT_FALSE(dok().valtElement);
        EXPECT_EQ(NyaSteg(), ++steg);
        ExpectUppdaterat(*fonster);
    }
    EXPECT_EQ(dok().Handelserna.size(), 7);
    // The events the pastes went around keep their order.
    EXPECT_EQ(H(2), h1);
    EXPECT_EQ(H(4), h2);
    // The links between neighbours must follow the new order too: the event after h2 is now the
    // last pasted copy.
    EXPECT_EQ(h2->child.lock(), H(5));
}

// An event of a width near the integers' limit (a document may hold any) is
// followed by the events that New Event and Paste place after it at the
// saturated end, not by an overflow.
TEST_F(KommandoTest, EventsPlacedAfterAHugeEventStayAtTheFarEnd)
{
    // Ten below the limit, so adding more than ten to it would overflow a plain sum.
    H(1)->w = std::numeric_limits<qint64>::max() - 10;
    Valj(H(1));
    // New Event runs two dialogs, the event's own and then the placement. The paste below needs
    // just the placement.
    script.dialogs = { TryckOK, Placering(3, 4, 3) };
    mNyHandelse(*fonster);
    ASSERT_EQ(dok().Handelserna.size(), 4);
    Valj(H(1));
    KopieraValtElement(*fonster);
    script.dialogs = { Placering(3, 4, 3) };
    mEditPaste(*fonster);
    ASSERT_EQ(dok().Handelserna.size(), 5);
    // Covers the new event, the pasted copy and the two that were there before, which have all
    // been pushed to the end.
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(H(i)->Xpos, std::numeric_limits<qint64>::max()) << i;
}

// Three events as New Event makes them, the third starting a second row.
void TvaRader(Dokument& d)
{
    // Leaves numbering and layout to NyttFonster, which runs them after this function. Called for
    // two windows, it gives both the same starting point, so positions can be compared between
    // them.
    for (int i = 0; i < 3; ++i) {
        auto handelse = Handelse::Create(NyTitel(DynStrings::strH()));
        handelse->DefineKolumner(d.HKolumnNamn);
        TaFlaggor(*handelse, d.HKolumnRitas, d.HKolumnRitas.size());
        handelse->toppjustering = true;
        d.Handelserna.append(handelse);
    }
    d.Handelserna[2]->rad = 1;
}

// Where an event goes: the event selected before each insertion and the placement dialog's answer.
struct Insattning {
    const char* namn;
    // A number and not a pointer, because the windows are made anew for each case and the event
    // doesn't exist until then.
    int valt; // the number of the event selected, 0 for none
    std::function<int(QDialog&)> svar;
};

// Pasting an event leaves every event where New Event, given the same place,
// would have put it, also when a row of its own follows: the rows keep their
// places through repeated pastes, in the window and in the autosave file.
TEST_F(KommandoTest, APastedEventStandsWhereNewEventWouldHavePutIt)
{
    const QList<Insattning> fall = {
        { "nothing selected, Last", 0, Placering(1, 2, 1) },
        { "the second row's event selected, After", 3, Placering(3, 4, 3) },
        { "the first row's last event selected, After", 2, Placering(3, 4, 3) },
    };
    for (const Insattning& f : fall) {
        SCOPED_TRACE(f.namn);
        // Both windows close first, so that they give up their autosave files before the next pair
        // opens.
        Stang(fonster);
        Stang(annat);
        fonster = NyttFonster(TvaRader);
        annat = NyttFonster(TvaRader);
        const auto radstart = H(3);
        const qint64 andraRaden = radstart->Ypos;
        // Fetched once, before the pastes shift the numbers: the repeated insertions go around the
        // same event, and with After each new one lands directly behind it, ahead of the earlier
        // ones.
        const auto valt = f.valt ? H(f.valt) : nullptr;
        const auto valtAnnat = f.valt ? Analysis(*annat).Handelserna[f.valt - 1] : nullptr;
        // Event 1 doesn't start a row of its own, so its copy is comparable with what New Event
        // makes.
        Valj(H(1));
        KopieraValtElement(*fonster);
        for (int gang = 1; gang <= 3; ++gang) {
            SCOPED_TRACE(gang);
            Valj(valt);
            script.dialogs = { f.svar };
            mEditPaste(*fonster);
            Markera(Analysis(*annat), valtAnnat);
            // The second window gets the same placement answer, after the event dialog that paste
            // doesn't show.
            script.dialogs = { TryckOK, f.svar };
            mNyHandelse(*annat);

            const auto& klistrade = dok().Handelserna;
            const auto& nya = Analysis(*annat).Handelserna;
            // Both sizes are settled before the loop below uses one index for both lists.
            ASSERT_EQ(klistrade.size(), 3 + gang);
            ASSERT_EQ(nya.size(), 3 + gang);
            for (qsizetype i = 0; i < klistrade.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(klistrade[i]->Xpos, nya[i]->Xpos);
                EXPECT_EQ(klistrade[i]->Ypos, nya[i]->Ypos);
            }
            // All events are of one height, so the second row never moves.
            EXPECT_EQ(radstart->Ypos, andraRaden);
            ExpectUppdaterat(*fonster);
        }
    }
}

// A pasted copy of an event that starts a row starts one too, wherever it goes:
// every row stands where the placement pass keeps it, so placing everything
// once more moves nothing.
TEST_F(KommandoTest, APastedRowStartLeavesEveryRowInItsPlace)
{
    const QList<Insattning> fall = {
        { "nothing selected, First", 0, Placering(0, 2, 1) },
        { "nothing selected, Last", 0, Placering(1, 2, 1) },
        { "the first row's second event selected, Before", 2, Placering(2, 4, 3) },
        { "the first row's first event selected, After", 1, Placering(3, 4, 3) },
        { "the second row's event selected, Before", 3, Placering(2, 4, 3) },
    };
    for (const Insattning& f : fall) {
        SCOPED_TRACE(f.namn);
        Stang(fonster);
        fonster = NyttFonster(TvaRader);
        // The third event has rad set to 1, and its copy brings that along. A paste therefore adds
        // a row start, and the rows around it have to make room.
        Valj(H(3));
        KopieraValtElement(*fonster);
        for (int gang = 1; gang <= 2; ++gang) {
            SCOPED_TRACE(gang);
            // Looked up by number in each round, unlike a held pointer: for "second event, Before"
            // the second round selects the copy that the first round inserted there.
            Valj(f.valt ? H(f.valt) : nullptr);
            script.dialogs = { f.svar };
            mEditPaste(*fonster);
            ExpectUppdaterat(*fonster);
            // The document's text includes the positions, so comparing it before and after another
            // placement shows any event that moves. The passes run in the order that NyttFonster
            // uses, Place and then Measure.
            const QByteArray klistrat = DokToXMLText(dok());
            fonster->document().change(AnalysisDocument::Place, {});
            fonster->document().change(AnalysisDocument::Measure, {});
            EXPECT_EQ(DokToXMLText(dok()), klistrat);
        }
    }
}

} // namespace
