// Placement and moves of the parts under and above an event: deviation boxes,
// barrier, cause trees and text boxes.
#include "Bygg.h"
#include "layout/Placering.h"
#include "layout/Punkter.h"

#include <gtest/gtest.h>

namespace
{

Point Corner(const QORSObjekt& e)
{
    return { e.Xpos, e.Ypos };
}

std::shared_ptr<Handelse> EventAt(Dokument& dok, qint64 x, qint64 y, qint64 w, qint64 h)
{
    auto e = AddEvent(dok, w, h);
    e->Xpos = x;
    e->Ypos = y;
    return e;
}

} // namespace

TEST(Delar, DeviationBoxesStandEitherSideOfTheEventsCentre)
{
    struct Case {
        qint64 x, w, w2;
        Point first, second;
    } const cases[] = {
        { 60, 120, 80, { 126, 110 }, { 34, 110 } }, // the second box ends 6 left of the centre 120
        { 0, 120, 200, { 66, 110 }, { -146, 110 } }, // a wide second box reaches left of the event
        { 0, 121, 80, { 67, 110 }, { -26, 110 } }, // an odd width puts the centre on a half: rounded away from zero
    };
    for (const Case& c : cases) {
        auto dok = NewDokument();
        auto e = EventAt(*dok, c.x, 40, c.w, 50);
        auto d = AddDeviation(e);
        d->w = 500; // the first box's width plays no part
        d->w2 = c.w2;
        PlaceraMig(*d, 20);
        EXPECT_EQ(Corner(*d), c.first) << c.w2;
        EXPECT_EQ((Point { d->Xpos2, d->Ypos2 }), c.second) << c.w2;
    }
}

TEST(Delar, BarrierHangsBelowTheEventOrTheLowerDeviationBox)
{
    auto dok = NewDokument();
    auto e = EventAt(*dok, 100, 50, 120, 30);
    auto b = AddBarrier(e);
    PlaceraMig(*b, 20);
    EXPECT_EQ(Corner(*b), (Point { 154, 100 }));

    auto d = AddDeviation(e);
    d->Ypos = 120;
    d->h = 30; // first box ends at 150
    d->Ypos2 = 120;
    d->h2 = 50; // second ends at 170, and counts even when hidden
    d->dennaKolumnRitas = QList<bool>(7, false);
    PlaceraMig(*b, 20);
    EXPECT_EQ(Corner(*b), (Point { 154, 190 }));

    // In the pass the deviation is placed first and the barrier reads its new place.
    JusteraAllasPositioner(*dok);
    EXPECT_EQ(b->Ypos, std::max(d->Ypos + d->h, d->Ypos2 + d->h2) + 20);
}

TEST(Delar, CauseRowsFollowTheirOwnersAtAnyLevel)
{
    auto dok = NewDokument();
    auto e = EventAt(*dok, 0, 300, 120, 50);
    auto first = AddCause(e);
    auto second = AddCause(e);
    Size(*second, 100, 30);
    second->Xpos = 100;
    second->Ypos = 200;
    // Three sub-causes of widths 80, 100 and 60: B = 252, start = 24.
    AddCause(second, 80, 30);
    AddCause(second, 100, 40);
    AddCause(second, 60, 30);
    PlaceraMig(*second, 20);
    EXPECT_EQ(Corner(*second), (Point { 100, 200 })); // a cause with siblings keeps its corner
    const Point expected[] = { { 24, 150 }, { 110, 140 }, { 216, 150 } };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Corner(*second->Orsaker[i]), expected[i]) << i;
    EXPECT_EQ(GetBredasteVidd(*second), 252);
    EXPECT_EQ(GetBredasteVidd(*first), 100);

    // A cause wider than its row starts the row at its own left edge.
    auto wide = AddCause(e, 200, 30);
    wide->Xpos = 100;
    wide->Ypos = 0;
    AddCause(wide, 60);
    AddCause(wide, 80);
    PlaceraMig(*wide, 20);
    EXPECT_EQ(wide->Orsaker[0]->Xpos, 100);
    EXPECT_EQ(wide->Orsaker[1]->Xpos, 166);
}

