// The picture's keys.
#include "BildFixtur.h"

#include "interaction/Bildhandelser.h"

namespace {

TEST_F(BildTest, ArrowKeysMoveASelectedTextBoxOneUnitOrOntoTheGrid)
{
    struct Fall {
        Qt::Key key;
        bool shift;
        bool toppJusterad;
        qint64 x, y;
    };
    // Offset (7, -37), 150 x 36, grid 20.
    const Fall fall[] = {
        {Qt::Key_Right, false, true, 8, -37},  {Qt::Key_Left, false, true, 6, -37},
        {Qt::Key_Right, true, true, 25, -37},  {Qt::Key_Left, true, true, -15, -37},
        {Qt::Key_Up, true, true, 7, -60},      {Qt::Key_Down, true, true, 7, -20},
        {Qt::Key_Up, true, false, 7, -58},     {Qt::Key_Down, true, false, 7, -18},
        {Qt::Key_Up, false, false, 7, -38},    {Qt::Key_Down, false, true, 7, -36},
    };
    fonster->dok.valtElement = text;
    qsizetype snap = 0;
    for (const Fall& f : fall) {
        SCOPED_TRACE(testing::Message() << f.key << " shift " << f.shift << " top " << f.toppJusterad);
        text->Xpos = 7;
        text->Ypos = -37;
        text->w = 150;
        text->h = 36;
        fonster->dok.DokumentParametrar.setValue(QStringLiteral("toppJusteradeH"), f.toppJusterad);
        QTest::keyClick(bild(), f.key, f.shift ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(text->Xpos, f.x);
        EXPECT_EQ(text->Ypos, f.y);
        EXPECT_EQ(NyaSnapshots(), ++snap);
    }
    text->Xpos = 25;
    QTest::keyClick(bild(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(text->Xpos, 45);
    // Without a grid Shift moves one unit.
    fonster->dok.DokumentParametrar.setValue(QStringLiteral("gridSize"), 0);
    QTest::keyClick(bild(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(text->Xpos, 46);
}

TEST_F(BildTest, ArrowKeysOnOtherKindsMoveNothingButRecordASnapshot)
{
    auto b = AddBarrier(h1);
    fonster->dok.valtElement = b;
    QTest::keyClick(bild(), Qt::Key_Left);
    QTest::keyClick(bild(), Qt::Key_Right);
    EXPECT_EQ(NyaSnapshots(), 0) << "Left and Right on a barrier do nothing at all";
    EXPECT_FALSE(fonster->dok.andrad);
    QTest::keyClick(bild(), Qt::Key_Down);
    EXPECT_EQ(NyaSnapshots(), 1);
    EXPECT_TRUE(fonster->dok.andrad);

    fonster->dok.valtElement = h1;
    const qint64 x = h1->Xpos;
    QTest::keyClick(bild(), Qt::Key_Right);
    EXPECT_EQ(h1->Xpos, x);
    EXPECT_EQ(NyaSnapshots(), 2);
}

TEST_F(BildTest, KeysWithNothingSelected)
{
    fonster->dok.valtElement = nullptr;
    for (Tangent t : {Tangent::Vanster, Tangent::Hoger, Tangent::Upp, Tangent::Ned, Tangent::Annan})
        EXPECT_FALSE(huvudbilden_KeyDown(*fonster, t, false));
    EXPECT_TRUE(huvudbilden_KeyDown(*fonster, Tangent::Retur, false));
    EXPECT_EQ(NyaSnapshots(), 0);
    EXPECT_FALSE(fonster->dok.andrad);
    QTest::keyClick(bild(), Qt::Key_Return);
    EXPECT_TRUE(script.shown.isEmpty());
}

} // namespace
