// Minimum sizes with the real text engine (Carlito for "Calibri"): the four flag
// combinations, each kind's own rule, the passes and the reset.
#include "layout/MinStorlek.h"

#include "Bygg.h"

#include <gtest/gtest.h>

namespace
{

// About 240 units wide in bold at 10 points: three lines wrapped at 108, two at
// 188, four at 68, three at 88.
const QString kTitle = QStringLiteral("A title that needs two lines in a narrow box");

// Carlito, which stands in for "Calibri", sets its lines (win ascent 1950, win
// descent 550 and line gap 452 of its 2048 units) 1.4414 of its size apart: at
// 10 points, 13.33 units at 96 dots per inch, 19.22 units a line. A box is as
// tall as its lines and the margin of 12, the fraction dropped. The line break
// that ends a box text adds no line; an empty text takes one.
constexpr qint64 Lines(int lines, double points = 10.0)
{
    return qint64(lines * 2952.0 / 2048.0 * points * 96.0 / 72.0 + 12.0);
}
static_assert(Lines(1) == 31 && Lines(2) == 50 && Lines(3) == 69 && Lines(4) == 88);

// An event whose box shows its title only.
std::shared_ptr<Handelse> TitledEvent(Dokument& dok)
{
    auto e = AddEvent(dok);
    e->dennaKolumnRitas = QList<bool>(8, false);
    e->SetFlag(1, true);
    e->namn = kTitle;
    return e;
}

} // namespace

TEST(MinStorlek, BaseRuleFollowsTheTwoFlags)
{
    struct Case {
        bool fastVidd, autoHojd;
        qint64 w, h;
    } const cases[] = {
        { true, true, 120, Lines(3) }, // wrapped at 108
        { true, false, 120, 5 },
        { false, true, 200, Lines(2) }, // wrapped at 188
        { false, false, 200, 5 },
    };
    for (const Case& c : cases) {
        auto dok = NewDokument();
        auto e = TitledEvent(*dok);
        Size(*e, 200, 5);
        e->fastVidd = c.fastVidd;
        e->autoHojd = c.autoHojd;
        JusteraMinStorlek(*e);
        EXPECT_EQ(e->w, c.w) << c.fastVidd << c.autoHojd;
        EXPECT_EQ(e->h, c.h) << c.fastVidd << c.autoHojd;
        EXPECT_EQ(GetBoxHeight(*e, e->w - 12), c.w == 120 ? Lines(3) : Lines(2));
    }
}

TEST(MinStorlek, EmptyTextsAndDamagedSizesStillMeasure)
{
    auto dok = NewDokument();
    auto e = TitledEvent(*dok);
    e->namn.clear(); // no field left to show
    JusteraMinStorlek(*e);
    EXPECT_EQ(e->w, 120);
    EXPECT_EQ(e->h, Lines(1));
    e->namn = kTitle;
    e->fontSize = 0; // measured at 1 point, where the title fits one line
    JusteraMinStorlek(*e);
    EXPECT_EQ(e->h, Lines(1, 1.0));
    e->fastVidd = false;
    e->w = 5; // a wrap width below 1 wraps at 1
    JusteraMinStorlek(*e);
    EXPECT_GT(e->h, Lines(10, 1.0));
}

TEST(MinStorlek, DeviationSizesBothBoxesUnderOnePairOfFlags)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok);
    auto d = AddDeviation(e);
    d->dennaKolumnRitas = QList<bool>(7, false);
    d->SetFlag(4, true); // the first box shows its title; the second box is hidden
    d->namn = kTitle;
    d->namn2 = kTitle;
    d->fontSize2 = 14;
    Size(*d, 300, 5);
    d->w2 = 300;
    JusteraMinStorlek(*d);
    EXPECT_EQ(d->w, 80);
    EXPECT_EQ(d->w2, 80);
    EXPECT_EQ(d->h, Lines(4));
    EXPECT_EQ(d->h2, Lines(1, 14.0)); // sized though hidden, in its own look
    EXPECT_EQ(GetBoxHeight(*d, 68), 89); // four lines, 76.88 rounded to 77, and 12

    d->fastVidd = false;
    d->autoHojd = false;
    d->h = 3;
    d->h2 = 4;
    d->w2 = 150;
    JusteraMinStorlek(*d);
    EXPECT_EQ((QList<qint64> { d->w, d->h, d->w2, d->h2 }), (QList<qint64> { 80, 3, 150, 4 }));
    ResetMinStorlek(*d);
    EXPECT_EQ(d->w2, 80);
    EXPECT_EQ(d->h, Lines(4));
}

