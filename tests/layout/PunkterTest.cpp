// Bounding points: the event's corners with and without text boxes, the row
// walks, and the per-kind extents that the event combines.
#include "layout/Punkter.h"

#include "Bygg.h"
#include "layout/Omfang.h"
#include "layout/Placering.h"
#include "surface/TextMotor.h"

#include <gtest/gtest.h>

namespace
{

void Place(QORSObjekt& e, qint64 x, qint64 y, qint64 w, qint64 h)
{
    e.Xpos = x;
    e.Ypos = y;
    Size(e, w, h);
}

// The height of an empty barrier label as the extents measure it (one line).
qint64 EmptyLabelHeight()
{
    return qint64(TextMotor::Height(TextStil { QStringLiteral("Calibri"), 10.0f, false }, HashadText(), 6));
}

} // namespace

TEST(Punkter, AnEventAloneIsItsOwnBox)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok);
    Place(*e, 10, 20, 120, 50);
    for (const Point& p : { GetMaxPoint(*e), GetMaxPointNoText(*e) })
        EXPECT_EQ(p, (Point { 130, 70 }));
    for (const Point& p : { GetMinPoint(*e), GetMinPoints(*e).med, GetMinPoints(*e).utan })
        EXPECT_EQ(p, (Point { 10, 20 }));
    EXPECT_EQ(GetParentsMaxPoint(*e), (Point { 0, 0 }));
    EXPECT_EQ(GetChildrensMinPoint(*e), GetMinPoint(*e));
}

TEST(Punkter, CornersCombinePerCoordinateOverEveryPart)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok);
    Place(*e, 100, 100, 120, 50);
    auto cause = AddCause(e);
    Place(*cause, 90, 40, 100, 30);
    auto sub = AddCause(cause);
    Place(*sub, 300, 0, 100, 30); // the tree reaches furthest right and highest
    auto b = AddBarrier(e);
    Place(*b, 154, 170, 12, 40); // the barrier reaches lowest
    auto text = AddTextBox(e, -50, -150, 40, 20);

    EXPECT_EQ(GetMaxPoint(*e), (Point { 400, 210 + EmptyLabelHeight() }));
    EXPECT_EQ(GetMinPoint(*e), (Point { 50, -50 })); // the text box reaches furthest left and up
    EXPECT_EQ(GetMinPoints(*e).med, GetMinPoint(*e));
    EXPECT_EQ(GetMinPoints(*e).utan, (Point { 90, 0 })); // the text box left out
    EXPECT_EQ(GetMaxPoint(*text), (Point { 90, -30 })); // absolute: the event's corner plus the offset
    text->Xpos = 500;
    EXPECT_EQ(GetMaxPoint(*e).x, 640);
    EXPECT_EQ(GetMaxPointNoText(*e).x, 400);
}

TEST(Punkter, RowWalksStopAtRowStarts)
{
    // E1 (first), E2, E3 with rad 0, E4 with rad 1, E5 with rad 0, E6 with rad 1.
    auto dok = NewDokument();
    const qint64 rads[] = { 0, 0, 0, 1, 0, 1 };
    for (int i = 0; i < 6; ++i) {
        auto e = AddEvent(*dok, 10, 10, rads[i]);
        Place(*e, 100 * (i + 1), 100 * (i + 1), 10, 10); // event i reaches (100i + 110, 100i + 110)
    }
    JusteraAllasPositioner(*dok); // links only matter here; put the boxes back
    for (int i = 0; i < 6; ++i)
        Place(*dok->Handelserna[i], 100 * (i + 1), 100 * (i + 1), 10, 10);
    const auto& h = dok->Handelserna;
    EXPECT_EQ(GetParentsMaxPoint(*h[3]), (Point { 310, 310 })); // E3, E2 and E1
    EXPECT_EQ(GetParentsMaxPoint(*h[4]), (Point { 410, 410 })); // E4 only
    EXPECT_EQ(GetParentsMaxPoint(*h[5]), (Point { 510, 510 })); // E5 and E4
    EXPECT_EQ(GetChildrensMinPoint(*h[3]), (Point { 400, 400 })); // E4 and E5, not E6
    EXPECT_EQ(GetChildrensMinPoint(*h[0]), (Point { 100, 100 }));
    EXPECT_EQ(GetChildrensMinPoint(*h[5]), GetMinPoint(*h[5]));

    for (const auto& e : h)
        Place(*e, -500, -500, 10, 10);
    EXPECT_EQ(GetParentsMaxPoint(*h[3]), (Point { 0, 0 })); // never below (0, 0)
}

