// The placement pass and the margin pass: events in rows, cause rows, the push,
// new rows, relinking, the drawing origin, and the deep and long cases.
#include "layout/Placering.h"

#include "Bygg.h"
#include "LitenStack.h"
#include "layout/BarriarEtikett.h"
#include "layout/Punkter.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace
{

Point Corner(const QORSObjekt& e)
{
    return { e.Xpos, e.Ypos };
}

} // namespace

TEST(Placering, EmptyAnalysisLeavesTheOriginAtTheMargin)
{
    auto dok = NewDokument();
    JusteraAllasPositioner(*dok);
    AnpassaPositionSetYtterstaPunkten(*dok);
    EXPECT_EQ(dok->ytterstaPunkten, (Point { 60, 20 }));
}

TEST(Placering, EventsFollowTheirPredecessorCentredOrTopAligned)
{
    for (bool top : { false, true }) {
        auto dok = NewDokument();
        auto first = AddEvent(*dok, 120, 50, 1); // a first event with rad 1 still starts at (0, 0)
        auto second = AddEvent(*dok, 100, 70);
        second->toppjustering = top;
        JusteraAllasPositioner(*dok);
        EXPECT_EQ(Corner(*first), (Point { 0, 0 }));
        EXPECT_EQ(Corner(*second), (Point { 180, top ? 0 : -10 })) << top;
    }
}

TEST(Placering, NewRowStandsDistansBelowThePreviousRow)
{
    auto dok = NewDokument();
    auto first = AddEvent(*dok);
    AddTextBox(first, 0, 100, 50, 50); // the previous row reaches y 150 through a text box
    first->Xpos = 0;
    first->Ypos = 0;
    auto row = AddEvent(*dok, 120, 50, 1);
    row->Xpos = 400;
    row->Ypos = 0;
    auto cause = AddCause(row, 100, 30);
    cause->Ypos = -80; // the new row's top, where the previous pass left it
    row->child.reset();
    PlaceraMig(*row, 60);
    EXPECT_EQ(Corner(*row), (Point { 0, 290 }));
    EXPECT_EQ(cause->Ypos, -80); // only the event moves

    // A text box of a later event of the same row that reaches higher moves the row further down.
    row->Ypos = 0;
    auto next = AddEvent(*dok);
    next->Xpos = 600;
    next->Ypos = 0;
    AddTextBox(next, 0, -120);
    row->child = next;
    PlaceraMig(*row, 60);
    EXPECT_EQ(row->Ypos, 330);
}

TEST(Placering, CauseRowsAreCentredWithSlotsAsWideAsTheirSubtrees)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok, 120, 50);
    auto narrow = AddCause(e, 100, 30);
    auto wide = AddCause(e, 120, 40);
    AddCause(wide, 72);
    AddCause(wide, 72);
    EXPECT_EQ(GetBredasteVidd(*wide), 150);
    EXPECT_EQ(GetBredasteVidd(*e), 256);
    JusteraAllasPositioner(*dok);
    EXPECT_EQ(Corner(*narrow), (Point { -68, -50 }));
    EXPECT_EQ(Corner(*wide), (Point { 53, -60 })); // bottoms share the line gridSize above the event
    EXPECT_EQ(Corner(*wide->Orsaker[0]), (Point { 38, -110 }));
    EXPECT_EQ(Corner(*wide->Orsaker[1]), (Point { 116, -110 }));
}

TEST(Placering, CornersLeftOfZeroAreTruncatedTowardZero)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok, 100, 50);
    auto left = AddCause(e, 50);
    AddCause(left, 20);
    AddCause(left, 27);
    auto right = AddCause(e, 100);
    JusteraAllasPositioner(*dok);
    // B = 159, start = Round(50 - 79.5) = -30 (half away from zero); -30 + 3 / 2 = -28.5.
    EXPECT_EQ(left->Xpos, -28);
    EXPECT_EQ(right->Xpos, 29);
}