TEST(Delar, ASingleSubCauseIsCentredWhateverItsSubtree)
{
    auto dok = NewDokument();
    auto e = EventAt(*dok, 0, 300, 120, 50);
    auto top = AddCause(e);
    AddCause(e); // two top causes: the top cause keeps its corner
    top->Xpos = 100;
    top->Ypos = 200;
    auto only = AddCause(top, 60);
    AddCause(only, 300);
    AddCause(only, 300);
    PlaceraMig(*top, 20);
    EXPECT_EQ(Corner(*only), (Point { 120, 150 }));
    EXPECT_EQ(only->Orsaker[0]->Xpos, 150 - 303); // its own row is centred on it
    EXPECT_EQ(GetOrsakerLevels(*top), 2);
    EXPECT_EQ(GetOrsakerLevels(*only->Orsaker[0]), 0);
    EXPECT_EQ(CheckOrsaksnivaer(*dok), 2);
}

TEST(Delar, EventMovesCarryItsPartsAndTextBoxesFollowByOffset)
{
    for (bool subtree : { true, false }) {
        auto dok = NewDokument();
        auto e = EventAt(*dok, 100, 100, 120, 50);
        auto d = AddDeviation(e);
        d->Xpos = 10;
        d->Ypos = 20;
        d->Xpos2 = 30;
        d->Ypos2 = 40;
        d->andraRutanMarkerad = true; // the event moves both boxes whichever is selected
        auto b = AddBarrier(e);
        b->Xpos = 50;
        b->Ypos = 60;
        b->textensYtaX = 7;
        auto cause = AddCause(e);
        cause->Xpos = 70;
        cause->Ypos = 80;
        auto sub = AddCause(cause);
        sub->Xpos = 90;
        sub->Ypos = 0;
        auto text = AddTextBox(e, -5, -30);
        const Point textBefore = GetMinPoint(*text);

        FlyttaMig(*e, 103, 90, subtree);
        EXPECT_EQ(Corner(*e), (Point { 103, 90 }));
        EXPECT_EQ(Corner(*d), (Point { 13, 10 }));
        EXPECT_EQ((Point { d->Xpos2, d->Ypos2 }), (Point { 33, 30 }));
        EXPECT_EQ(Corner(*b), (Point { 53, 50 }));
        EXPECT_EQ((Point { b->textensYtaX, b->textensYtaY }), (Point { 10, -10 })); // the label goes along
        EXPECT_EQ(Corner(*cause), (Point { 73, 70 }));
        EXPECT_EQ(Corner(*sub), subtree ? (Point { 93, -10 }) : (Point { 90, 0 }));
        EXPECT_EQ(Corner(*text), (Point { -5, -30 }));
        EXPECT_EQ(GetMinPoint(*text), (Point { textBefore.x + 3, textBefore.y - 10 }));
    }
}

TEST(Delar, DeviationAndTextBoxMovesTakeTheirOwnRules)
{
    auto dok = NewDokument();
    auto e = EventAt(*dok, 200, 100, 120, 50);
    auto d = AddDeviation(e);
    FlyttaMig(*d, 5, 6, true);
    EXPECT_EQ(Corner(*d), (Point { 5, 6 }));
    d->andraRutanMarkerad = true;
    FlyttaMig(*d, 7, 8, true);
    EXPECT_EQ((Point { d->Xpos2, d->Ypos2 }), (Point { 7, 8 }));
    EXPECT_EQ(Corner(*d), (Point { 5, 6 }));

    auto text = AddTextBox(e, 0, 0, 60, 30);
    FlyttaMig(*text, 150, 80, false); // a document point becomes the offset
    EXPECT_EQ(Corner(*text), (Point { -50, -20 }));
}

TEST(Delar, TextBoxesArePlacedOnlyWhenNew)
{
    auto dok = NewDokument();
    auto e = EventAt(*dok, 200, 100, 120, 50);
    auto text = AddTextBox(e, -1, -1, 80, 30);
    for (qint64 gap : { 0, 20, 6, -2 }) {
        PlaceraMig(*text, gap);
        EXPECT_EQ(Corner(*text), (Point { -1, -1 })) << gap;
    }
    PlaceraMig(*text, -1);
    EXPECT_EQ(Corner(*text), (Point { 0, -30 }));
    EXPECT_EQ(GetMinPoint(*text), (Point { 200, 70 }));
    EXPECT_EQ(GetMaxPoint(*text), (Point { 280, 100 }));
}