TEST(Punkter, HiddenSecondDeviationBoxDoesNotCount)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok);
    Place(*e, 100, 0, 120, 50);
    auto d = AddDeviation(e);
    Place(*d, 166, 70, 80, 30);
    d->Xpos2 = -400;
    d->Ypos2 = 500;
    d->SetFlag(1, true); // the second box shows its title
    EXPECT_EQ(GetMinPoint(*d), (Point { -400, 70 }));
    EXPECT_EQ(GetMaxPoint(*d), (Point { 246, 530 }));
    d->dennaKolumnRitas = QList<bool>(7, false);
    d->SetFlag(6, true); // the first box shows only its real outcome, which is empty: hidden, still counted
    EXPECT_EQ(GetMinPoint(*d), (Point { 166, 70 }));
    EXPECT_EQ(GetMaxPoint(*d), (Point { 246, 100 }));
    EXPECT_EQ(GetMinPoint(*e), (Point { 100, 0 }));
}

TEST(Punkter, BarrierExtentsUseTheLabelAreaAsLastRecorded)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok);
    Place(*e, 100, 50, 120, 30);
    auto b = AddBarrier(e);
    Place(*b, 154, 100, 12, 40);
    const qint64 lh = EmptyLabelHeight();
    // Never drawn: the area (0, 0, 0, 0) is no area and does not reach back to x 0.
    EXPECT_EQ(GetMinPoint(*b), (Point { 100, 100 }));
    EXPECT_EQ(GetMaxPoint(*b), (Point { 166, 140 + lh }));
    // Drawn 200 wide on a 120 wide event (a user-set label width).
    b->textensYtaX = 60;
    b->textensYtaY = 145;
    b->textensYtaW = 200;
    b->textensYtaH = 80;
    EXPECT_EQ(GetMaxPoint(*b), (Point { 260, 225 }));
    EXPECT_EQ(GetMaxPointNoText(*b), (Point { 166, 140 + lh }));
    EXPECT_EQ(GetMinPoint(*b), (Point { 60, 100 }));
    // A move of the event takes the recorded area along: the label stays centred under it.
    FlyttaMig(*e, 300, 50, true);
    EXPECT_EQ(b->Xpos, 354);
    EXPECT_EQ(GetMaxPoint(*b), (Point { 460, 225 }));
    EXPECT_EQ(GetMinPoint(*e).x, 260);
    EXPECT_EQ(GetMinPoints(*e).utan.x, 260);
}

TEST(Punkter, OverlapNeedsMoreThanTouching)
{
    auto dok = NewDokument();
    auto a = AddEvent(*dok);
    auto b = AddEvent(*dok);
    auto c = AddEvent(*dok);
    Place(*a, 0, 0, 100, 30);
    Place(*b, 100, 0, 100, 30); // meets a along x = 100
    Place(*c, 99, 29, 10, 10); // one unit inside a's corner
    EXPECT_FALSE(OverlappingMe(*a, *b));
    EXPECT_FALSE(OverlappingMe(*b, *a));
    EXPECT_TRUE(OverlappingMe(*a, *c));
    EXPECT_TRUE(OverlappingMe(*c, *a));
}

// The margin pass takes an event's corners and boxes from one walk: they are
// what GetMinPoint, GetMaxPoint and AllaBoxarAv find each by itself, for parts
// of negative size, a hidden second deviation box far off, a barrier with and
// without its label area, and text boxes beyond everything.
TEST(Punkter, OneWalkGathersWhatTheSeparateQuestionsFind)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok);
    Place(*e, 100, 100, 120, 50);
    auto cause = AddCause(e);
    Place(*cause, 90, 40, 100, 30);
    Place(*AddCause(cause), 300, -20, -150, 30); // reaches left of its corner
    auto sub = AddCause(cause);
    Place(*sub, 40, 0, 20, -60);
    sub->lineSize = 9;
    sub->fontSize = -30;
    auto d = AddDeviation(e);
    Place(*d, 166, 170, 80, 30);
    d->Xpos2 = -900;
    d->Ypos2 = 900;
    d->dennaKolumnRitas = QList<bool>(7, false); // the second box hidden
    auto b = AddBarrier(e);
    Place(*b, 154, 220, 12, 40);
    AddTextBox(e, -400, 30);
    AddTextBox(e, 50, 600, 10, -700);
    const auto expectSame = [&] {
        const EventExtent extent = GatherExtent(*e);
        EXPECT_EQ(extent.min, GetMinPoint(*e));
        EXPECT_EQ(extent.max, GetMaxPoint(*e));
        const Boxar alone = AllaBoxarAv(*e);
        EXPECT_EQ(QList<qint64>({ extent.boxar.left, extent.boxar.top, extent.boxar.right, extent.boxar.bottom,
                      extent.boxar.lineSize, extent.boxar.fontSize }),
            QList<qint64>({ alone.left, alone.top, alone.right, alone.bottom, alone.lineSize, alone.fontSize }));
    };
    {
        SCOPED_TRACE("a label never drawn");
        expectSame();
    }
    b->textensYtaX = -50;
    b->textensYtaY = 270;
    b->textensYtaW = 700;
    b->textensYtaH = 90;
    {
        SCOPED_TRACE("a label area recorded");
        expectSame();
    }
    d->SetFlag(1, true);
    e->Orsaker.clear();
    {
        SCOPED_TRACE("no causes, the second box shown");
        expectSame();
    }
}