TEST(Placering, AnOnlyCauseIsCentredOverItsEvent)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok, 120, 50);
    auto only = AddCause(e, 60);
    AddCause(only, 200); // a wide subtree does not move it off centre
    AddCause(only, 200);
    JusteraAllasPositioner(*dok);
    EXPECT_EQ(Corner(*only), (Point { 30, -50 }));
}

TEST(Placering, PushClearsThePreviousExtentBySixAndCarriesTheRowAlong)
{
    struct Case {
        qint64 causeWidth;
        qint64 rad;
        qint64 expectedX;
        qint64 expectedThird; // placed from the second's final place, then pushed clear of its cause
    } const cases[] = {
        { 280, 0, 386, 592 }, // extent starts at 280, previous ends at 300: pushed by 26
        { 238, 0, 360, 540 }, // starts at 301, one unit clear: not pushed
        { 280, 2, 360, 566 }, // rad 2 continues the row but is never pushed
    };
    for (const Case& c : cases) {
        auto dok = NewDokument();
        AddEvent(*dok, 300, 50);
        auto second = AddEvent(*dok, 120, 50, c.rad);
        auto cause = AddCause(second, c.causeWidth);
        auto third = AddEvent(*dok, 120, 50);
        JusteraAllasPositioner(*dok);
        EXPECT_EQ(second->Xpos, c.expectedX) << c.causeWidth << " " << c.rad;
        EXPECT_EQ(cause->Xpos, c.expectedX + 60 - c.causeWidth / 2) << c.causeWidth;
        EXPECT_EQ(third->Xpos, c.expectedThird) << c.causeWidth;
    }
}

TEST(Placering, TextBoxesTakeNoPartInThePush)
{
    auto dok = NewDokument();
    auto first = AddEvent(*dok, 300, 50);
    AddTextBox(first, 0, 0, 500, 20); // reaches far right of the first event
    auto second = AddEvent(*dok, 120, 50);
    AddTextBox(second, -300, 0); // reaches back over the first event
    JusteraAllasPositioner(*dok);
    EXPECT_EQ(second->Xpos, 360);
}

TEST(Placering, NewBarriersDoNotPushTheirEvents)
{
    // Barriers that were never drawn (as after New Barrier, or in a generated
    // analysis) have no label area yet; each event still follows 60 after the last.
    auto dok = NewDokument();
    for (int i = 0; i < 80; ++i)
        AddBarrier(AddEvent(*dok, 120, 50));
    JusteraAllasPositioner(*dok);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(dok->Handelserna[i]->Xpos, 180 * i) << i;
    AnpassaPositionSetYtterstaPunkten(*dok);
    EXPECT_EQ(dok->Handelserna.last()->Xpos, 60 + 180 * 79);
}

TEST(Placering, ChainLinksFollowTheListBeforeThePass)
{
    // Two rows where the second row's top is set by a later event's text box: the
    // new-row rule needs child links, which a document read back from a snapshot lacks.
    auto build = [] {
        auto dok = NewDokument();
        AddEvent(*dok);
        AddEvent(*dok);
        AddEvent(*dok, 120, 50, 1);
        auto later = AddEvent(*dok);
        AddTextBox(later, 0, -100);
        return dok;
    };
    auto linked = build();
    JusteraAllasPositioner(*linked);
    auto broken = build();
    for (const auto& e : broken->Handelserna) {
        e->child.reset();
        e->parent = broken->Handelserna.first();
    }
    JusteraAllasPositioner(*broken);
    for (qsizetype i = 0; i < linked->Handelserna.size(); ++i) {
        EXPECT_EQ(Corner(*broken->Handelserna[i]), Corner(*linked->Handelserna[i])) << i;
        EXPECT_EQ(broken->Handelserna[i]->child.lock(),
            i + 1 < broken->Handelserna.size() ? broken->Handelserna[i + 1] : nullptr);
    }
    EXPECT_EQ(broken->Handelserna.first()->parent.lock(), nullptr);
    EXPECT_EQ(linked->Handelserna[2]->Ypos, -1 + 50 + 60 + 101); // the later text box's reach counted
}

