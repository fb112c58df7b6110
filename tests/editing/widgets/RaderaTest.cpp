/*
 * Checks deletion of the selected element: the question asked first, the removal, the renumbering
 * of what remains and the recorded step. Answer 0 in script.questionAnswers confirms a deletion,
 * while an empty queue cancels it. The visaVarningar setting and the second argument of
 * RaderaValtElement decide whether the question comes at all.
 */
#include "KommandoFixtur.h"

#include <QAction>

namespace
{

TEST_F(KommandoTest, DeleteAsksAboutTheElementAndRemovesItOnlyAfterOK)
{
    // Held from the start, because H(2) finds another event once this one is deleted.
    const auto h2 = H(2);
    const auto h3 = H(3);
    Valj(h2);
    QAction* radera = fonster->MenyPost(QStringLiteral("EditClear"));

    radera->trigger(); // no answer queued: the escape button, Cancel
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::Question);
    EXPECT_EQ(script.shown[0].detail, "Warning!");
    EXPECT_EQ(script.shown[0].text,
        "Deleting Event H2, with linked Textboxes, Deviation H2-A, Barrier H2-B with "
        "linked Causes.");
    EXPECT_EQ(dok().Handelserna.size(), 3);
    EXPECT_EQ(NyaSteg(), 0);
    EXPECT_FALSE(dok().andrad);
    // Cancel keeps the selection with its frame, so Tab goes on from what is seen.
    EXPECT_EQ(dok().valtElement, h2);
    EXPECT_TRUE(h2->markeratElement);

    script.questionAnswers = { 0 };
    radera->trigger();
    EXPECT_EQ(dok().Handelserna, QList<std::shared_ptr<Handelse>>({ H(1), h3 }));
    // The third event has become the second, and the ids of its parts follow.
    EXPECT_EQ(h3->Avvikelsen->IDNRStr, "H2-A");
    EXPECT_EQ(H(1)->child.lock(), h3);
    EXPECT_FALSE(dok().valtElement);
    EXPECT_EQ(NyaSteg(), 1);
    ExpectUppdaterat(*fonster);
}

TEST_F(KommandoTest, DeletingAPartRenumbersItsSiblings)
{
    const auto orsak = H(1)->Orsaker[0];
    orsak->AddOrsak(Orsak::Create(QStringLiteral("tredje"), orsak));
    orsak->AddOrsak(Orsak::Create(QStringLiteral("fjärde"), orsak));
    fonster->document().change(AnalysisDocument::Renumber, {});
    // The cause had one sub-cause and now has three. Deleting the middle one, H1-O1.2, moves this
    // last one up from H1-O1.3 to that id.
    const auto sista = orsak->Orsaker[2];
    Valj(orsak->Orsaker[1]);
    script.questionAnswers = { 0 };
    RaderaValtElement(*fonster);
    EXPECT_EQ(script.shown[0].text, "Deleting Cause H1-O1.2: tredje.");
    ASSERT_EQ(orsak->Orsaker.size(), 2);
    EXPECT_EQ(sista->IDNRStr, "H1-O1.2");

    const auto andra = H(1)->Fritexter[1];
    Valj(H(1)->Fritexter[0]);
    script.questionAnswers = { 0 };
    RaderaValtElement(*fonster);
    EXPECT_EQ(H(1)->Fritexter, QList<std::shared_ptr<Fritext>>({ andra }));
    EXPECT_EQ(andra->IDNRStr, "H1-T1");
    EXPECT_EQ(NyaSteg(), 2);
    ExpectUppdaterat(*fonster);
}

TEST_F(KommandoTest, WarningsOffDeleteWithoutAQuestionAndSayNothingWithoutASelection)
{
    RaderaValtElement(*fonster);
    EXPECT_EQ(script.messages(), QStringList({ "Nothing to delete!" }));
    EXPECT_EQ(NyaSteg(), 0);

    // As a document file stores it: a text.
    dok().DokumentParametrar.setValue(QStringLiteral("visaVarningar"), QStringLiteral("False"));
    script.clearShown();
    RaderaValtElement(*fonster);
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(NyaSteg(), 0);

    // No answer is queued, so a question would end as Cancel and the barrier would remain.
    Valj(H(3)->Barriaren);
    RaderaValtElement(*fonster);
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_FALSE(H(3)->HarBarriar());
    EXPECT_EQ(NyaSteg(), 1);

    // Asking first is the caller's to say, whatever the document holds.
    dok().DokumentParametrar.setValue(QStringLiteral("visaVarningar"), true);
    Valj(H(3)->Avvikelsen);
    // The false argument wins over the setting just turned on. With nothing selected it also keeps
    // back the message, and no step is added.
    RaderaValtElement(*fonster, false);
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_FALSE(H(3)->HarAvvikelse());
    Valj(nullptr);
    RaderaValtElement(*fonster, false);
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(NyaSteg(), 2);
}

} // namespace