TEST(MinStorlek, BarrierIsAlwaysTwelveByForty)
{
    auto dok = NewDokument();
    auto b = AddBarrier(AddEvent(*dok));
    Size(*b, 300, 7);
    b->fastVidd = false;
    b->autoHojd = false;
    b->namn = kTitle;
    JusteraMinStorlek(*b);
    EXPECT_EQ((Point { b->w, b->h }), (Point { 12, 40 }));
    EXPECT_EQ(GetBoxHeight(*b, 999), 40);
}

TEST(MinStorlek, TextBoxTakesItsTextsWidthAndAlwaysItsHeight)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok);
    auto t = Fritext::Create(QStringLiteral("A note"), e);
    e->AddFritext(t);
    t->dennaKolumnRitas = QList<bool>(5, false);
    t->SetFlag(2, true); // the description is the note
    t->autoHojd = false; // not consulted
    JusteraMinStorlek(*t);
    // "A note" is 36.6 units wide in bold (Carlito's advances at 10 points); its
    // box wraps it 12 units narrower, on more than one line.
    EXPECT_NEAR(double(t->w), 36.6, 1.0);
    EXPECT_GT(t->h, Lines(1));

    t->fastVidd = false;
    t->w = 300;
    JusteraMinStorlek(*t);
    EXPECT_EQ(t->w, 300);
    EXPECT_EQ(t->h, Lines(1));
}

TEST(MinStorlek, CauseSizesItsSubtreeEachUnderItsOwnFlags)
{
    auto dok = NewDokument();
    auto e = AddEvent(*dok);
    auto top = AddCause(e, 300, 5);
    auto sub = AddCause(top, 300, 5);
    for (const auto& o : { top, sub }) {
        o->dennaKolumnRitas = QList<bool>(5, false);
        o->SetFlag(1, true);
        o->namn = kTitle;
    }
    sub->autoHojd = false;
    top->fastVidd = false;
    top->autoHojd = false;
    JusteraMinStorlek(*top);
    EXPECT_EQ((Point { top->w, top->h }), (Point { 300, 5 })); // both flags off: only the subtree is measured
    EXPECT_EQ((Point { sub->w, sub->h }), (Point { 100, 5 }));

    ResetMinStorlek(*top);
    EXPECT_TRUE(top->fastVidd && top->autoHojd);
    EXPECT_EQ((Point { top->w, top->h }), (Point { 100, Lines(3) })); // wrapped at 88
    EXPECT_FALSE(sub->autoHojd); // the sub-cause keeps its flags and its height
    EXPECT_EQ(sub->h, 5);
}

TEST(MinStorlek, PassesWalkEveryElementAndResetTurnsFlagsOn)
{
    auto dok = NewDokument();
    auto e = TitledEvent(*dok);
    auto cause = AddCause(e, 5, 5);
    auto sub = AddCause(cause, 5, 5);
    auto d = AddDeviation(e);
    auto b = AddBarrier(e);
    auto t = AddTextBox(e, 0, 0, 5, 5);
    const QList<std::shared_ptr<QORSObjekt>> all { e, cause, sub, d, b, t };
    for (const auto& element : all) {
        element->autoHojd = element->fastVidd = false;
        Size(*element, 5, 5);
    }
    JusteraAllasStorlek(*dok);
    for (const auto& element : { all[0], all[1], all[2], all[3] })
        EXPECT_EQ((Point { element->w, element->h }), (Point { 5, 5 })) << int(element->kind());
    EXPECT_EQ((Point { b->w, b->h }), (Point { 12, 40 }));
    EXPECT_EQ(t->w, 5);
    EXPECT_NE(t->h, 5); // a text box's height always follows its text

    ResetMinStorlek(*e); // the event's own box only
    EXPECT_TRUE(e->fastVidd && e->autoHojd);
    EXPECT_FALSE(cause->fastVidd);
    EXPECT_EQ(e->w, 120);

    ResetAllasStorlek(*dok);
    for (const auto& element : all) {
        if (element != sub) {
            EXPECT_TRUE(element->fastVidd && element->autoHojd) << int(element->kind());
        }
    }
    EXPECT_FALSE(sub->fastVidd); // reached through its top cause, flags kept
    EXPECT_EQ(cause->w, 100);
}