TEST(Placering, MarginPassShiftsTheDrawingIntoItsMarginOnly)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok, 120, 50);
    auto cause = AddCause(e, 180, 30); // centred: reaches 30 left of x 0 and 50 above y 0
    JusteraAllasPositioner(*dok);
    AnpassaPositionSetYtterstaPunkten(*dok);
    EXPECT_EQ(Corner(*cause), (Point { 60, 20 }));
    EXPECT_EQ(Corner(*e), (Point { 90, 70 }));
    EXPECT_EQ(dok->ytterstaPunkten, (Point { 240, 120 }));

    // A drawing already right of and below the margin stays where it is.
    FlyttaMig(*e, 200, 100, true);
    AnpassaPositionSetYtterstaPunkten(*dok);
    EXPECT_EQ(Corner(*e), (Point { 200, 100 }));
    EXPECT_EQ(dok->ytterstaPunkten, (Point { 350, 150 }));

    // A text box above everything decides the vertical shift.
    AddTextBox(e, 0, -200);
    AnpassaPositionSetYtterstaPunkten(*dok);
    EXPECT_EQ(e->Ypos, 220);
}

TEST(Placering, MarginPassRecordsLabelAreasSoRepeatedPassesDoNotDrift)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok, 120, 50);
    auto b = AddBarrier(e);
    b->SetFlag(1, true);
    b->namn = QStringLiteral("A rather long barrier label that wraps");
    AddCause(e, 180, 30);
    JusteraAllasPositioner(*dok);
    AnpassaPositionSetYtterstaPunkten(*dok);
    const Point placed = Corner(*e);
    // As the barrier's drawing records it: the label's width, centred on the event,
    // its lines under the bar (the first baseline 16 below it).
    EXPECT_EQ(b->textensYtaW, 120);
    EXPECT_EQ(b->textensYtaX, e->Xpos);
    EXPECT_GT(b->textensYtaY, b->Ypos + b->h);
    EXPECT_LT(b->textensYtaY, b->Ypos + b->h + 16);
    EXPECT_GT(b->textensYtaH, 18);
    for (int i = 0; i < 3; ++i) { // every zoom step or resize runs the margin pass again
        AnpassaPositionSetYtterstaPunkten(*dok);
        EXPECT_EQ(Corner(*e), placed);
    }
}

TEST(Placering, AdjustPositionPlacesTheSelectionAlone)
{
    auto dok = NewDokument();
    AddEvent(*dok);
    auto second = AddEvent(*dok);
    auto cause = AddCause(second);
    auto text = AddTextBox(second, 5, -30);
    JusteraAllasPositioner(*dok);
    second->SetIDNR(2);
    dok->Handelserna.first()->SetIDNR(1);

    FlyttaMig(*second, 500, 300, true);
    dok->valtElement = second;
    mJusteraPositioner(*dok);
    EXPECT_EQ(Corner(*second), (Point { 180, 0 }));
    EXPECT_EQ(Corner(*cause), (Point { 510, 250 })); // its cause stays until the next full pass

    dok->valtElement = text;
    mJusteraPositioner(*dok);
    EXPECT_EQ(Corner(*text), (Point { 5, -30 }));

    dok->valtElement = nullptr;
    mJusteraPositioner(*dok);
    EXPECT_EQ(Corner(*cause), (Point { 190, -50 }));
}

TEST(Placering, DamagedParametersAndPositionsAreGuarded)
{
    struct Case {
        Value distans;
        Value grid;
        qint64 expectedDistans;
        qint64 expectedGrid;
    } const cases[] = {
        { Value("abc"), Value("-5"), 60, 20 },
        { Value(qint64(0)), Value(qint64(-20)), 60, 20 },
        { Value("1e300"), Value("99999999999999999999"), kStorstaAvstand, kStorstaAvstand },
        { Value("75"), Value(qint64(8)), 75, 8 },
    };
    for (const Case& c : cases) {
        auto dok = NewDokument();
        dok->DokumentParametrar.setValue(QStringLiteral("Distans"), c.distans);
        dok->DokumentParametrar.setValue(QStringLiteral("gridSize"), c.grid);
        EXPECT_EQ(Distans(*dok), c.expectedDistans);
        EXPECT_EQ(GridSize(*dok), c.expectedGrid);
    }

    // Positions and sizes at the ends of the integer range saturate instead of overflowing.
    auto dok = NewDokument();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    auto first = AddEvent(*dok, kMax, kMax);
    AddCause(first, kMax, kMax);
    auto d = AddDeviation(first);
    d->w2 = kMax;
    AddBarrier(first);
    AddTextBox(first, std::numeric_limits<qint64>::min(), kMax);
    AddEvent(*dok, kMax, 50);
    JusteraAllasPositioner(*dok);
    AnpassaPositionSetYtterstaPunkten(*dok);
    EXPECT_GE(dok->ytterstaPunkten.x, 60);
}

