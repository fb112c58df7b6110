// The picture's hit tests on document points.
#include "interaction/Traff.h"

#include "../layout/Bygg.h"
#include "AnalysGenerator.h"
#include "LitenStack.h"
#include "layout/Placering.h"
#include "model/Dokument.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// Builds small documents with boxes at known places and asks which element a point hits, and
// whether it lies in the bands where width, height or both can be changed. Most tests start from
// one event at (100, 50), 100 x 30, and place further parts by hand, so the expected numbers can
// be worked out from the box. `Hitta` reports the element and, for a deviation, which of its boxes
// was hit; `InObjekt` gives the element alone. The later tests cover search order, the boxes kept
// per event as a shortcut, and very long cause chains.
struct Fixtur {
    Dokument dok;
    std::shared_ptr<Handelse> e = AddEvent(dok, 100, 30);
    Fixtur()
    {
        e->Xpos = 100;
        e->Ypos = 50;
    }
};

TEST(Traff, EventBoxIncludesItsEdgesAndItsBands)
{
    Fixtur f;
    struct Fall {
        qint64 x, y;
        bool traff, bredd, hojd;
    };
    // Right and bottom edges belong to the box: it covers 100..200 x 50..80. The bands reach 8
    // units inwards, so width is changed at x 192..200 and height at y 72..80.
    const Fall fall[] = {
        { 100, 50, true, false, false },
        { 200, 80, true, true, true },
        { 201, 80, false, false, false },
        { 200, 81, false, false, false },
        { 192, 50, true, true, false },
        { 191, 60, true, false, false },
        { 100, 72, true, false, true },
        { 150, 71, true, false, false },
        { 196, 76, true, true, true },
        { 99, 60, false, false, false },
    };
    for (const Fall& c : fall) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(InObjekt(f.dok, c.x, c.y) == f.e, c.traff);
        EXPECT_EQ(PointInsideChangeWidth(*f.e, c.x, c.y), c.bredd);
        EXPECT_EQ(PointInsideChangeHeight(*f.e, c.x, c.y), c.hojd);
    }
}

TEST(Traff, TextBoxIsHitOnItsAbsoluteBox)
{
    Fixtur f;
    f.e->Xpos = 100;
    f.e->Ypos = 200;
    // The offset (-20, -50) from the event at (100, 200) gives the box 80..230 x 150..180.
    auto t = AddTextBox(f.e, -20, -50, 150, 30);
    EXPECT_EQ(InObjekt(f.dok, 80, 150), t);
    EXPECT_EQ(InObjekt(f.dok, 230, 180), t);
    // The raw offset read as a document point must hit nothing.
    EXPECT_EQ(InObjekt(f.dok, -20, -50), nullptr);
    EXPECT_TRUE(PointInsideChangeWidth(*t, 222, 160));
    EXPECT_FALSE(PointInsideChangeWidth(*t, 221, 160));
    EXPECT_TRUE(PointInsideChangeHeight(*t, 100, 172));
    EXPECT_FALSE(PointInsideChangeHeight(*t, 100, 171));
}

TEST(Traff, BarrierBarLabelAndWidenedLabelBand)
{
    Fixtur f;
    auto b = AddBarrier(f.e);
    b->Xpos = 144;
    b->Ypos = 100;
    b->w = 12;
    b->h = 40;
    b->textensYtaX = 300;
    b->textensYtaY = 140;
    b->textensYtaW = 60;
    b->textensYtaH = 20;
    EXPECT_EQ(InObjekt(f.dok, 150, 120), b); // the bar
    EXPECT_EQ(InObjekt(f.dok, 330, 150), b); // the label
    // Outside the label (300..360), so no hit, although the same point lies in the width band
    // tested next.
    EXPECT_EQ(InObjekt(f.dok, 370, 150), nullptr);
    // The band starts 8 units inside the label's right edge at 360 and runs on 20 units past it.
    for (qint64 x : { 352, 360, 380 })
        EXPECT_TRUE(PointInsideChangeWidth(*b, x, 150)) << x;
    for (qint64 x : { 351, 381 })
        EXPECT_FALSE(PointInsideChangeWidth(*b, x, 150)) << x;
    EXPECT_FALSE(PointInsideChangeWidth(*b, 156, 140)); // the bar has no band
    EXPECT_FALSE(PointInsideChangeHeight(*b, 330, 160));
}

