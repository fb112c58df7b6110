// The shared analysis generator builds what tests and benchmarks rely on.
#include "AnalysGenerator.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <gtest/gtest.h>

namespace
{
// Generates twelve events and checks numbering, links to the neighbouring events, attached parts,
// cause trees and column values, so that other tests can build on that shape without checking it
// again.
TEST(Generator, EventsWithAllTheirPartsNumberedAndLinked)
{
    auto dok = GenerateAnalys(12);
    ASSERT_EQ(dok->Handelserna.size(), 12);
    EXPECT_EQ(dok->DokumentParametrar.count(), 21);
    for (qsizetype i = 0; i < 12; ++i) {
        const auto& h = dok->Handelserna[i];
        SCOPED_TRACE(int(i));
        EXPECT_EQ(h->IDNRStr, QStringLiteral("H%1").arg(i + 1));
        // The first event has no parent and the last no child; in between, the links follow the
        // list order.
        EXPECT_EQ(h->parent.lock(), i > 0 ? dok->Handelserna[i - 1] : nullptr);
        EXPECT_EQ(h->child.lock(), i < 11 ? dok->Handelserna[i + 1] : nullptr);
        ASSERT_TRUE(h->HarAvvikelse() && h->HarBarriar());
        EXPECT_EQ(h->Avvikelsen->parent.lock(), h);
        EXPECT_EQ(h->Barriaren->IDNRStr, h->IDNRStr + QStringLiteral("-B"));
        EXPECT_EQ(h->GetAntalFritexter(), 2);
        EXPECT_EQ(h->Fritexter[1]->GetElementIndex(false), 2);
        ASSERT_EQ(h->GetAntalOrsaker(), 2);
        // Counted over both top causes together: five in all, the deepest on level 3, as in an id
        // ending in O1.1.1.
        qsizetype causes = 0;
        qint64 deepest = 0;
        for (const auto& top : h->Orsaker) {
            for (const auto& r : CauseTreePreOrder(top)) {
                ++causes;
                deepest = std::max(deepest, r.orsak->GetOrsakIndex());
            }
        }
        EXPECT_EQ(causes, 5);
        EXPECT_EQ(deepest, 3);
        // The first three names are fixed fields of an event; the dictionary holds the rest in the
        // same order.
        EXPECT_EQ(h->Kolumner.keys(), dok->HKolumnNamn.mid(3));
        for (int c = 0; c < h->Kolumner.count(); ++c)
            EXPECT_FALSE(h->Kolumner.valueAt(c).toText().isEmpty());
        EXPECT_EQ(h->dennaKolumnRitas, dok->HKolumnRitas);
    }
    EXPECT_EQ(dok->Handelserna[10]->rad, 1);
}
} // namespace