TEST(Placering, DeepCauseChainLaysOutWithoutRecursion)
{
    KorMedLitenStack([] {
        constexpr int kDepth = kKedjaForLitenStack;
        auto dok = NewDokument();
        auto e = AddEvent(*dok, 120, 50);
        std::shared_ptr<QORSObjekt> owner = e;
        std::shared_ptr<Orsak> top;
        for (int i = 0; i < kDepth; ++i) {
            auto cause = AddCause(owner, 100, 30);
            if (!top)
                top = cause;
            owner = cause;
        }
        JusteraAllasPositioner(*dok);
        AnpassaPositionSetYtterstaPunkten(*dok);
        EXPECT_EQ(owner->Ypos, 20); // the deepest cause is the drawing's top
        EXPECT_EQ(owner->Xpos, top->Xpos);
        EXPECT_EQ(e->Ypos, 20 + qint64(kDepth) * 50);
        EXPECT_EQ(GetOrsakerLevels(*top), kDepth - 1);
        EXPECT_EQ(CheckOrsaksnivaer(*dok), kDepth - 1);
        EXPECT_EQ(GetBredasteVidd(*e), 120);
        EXPECT_EQ(GetMinPoint(*e), (Point { 60, 20 }));
    });
}

TEST(Placering, LongRowLaysOutWithoutRecursion)
{
    KorMedLitenStack([] {
        constexpr int kEvents = kKedjaForLitenStack;
        auto dok = NewDokument();
        for (int i = 0; i < kEvents; ++i)
            AddEvent(*dok, 120, 50);
        dok->Handelserna.last()->rad = 1; // its row walk goes back over the whole chain
        JusteraAllasPositioner(*dok);
        AnpassaPositionSetYtterstaPunkten(*dok);
        EXPECT_EQ(dok->Handelserna[kEvents - 2]->Xpos, 60 + qint64(kEvents - 2) * 180);
        EXPECT_EQ(Corner(*dok->Handelserna.last()), (Point { 60, 20 + 50 + 60 }));
        EXPECT_EQ(GetChildrensMinPoint(*dok->Handelserna.first()), (Point { 60, 20 }));
    });
}