TEST(Traff, DeviationSecondBoxCountsOnlyWhileShownAndIsReportedWithoutBeingWritten)
{
    Fixtur f;
    auto a = AddDeviation(f.e);
    a->dennaKolumnRitas = QList<bool>(7, false);
    a->Xpos = 100;
    a->Ypos = 100;
    a->Xpos2 = 250;
    a->Ypos2 = 100;
    // Being marked as selected does not make a hidden second box hittable.
    a->andraRutanMarkerad = true;
    EXPECT_EQ(InObjekt(f.dok, 300, 110), nullptr);
    EXPECT_FALSE(PointInsideChangeWidth(*a, 350, 110));

    a->SetFlag(1, true); // the second box's title is shown
    const Traff andra = Hitta(f.dok, 300, 110);
    EXPECT_EQ(andra.element, a);
    EXPECT_TRUE(andra.andraRutan);
    EXPECT_TRUE(PointInsideChangeWidth(*a, 350, 110));
    EXPECT_TRUE(PointInsideChangeHeight(*a, 300, 130));
    // The first box is reported although the element's own mark still says the second: the answer
    // comes from the point.
    const Traff forsta = Hitta(f.dok, 150, 110);
    EXPECT_EQ(forsta.element, a);
    EXPECT_FALSE(forsta.andraRutan);
    EXPECT_FALSE(Hitta(f.dok, 600, 600).element);
    EXPECT_TRUE(a->andraRutanMarkerad) << "a search never writes which box is selected";
}

TEST(Traff, CornerOfEachKindIsWhereItsTwoBandsMeet)
{
    Fixtur f; // the event's box (100, 50, 100, 30): its corner is 192..200 x 72..80
    auto o = AddCause(f.e, 60, 20);
    o->Xpos = 300;
    o->Ypos = 0; // corner 352..360 x 12..20
    auto t = AddTextBox(f.e, -20, -50, 150, 30); // absolute (80, 0): corner 222..230 x 22..30
    auto a = AddDeviation(f.e);
    a->dennaKolumnRitas = QList<bool>(7, false);
    a->Xpos = 100;
    a->Ypos = 100;
    Size(*a, 80, 30); // corner 172..180 x 122..130
    a->Xpos2 = 250;
    a->Ypos2 = 100;
    a->w2 = 80;
    a->h2 = 30; // corner 322..330 x 122..130, while the second box is shown
    auto b = AddBarrier(f.e);
    b->Xpos = 144;
    b->Ypos = 100;
    Size(*b, 12, 40);
    b->textensYtaX = 300;
    b->textensYtaY = 140;
    b->textensYtaW = 60;
    b->textensYtaH = 20;

    struct Fall {
        const char* vad;
        // A reference to the element, so the shared pointers above must outlive the table.
        const QORSObjekt& element;
        qint64 x, y;
        bool horn;
    };
    // Each near miss lies just outside a corner or in only one band. The point (126, -24) would be
    // in the text box's corner if its offset were taken as a place. A barrier has no height band,
    // so neither its label nor its bar has a corner.
    const Fall fall[] = {
        { "event, corner's top-left", *f.e, 192, 72, true },
        { "event, bottom-right edge", *f.e, 200, 80, true },
        { "event, left of the corner (bottom band only)", *f.e, 191, 76, false },
        { "event, above the corner (right band only)", *f.e, 196, 71, false },
        { "event, right of the box", *f.e, 201, 80, false },
        { "event, below the box", *f.e, 200, 81, false },
        { "event, its cause's corner is not its own", *f.e, 356, 16, false },
        { "cause, corner", *o, 352, 12, true },
        { "cause, just left", *o, 351, 16, false },
        { "cause, just below", *o, 356, 21, false },
        { "text box, corner of its absolute box", *t, 222, 22, true },
        { "text box, just above", *t, 226, 21, false },
        { "text box, the offset taken as a place", *t, 126, -24, false },
        { "deviation, first box's corner", *a, 180, 130, true },
        { "deviation, just outside the first box", *a, 181, 130, false },
        { "deviation, hidden second box's corner", *a, 326, 126, false },
        { "barrier, label's corner", *b, 356, 156, false },
        { "barrier, bar's corner", *b, 152, 136, false },
    };
    for (const Fall& c : fall)
        EXPECT_EQ(PointInsideChangeSize(c.element, c.x, c.y), c.horn) << c.vad;

    a->SetFlag(1, true); // the second box's title is shown
    EXPECT_TRUE(PointInsideChangeSize(*a, 322, 122));
    EXPECT_TRUE(PointInsideChangeSize(*a, 180, 130));
    EXPECT_FALSE(PointInsideChangeSize(*a, 321, 126));
    // The right band of one box and the bottom band of the other make no corner.
    a->Xpos2 = 150;
    a->Ypos2 = 80; // bottom band 150..230 x 102..110
    EXPECT_TRUE(PointInsideChangeWidth(*a, 176, 105));
    EXPECT_TRUE(PointInsideChangeHeight(*a, 176, 105));
    // The point is in the first box's right band (172..180) and in the second's bottom band.
    // Simply combining the width and height answers would give true here, so the corner has to be
    // tested box by box.
    EXPECT_FALSE(PointInsideChangeSize(*a, 176, 105));
}

