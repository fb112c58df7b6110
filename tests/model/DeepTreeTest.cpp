// A crafted cause chain 100,000 deep must not exhaust the stack or the memory.
#include "AnalysGenerator.h"
#include "model/Orsak.h"

#include <gtest/gtest.h>

namespace
{
// Sends one long chain, where each cause has a single sub-cause, through numbering, search, flag
// copying, text output, cloning and release, then checks on a shorter chain that a held subtree
// outlives its document. The depth is chosen so that a walk using a stack frame per level would
// fail.
constexpr int kDepth = 100000;

// Loops instead of recursing, for the same reason as the code under test. It needs a non-null
// cause and follows only first sub-causes, which in a chain leads to the end.
std::shared_ptr<Orsak> Deepest(std::shared_ptr<Orsak> orsak)
{
    while (orsak->HarOrsaker())
        orsak = orsak->Orsaker.first();
    return orsak;
}

TEST(DeepTree, EveryWalkSurvivesAChain100000Deep)
{
    auto dok = GenerateCauseChain(kDepth);
    const auto event = dok->Handelserna.first();
    const auto top = event->Orsaker.first();
    const auto bottom = Deepest(top);

    // Numbered exactly down to the deepest numbered level; below it by their place
    // under their ancestor on that level.
    const auto records = CauseTreePreOrder(top);
    ASSERT_EQ(records.size(), kDepth);
    EXPECT_EQ(records[2].orsak->IDNRStr, QStringLiteral("H1-O1.1.1"));
    // In a chain, level n stands at index n - 1 of the pre-order list.
    const auto& lastNumbered = records[Orsak::kDeepestNumberedLevel - 1].orsak;
    EXPECT_EQ(lastNumbered->GetOrsakIndex(), Orsak::kDeepestNumberedLevel);
    // The number after "~" is the distance below the last numbered cause, and GetOrsakIndex stays
    // at that cause's level.
    EXPECT_EQ(bottom->IDNRStr,
        lastNumbered->IDNRStr + QStringLiteral("~") + QString::number(kDepth - Orsak::kDeepestNumberedLevel));
    EXPECT_EQ(bottom->GetOrsakIndex(), Orsak::kDeepestNumberedLevel);

    EXPECT_EQ(event->GetThisOrsak(records[50].orsak->IDNRStr), records[50].orsak);
    EXPECT_EQ(event->GetThisOrsak(QStringLiteral("H1-O2")), nullptr);

    top->dennaKolumnRitas = { true, true, false, true, false };
    top->SetChildrenRitaPara();
    EXPECT_EQ(bottom->dennaKolumnRitas, top->dennaKolumnRitas);

    const QString data = top->GetStrData();
    // Separators stand between causes, so there is one fewer than there are causes.
    EXPECT_EQ(data.count(QStringLiteral("Chr(29)")), kDepth - 1);

    auto copy = event->Clone();
    const auto copyBottom = Deepest(copy->Orsaker.first());
    EXPECT_NE(copyBottom, bottom);
    EXPECT_EQ(copyBottom->namn, bottom->namn);
    EXPECT_EQ(CauseTreePreOrder(copy->Orsaker.first()).size(), kDepth);

    std::weak_ptr<Orsak> watch = copyBottom;
    copy.reset();
    EXPECT_FALSE(watch.expired()); // still held here
}

TEST(DeepTree, ReleasingKeepsSubtreesThatAreHeldElsewhere)
{
    auto dok = GenerateCauseChain(1000);
    auto middle = dok->Handelserna.first()->Orsaker.first();
    // From level 1, 500 steps lead to level 501, which leaves 1000 - 500 = 500 causes including
    // this one.
    for (int i = 0; i < 500; ++i)
        middle = middle->Orsaker.first();
    dok.reset();
    EXPECT_TRUE(middle->parent.expired());
    EXPECT_EQ(CauseTreePreOrder(middle).size(), 500); // itself and the 499 below it
}
} // namespace