// The second row's top stands Distans below the first row's bottom as the pass
// lays both out, wherever its parts stood before: a new part not yet placed
// (at -1), a part an earlier pass left far off, or none at all.
TEST(Placering, EachRowStandsExactlyDistansBelowTheRowBeforeWhereverItsPartsStood)
{
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<Handelse>&)> add;
    } const cases[] = {
        { "nothing", [](const std::shared_ptr<Handelse>&) {} },
        { "a new cause", [](const std::shared_ptr<Handelse>& e) { AddCause(e)->Ypos = -1; } },
        { "a sub-cause",
            [](const std::shared_ptr<Handelse>& e) {
                auto cause = AddCause(e);
                AddCause(cause, 80, 40)->Ypos = -1;
            } },
        { "a cause left far below", [](const std::shared_ptr<Handelse>& e) { AddCause(e)->Ypos = 5000; } },
        { "a deviation", [](const std::shared_ptr<Handelse>& e) { AddDeviation(e)->Ypos = -1; } },
        { "a barrier", [](const std::shared_ptr<Handelse>& e) { AddBarrier(e)->Ypos = -1; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dok = NewDokument();
        auto first = AddEvent(*dok);
        AddCause(first);
        AddBarrier(first);
        auto second = AddEvent(*dok, 120, 50, 1);
        second->Ypos = 700; // where an earlier pass left it
        auto third = AddEvent(*dok);
        c.add(second);
        c.add(third);
        JusteraAllasPositioner(*dok);
        const qint64 top = std::min(GetMinPoint(*second).y, GetMinPoint(*third).y);
        EXPECT_EQ(top - GetMaxPoint(*first).y, 60);
        // A second pass finds everything in its place.
        const Point placed = Corner(*third);
        JusteraAllasPositioner(*dok);
        EXPECT_EQ(Corner(*third), placed);
    }
}

// The margin pass keeps every event's boxes for the views, moves carry them,
// and a placement drops them until the next margin pass gathers them again.
TEST(Placering, TheMarginPassKeepsEachEventsBoxesForTheViews)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok);
    auto cause = AddCause(e, 300, 30);
    auto b = AddBarrier(e);
    b->fastVidd = false;
    b->textensYtaW = 400; // a label as wide as the user set it, wider than everything else
    b->namn = QString(80, QLatin1Char('W'));
    b->dennaKolumnRitas = QList<bool> { false, true, false, false, false };
    AddTextBox(e, -200, 0);
    JusteraAllasPositioner(*dok);
    EXPECT_TRUE(e->boxar.tom());
    AnpassaPositionSetYtterstaPunkten(*dok);
    const auto sides = [](const Boxar& k) { return QList<qint64> { k.left, k.top, k.right, k.bottom }; };
    ASSERT_FALSE(e->boxar.tom());
    EXPECT_EQ(e->boxar.left, e->Xpos - 200); // the text box
    EXPECT_EQ(e->boxar.top, cause->Ypos);
    EXPECT_EQ(e->boxar.right, b->textensYtaX + b->textensYtaW); // the label area
    EXPECT_EQ(e->boxar.bottom, b->textensYtaY + b->textensYtaH);
    EXPECT_GE(e->boxar.lineSize, Barriar::kStandardLineSize);

    const QList<qint64> before = sides(e->boxar);
    FlyttaMig(*e, e->Xpos + 30, e->Ypos - 7, true);
    EXPECT_EQ(sides(e->boxar), QList<qint64>({ before[0] + 30, before[1] - 7, before[2] + 30, before[3] - 7 }));
    EXPECT_EQ(e->boxar.bottom, b->textensYtaY + b->textensYtaH);

    PlaceraMig(*cause, GridSize(*dok));
    EXPECT_TRUE(e->boxar.tom());
}

// Rows of one event each, one under a text box far above it, one under a cause
// chain many levels high, one whose barrier's label wraps over many lines: after
// the placement and the margin pass, and after both again, each row's top lies
// Distans below the row before, text boxes and labels counted.
TEST(Placering, RowsOfOneEventKeepTheGapWhateverRisesAboveOrHangsBelowThem)
{
    auto dok = NewDokument();
    AddEvent(*dok);
    AddTextBox(AddEvent(*dok, 120, 50, 1), 10, -400);
    std::shared_ptr<QORSObjekt> owner = AddEvent(*dok, 120, 50, 1);
    for (int level = 0; level < 12; ++level)
        owner = AddCause(owner);
    auto labelled = AddEvent(*dok, 60, 50, 1);
    auto b = AddBarrier(labelled);
    b->namn = QStringLiteral("a label of many words that wraps under a narrow event over several lines");
    b->dennaKolumnRitas = QList<bool> { false, true, false, false, false };
    AddEvent(*dok, 120, 50, 1);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        JusteraAllasPositioner(*dok);
        AnpassaPositionSetYtterstaPunkten(*dok);
        for (qsizetype i = 1; i < dok->Handelserna.size(); ++i)
            EXPECT_EQ(GetMinPoint(*dok->Handelserna[i]).y - GetMaxPoint(*dok->Handelserna[i - 1]).y, Distans(*dok))
                << "row " << i + 1;
    }
    ASSERT_GT(b->textensYtaH, 3 * b->h);
}