TEST(Traff, OrderDecidesOverlapsAndHiddenPartsAreFound)
{
    Fixtur f;
    auto e2 = AddEvent(f.dok, 100, 30);
    e2->Xpos = 150;
    e2->Ypos = 50;
    auto t = AddTextBox(f.e, 50, 0, 100, 30); // over the event's own right half and e2
    // All three boxes cover this point; an event answers before its own text boxes.
    EXPECT_EQ(InObjekt(f.dok, 160, 60), f.e);
    EXPECT_EQ(InObjekt(f.dok, 240, 60), t) << "the earlier event's text box before the later event";

    auto o = AddCause(f.e);
    o->Xpos = 100;
    o->Ypos = 0;
    auto sub = AddCause(o, 20, 20);
    sub->Xpos = 110;
    sub->Ypos = 5;
    auto sub2 = AddCause(o, 20, 20);
    sub2->Xpos = 400;
    sub2->Ypos = 0;
    // Hiding the causes does not take them out of the search; both checks below still find one.
    f.dok.DokumentParametrar.setValue(QStringLiteral("visaOrsaker"), false);
    EXPECT_EQ(InObjekt(f.dok, 115, 10), o) << "the parent answers before a sub-cause inside it";
    // This sub-cause lies far outside its parent's box, so a miss on the parent must not end the
    // search below it.
    EXPECT_EQ(InObjekt(f.dok, 410, 10), sub2);
}

TEST(Traff, EmptyDocumentAndUndrawnLabelFindOnlyWhatTheyHold)
{
    Dokument tom;
    EXPECT_EQ(InObjekt(tom, 0, 0), nullptr);
    Fixtur f;
    auto b = AddBarrier(f.e);
    b->Xpos = 500;
    b->Ypos = 500;
    EXPECT_EQ(InObjekt(f.dok, 0, 0), b) << "the all-zero label box holds the origin";
    // Edges are included, so a label box of zero size holds exactly one point, its corner.
    EXPECT_EQ(InObjekt(f.dok, 1, 0), nullptr);
}

// The search passes over an event whose kept boxes lie off the point: at every
// point of a placed analysis of several rows it finds what it finds with no
// boxes kept, and the origin still finds a label that was never placed.
TEST(Traff, KeptBoxesChangeNothingThatIsFound)
{
    // The comparison runs in two passes: first with the boxes that placement has kept, then with
    // them emptied.
    const auto dok = Placerad(GenerateAnalys(12));
    QList<Traff> withBoxes;
    const auto everyPoint = [&](const std::function<void(qint64, qint64)>& visit) {
        // Goes 10 units beyond the outermost point so that some points hit nothing.
        for (qint64 y = 0; y <= dok->ytterstaPunkten.y + 10; y += 5)
            for (qint64 x = 0; x <= dok->ytterstaPunkten.x + 10; x += 5)
                visit(x, y);
    };
    everyPoint([&](qint64 x, qint64 y) { withBoxes.append(Hitta(*dok, x, y)); });
    QSet<const QORSObjekt*> found;
    for (const Traff& t : withBoxes)
        found.insert(t.element.get());
    // Guards against an empty comparison: if hardly anything were found, the two passes would
    // agree without proving much.
    EXPECT_GT(found.size(), 12 * 10) << "most elements of every event are found somewhere";
    EXPECT_TRUE(found.contains(nullptr));

    // An emptied box set leaves the search nothing to skip an event by, so the second pass is the
    // reference.
    for (const auto& e : dok->Handelserna)
        e->boxar = {};
    // Pairs the answers by position, which works because `everyPoint` visits the points in the
    // same order both times.
    qsizetype i = 0;
    everyPoint([&](qint64 x, qint64 y) {
        const Traff t = Hitta(*dok, x, y);
        const Traff& kept = withBoxes[i++];
        // A failed ASSERT leaves only this lambda call; the remaining points are still visited.
        ASSERT_EQ(t.element, kept.element) << x << "," << y;
        ASSERT_EQ(t.andraRutan, kept.andraRutan) << x << "," << y;
    });

    Fixtur f;
    auto b = AddBarrier(f.e);
    b->Xpos = 500;
    b->Ypos = 500;
    AnpassaPositionSetYtterstaPunkten(f.dok);
    // Makes sure the event really has kept boxes, or the origin check below would only repeat the
    // unplaced case.
    ASSERT_FALSE(f.e->boxar.tom());
    EXPECT_EQ(InObjekt(f.dok, 0, 0), b);
    EXPECT_EQ(InObjekt(f.dok, 1, 0), nullptr);
}

TEST(Traff, DeepCauseChainIsSearchedWithoutRecursion)
{
    KorMedLitenStack([] {
        Fixtur f;
        std::shared_ptr<QORSObjekt> owner = f.e;
        std::shared_ptr<Orsak> last;
        // Each cause hangs under the one before, so the depth equals the number of causes; a
        // search that called itself per link would use stack for each of them.
        for (int i = 0; i < kKedjaForLitenStack; ++i) {
            last = AddCause(owner, 10, 10);
            last->Xpos = 10000;
            last->Ypos = 10000;
            owner = last;
        }
        // Only the last link is moved away, so the hit requires passing every other cause first.
        last->Xpos = 20000;
        EXPECT_EQ(InObjekt(f.dok, 20005, 10005), last);
        EXPECT_EQ(InObjekt(f.dok, 30000, 10005), nullptr);
    });
}

} // namespace
