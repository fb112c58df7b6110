#include "editing/UndoHistorik.h"

#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <new>

namespace
{

// A text of some kilobytes in which an edit changes one place, as one
// document snapshot differs from the next; with kanter, some versions also
// change the very start or the very end.
QByteArray Dokumenttext(int version, int langd = 4000, bool kanter = true)
{
    QByteArray text;
    for (int i = 0; i < langd / 40; ++i)
        text += QByteArray("<rad nr=\"") + QByteArray::number(i) + "\">innehåll</rad>\n";
    const int plats = (version * 7919) % text.size();
    text.insert(plats, QByteArray("ändring ") + QByteArray::number(version));
    if (kanter && version % 3 == 0)
        text.remove(0, version % 50);
    if (kanter && version % 4 == 0)
        text.append(QByteArray::number(version));
    return text;
}

void ExpectSame(const UndoHistorik& historik, const QList<QByteArray>& facit)
{
    ASSERT_EQ(historik.size(), facit.size());
    for (qsizetype i = 0; i < facit.size(); ++i)
        EXPECT_EQ(historik.at(i), facit[i]) << "snapshot " << i;
}

} // namespace

// Random stores, undos and redos checked against a plain list of texts: every
// snapshot reads back byte for byte from wherever the history stands.
TEST(UndoHistorik, ReadsBackEverySnapshotAfterRandomStepsAndStores)
{
    QRandomGenerator slump(42);
    UndoHistorik historik;
    QList<QByteArray> facit;
    qsizetype punkt = -1;
    for (int steg = 0; steg < 400; ++steg) {
        const int val = slump.bounded(10);
        if (val < 2 && punkt > 0) {
            --punkt;
            ASSERT_EQ(historik.hamta(punkt), facit[punkt]);
        } else if (val < 4 && punkt < facit.size() - 1) {
            ++punkt;
            ASSERT_EQ(historik.hamta(punkt), facit[punkt]);
        } else {
            // Occasionally texts that share nothing, that are empty or equal, or
            // that differ from their neighbour in nearly every byte.
            QByteArray text = val == 9 ? QByteArray::number(steg) : Dokumenttext(steg, val == 8 ? 100000 : 4000);
            if (steg % 37 == 0)
                text.clear();
            if (steg % 41 == 0 && punkt >= 0)
                text = facit[punkt];
            ++punkt;
            facit.resize(punkt);
            facit.append(text);
            historik.lagra(punkt, text);
        }
        if (steg % 100 == 0)
            ExpectSame(historik, facit);
    }
    ExpectSame(historik, facit);
}

TEST(UndoHistorik, StoreAtZeroStartsANewHistory)
{
    UndoHistorik historik;
    for (int i = 0; i < 5; ++i)
        historik.lagra(i, Dokumenttext(i));
    historik.lagra(0, "ny");
    ExpectSame(historik, { "ny" });
    historik.clear();
    EXPECT_TRUE(historik.isEmpty());
    EXPECT_EQ(historik.lastIndex(), -1);
}

TEST(UndoHistorik, ExhaustedMemoryLeavesTheHistoryAsItWas)
{
    UndoHistorik historik;
    QList<QByteArray> facit;
    for (int i = 0; i < 4; ++i) {
        facit.append(Dokumenttext(i));
        historik.lagra(i, facit.last());
    }
    UndoHistorik::failNextAllocationForTests();
    EXPECT_THROW(historik.lagra(4, Dokumenttext(4)), std::bad_alloc);
    ExpectSame(historik, facit);

    historik.hamta(3);
    UndoHistorik::failNextAllocationForTests();
    EXPECT_THROW(historik.hamta(2), std::bad_alloc);
    EXPECT_EQ(historik.hamta(1), facit[1]);
    ExpectSame(historik, facit);
}

// The point of the class: a hundred similar snapshots of a 40 kB text take a
// small part of a hundred whole copies.
TEST(UndoHistorik, KeepsSimilarSnapshotsCompactly)
{
    UndoHistorik historik;
    qsizetype hela = 0;
    for (int i = 0; i < 100; ++i) {
        const QByteArray text = Dokumenttext(i, 40000, false);
        hela += text.size();
        historik.lagra(i, text);
    }
    EXPECT_LT(historik.bytesHeld(), hela / 20);
}

// A layout change moves a number on every element from the first to the last:
// the links keep those lines, not the whole stretch between them, which would
// take a compressed copy of nearly the whole text per link.
TEST(UndoHistorik, KeepsNumbersMovedAllOverCompactly)
{
    auto version = [](int forskjutning) {
        QByteArray text;
        for (int i = 0; i < 1000; ++i)
            text += "\t<handelse idnr=\"H" + QByteArray::number(i) + "\">\n\t\t<namn>"
                + QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Md5).toHex()
                + "</namn>\n\t\t<ypos>" + QByteArray::number(i * 37 % 1000 + forskjutning) + "</ypos>\n\t</handelse>\n";
        return text;
    };
    UndoHistorik historik;
    QList<QByteArray> facit;
    for (int i = 0; i < 50; ++i) {
        facit.append(version(i * 131));
        historik.lagra(i, facit.last());
    }
    const qsizetype lankar = historik.bytesHeld() - facit.last().size();
    const qsizetype komprimerad = qCompress(facit.last(), 1).size();
    EXPECT_LT(lankar, 49 * komprimerad / 4);
    EXPECT_EQ(historik.hamta(3), facit[3]);
    ExpectSame(historik, facit);
}
