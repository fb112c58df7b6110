#include "editing/Handelselista.h"

#include "TestDokument.h"

#include <gtest/gtest.h>

namespace
{

void ExpectChain(const Dokument& dok)
{
    for (qsizetype i = 0; i < dok.Handelserna.size(); ++i) {
        const auto& handelse = dok.Handelserna[i];
        EXPECT_EQ(handelse->IDNRStr, QStringLiteral("H%1").arg(i + 1));
        EXPECT_EQ(handelse->parent.lock(), i == 0 ? nullptr : dok.Handelserna[i - 1]) << "event " << i;
        EXPECT_EQ(handelse->child.lock(), i + 1 == dok.Handelserna.size() ? nullptr : dok.Handelserna[i + 1])
            << "event " << i;
    }
}

} // namespace

// C moved to the front: every id follows the new order, every kind of part
// takes its event's id, and the chain links follow the list.
TEST(RenumberAll, NumbersEveryPartAndLinksTheChainInListOrder)
{
    auto dok = NyttDokument(3);
    RenumberAll(*dok);
    const auto a = dok->Handelserna[0];
    const auto c = dok->Handelserna.takeLast();
    EXPECT_EQ(AddHandelse(*dok, c, 0), 2);
    RenumberAll(*dok);

    ASSERT_EQ(dok->Handelserna.first(), c);
    ExpectChain(*dok);
    EXPECT_EQ(c->Avvikelsen->IDNRStr, "H1-A");
    EXPECT_EQ(c->Barriaren->IDNRStr, "H1-B");
    EXPECT_EQ(c->Orsaker[0]->IDNRStr, "H1-O1");
    EXPECT_EQ(c->Orsaker[0]->Orsaker[0]->IDNRStr, "H1-O1.1");
    EXPECT_EQ(c->Orsaker[0]->Orsaker[0]->Orsaker[0]->IDNRStr, "H1-O1.1.1");
    EXPECT_EQ(c->Orsaker[1]->IDNRStr, "H1-O2");
    EXPECT_EQ(c->Fritexter[1]->IDNRStr, "H1-T2");
    EXPECT_EQ(a->IDNRStr, "H2");
    EXPECT_EQ(dok->Handelserna[2]->Orsaker[0]->Orsaker[0]->IDNRStr, "H3-O1.1");

    // A second run changes nothing.
    RenumberAll(*dok);
    ExpectChain(*dok);
    EXPECT_EQ(c->Orsaker[0]->Orsaker[0]->IDNRStr, "H1-O1.1");
}

TEST(RenumberAll, EndsOfTheChain)
{
    auto tom = NyttDokument(0);
    RenumberAll(*tom);
    EXPECT_TRUE(tom->Handelserna.isEmpty());

    // Stale links from an earlier chain are cleared on a lone event.
    auto dok = NyttDokument(2);
    RenumberAll(*dok);
    const auto ensam = dok->Handelserna.takeLast();
    dok->Handelserna.first() = ensam;
    RenumberAll(*dok);
    EXPECT_EQ(ensam->IDNRStr, "H1");
    EXPECT_EQ(ensam->parent.lock(), nullptr);
    EXPECT_EQ(ensam->child.lock(), nullptr);
}

TEST(AddHandelse, InsertsWithoutNumberingAndReturnsTheLastIndex)
{
    auto tom = NyttDokument(0);
    auto h = Handelse::Create(QStringLiteral("Ny"));
    EXPECT_EQ(AddHandelse(*tom, h, -1), 0);

    struct Fall {
        qint64 index;
        qsizetype plats; // where h ends up in a list of three
    };
    for (const Fall fall :
        { Fall { -1, 3 }, Fall { 0, 0 }, Fall { 2, 2 }, Fall { 3, 3 }, Fall { -5, 3 }, Fall { 9, 3 } }) {
        auto dok = NyttDokument(3);
        RenumberAll(*dok);
        const auto forsta = dok->Handelserna.first();
        auto ny = Handelse::Create(QStringLiteral("Ny"));
        EXPECT_EQ(AddHandelse(*dok, ny, fall.index), 3) << fall.index;
        EXPECT_EQ(dok->Handelserna.indexOf(ny), fall.plats) << fall.index;
        // Until the renumbering, the events keep their ids and links.
        EXPECT_EQ(forsta->IDNRStr, "H1");
        EXPECT_EQ(forsta->parent.lock(), nullptr);
        EXPECT_TRUE(ny->IDNRStr.isEmpty());
    }
}
