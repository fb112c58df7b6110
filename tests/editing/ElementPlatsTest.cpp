#include "editing/ElementPlats.h"

#include "AnalysGenerator.h"
#include "LitenStack.h"
#include "TestDokument.h"
#include "editing/Handelselista.h"

#include <gtest/gtest.h>

namespace
{

// Every element of the second of three full events is found at its place, and
// taking it out leaves the rest of the analysis as it was.
TEST(ElementPlats, FindsEveryKindByIdentityAndRemovesItAlone)
{
    using Val = std::function<std::shared_ptr<QORSObjekt>(const std::shared_ptr<Handelse>&)>;
    struct Fall {
        const char* namn;
        Val element;
        Val agare; // the list's owner; none for an event
    };
    const Val handelsen = [](const auto& h) { return h; };
    const Val ingen = [](const auto&) { return nullptr; };
    const QList<Fall> fall = {
        { "event", handelsen, ingen },
        { "deviation", [](const auto& h) { return h->Avvikelsen; }, handelsen },
        { "barrier", [](const auto& h) { return h->Barriaren; }, handelsen },
        { "top cause", [](const auto& h) { return h->Orsaker[1]; }, handelsen },
        { "sub-cause", [](const auto& h) { return h->Orsaker[0]->Orsaker[0]->Orsaker[0]; },
            [](const auto& h) { return h->Orsaker[0]->Orsaker[0]; } },
        { "text box", [](const auto& h) { return h->Fritexter[0]; }, handelsen },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        auto dok = NyttDokument(3);
        RenumberAll(*dok);
        const auto handelse = dok->Handelserna[1];
        const auto element = f.element(handelse);

        const auto plats = HittaElement(*dok, *element);
        ASSERT_TRUE(plats);
        EXPECT_EQ(plats->handelseIndex, 1);
        EXPECT_EQ(plats->handelse, handelse);
        EXPECT_EQ(plats->agare, f.agare(handelse));

        TaBortElement(*dok, *element, *plats);
        EXPECT_FALSE(HittaElement(*dok, *element));
        EXPECT_EQ(dok->Handelserna.size(), element == handelse ? 2 : 3);
        EXPECT_TRUE(HittaElement(*dok, *dok->Handelserna[1]));
    }
    // What the cases took out and nothing more.
    auto dok = NyttDokument(1);
    const auto h = dok->Handelserna[0];
    TaBortElement(*dok, *h->Orsaker[0]->Orsaker[0], *HittaElement(*dok, *h->Orsaker[0]->Orsaker[0]));
    EXPECT_TRUE(h->Orsaker[0]->Orsaker.isEmpty());
    EXPECT_EQ(h->Orsaker.size(), 2);
    EXPECT_EQ(h->Fritexter.size(), 2);
    TaBortElement(*dok, *h->Fritexter[0], *HittaElement(*dok, *h->Fritexter[0]));
    EXPECT_EQ(h->Fritexter.size(), 1);
    EXPECT_TRUE(h->HarAvvikelse() && h->HarBarriar());
}

// Elements that have left the analysis, though their links still point into it.
TEST(ElementPlats, ElementsOutsideTheAnalysisAreFoundNowhere)
{
    auto dok = NyttDokument(2);
    RenumberAll(*dok);
    const auto h1 = dok->Handelserna[0];
    const auto h2 = dok->Handelserna[1];

    // A sub-cause whose cause was taken from its event: its chain breaks one level up.
    const auto orsak = h1->Orsaker.takeFirst();
    EXPECT_FALSE(HittaElement(*dok, *orsak->Orsaker[0]->Orsaker[0]));
    EXPECT_FALSE(HittaElement(*dok, *orsak));
    // A deviation replaced by another; an event taken from the list with its parts.
    const auto gammal = h2->Avvikelsen;
    h2->Avvikelsen = Avvikelse::Create(QString(), h2);
    EXPECT_FALSE(HittaElement(*dok, *gammal));
    EXPECT_TRUE(HittaElement(*dok, *h2->Avvikelsen));
    dok->Handelserna.removeFirst();
    EXPECT_FALSE(HittaElement(*dok, *h1));
    EXPECT_FALSE(HittaElement(*dok, *h1->Fritexter[1]));
    // Copies of elements of the analysis, with the same ids.
    EXPECT_FALSE(HittaElement(*dok, *h2->Clone()));
    EXPECT_FALSE(HittaElement(*dok, *h2->Barriaren->Clone()));
}

TEST(ElementPlats, ADeepCauseChainIsWalkedWithoutRecursion)
{
    KorMedLitenStack([] {
        auto dok = GenerateCauseChain(kKedjaForLitenStack);
        std::shared_ptr<Orsak> djupast = dok->Handelserna[0]->Orsaker[0];
        while (djupast->HarOrsaker())
            djupast = djupast->Orsaker[0];
        const auto plats = HittaElement(*dok, *djupast);
        ASSERT_TRUE(plats);
        EXPECT_EQ(plats->handelseIndex, 0);
        EXPECT_EQ(plats->agare, djupast->parent.lock());
    });
}

} // namespace
