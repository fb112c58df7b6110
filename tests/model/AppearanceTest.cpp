// Paste Appearance between kinds, and the reset of a look.
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Handelse.h"
#include "model/Orsak.h"

#include <gtest/gtest.h>

namespace
{
// The six values that Paste Appearance is expected to carry over. The defaulted comparison covers
// all of them, and the member order must match the brace lists in BaseLook and SecondLook. Corner
// rounding is left out because a target keeps its own.
struct LookValues {
    Colour back;
    qint64 fontSize;
    Colour frame;
    qint64 line;
    QString font;
    Colour text;
    friend bool operator==(const LookValues&, const LookValues&) = default;
};

LookValues BaseLook(const QORSObjekt& e)
{
    return { e.backColor, e.fontSize, e.frameColor, e.lineSize, e.rutFont, e.textColor };
}

LookValues SecondLook(const Avvikelse& a)
{
    return { a.backColor2, a.fontSize2, a.frameColor2, a.lineSize2, a.rutFont2, a.textColor2 };
}

// Derives all six values from the seed, so two seeds never give equal looks. Seed 2 gives font
// size 12, line size 2 and "Font2".
void Paint(QORSObjekt& e, int seed)
{
    e.backColor = Colour(0x00100000u * std::uint32_t(seed));
    e.fontSize = 10 + seed;
    e.frameColor = Colour(0x00001000u * std::uint32_t(seed));
    e.lineSize = seed;
    e.rutFont = QStringLiteral("Font%1").arg(seed);
    e.textColor = Colour(0x05000000u + std::uint32_t(seed));
}

// Uses other offsets than Paint, so the two boxes of one deviation differ: with seed 1 the font
// sizes are 11 and 21. Single colours can coincide across seeds, as the back colour is 0x00200000
// both here with seed 1 and in Paint with seed 2. Compare whole looks, not one colour.
void PaintSecond(Avvikelse& a, int seed)
{
    a.backColor2 = Colour(0x00200000u * std::uint32_t(seed));
    a.fontSize2 = 20 + seed;
    a.frameColor2 = Colour(0x00002000u * std::uint32_t(seed));
    a.lineSize2 = 10 + seed;
    a.rutFont2 = QStringLiteral("Second%1").arg(seed);
    a.textColor2 = Colour(0x07000000u + std::uint32_t(seed));
}

// Source and target are each a cause or a deviation with its first or second box current.
enum class Side { Cause, DeviationFirst, DeviationSecond };

// Both deviation sides are painted alike and differ only in andraRutanMarkerad. Whatever decides
// between the boxes has to read that flag.
std::shared_ptr<QORSObjekt> Make(Side side, int seed)
{
    if (side == Side::Cause) {
        auto o = Orsak::Create(QString());
        Paint(*o, seed);
        return o;
    }
    auto a = Avvikelse::Create(QString());
    Paint(*a, seed);
    PaintSecond(*a, seed);
    a->andraRutanMarkerad = side == Side::DeviationSecond;
    return a;
}

// The side must be the one the object was made with: the cast is unchecked, and a cause has no
// second box.
LookValues CurrentLook(const QORSObjekt& e, Side side)
{
    return side == Side::DeviationSecond ? SecondLook(static_cast<const Avvikelse&>(e)) : BaseLook(e);
}

TEST(Appearance, AllNineCasesCopyOnlyTheCurrentBoxes)
{
    const Side sides[] = { Side::Cause, Side::DeviationFirst, Side::DeviationSecond };
    for (Side from : sides) {
        for (Side to : sides) {
            // Numbers the cases 0 to 8. Case 5 is 1 * 3 + 2, from a deviation's first box to a
            // deviation's second.
            SCOPED_TRACE(int(from) * 3 + int(to));
            // Different seeds, so a paste that does nothing cannot pass.
            auto source = Make(from, 1);
            auto target = Make(to, 2);
            // Both looks are taken before the paste, so a change to the source cannot slip into
            // the expected values.
            const LookValues expected = CurrentLook(*source, from);
            const LookValues sourceBefore = BaseLook(*source);
            target->SetSammaUtseende(*source);
            EXPECT_EQ(CurrentLook(*target, to), expected);
            EXPECT_EQ(BaseLook(*source), sourceBefore);
            if (to != Side::Cause) {
                // The other box of a deviation target stays as it was.
                auto& a = static_cast<Avvikelse&>(*target);
                // A second deviation painted with the target's seed stands for the target before
                // the paste. Only the box that was not current is compared with it.
                auto untouched = Avvikelse::Create(QString());
                Paint(*untouched, 2);
                PaintSecond(*untouched, 2);
                if (to == Side::DeviationFirst)
                    EXPECT_EQ(SecondLook(a), SecondLook(*untouched));
                else
                    EXPECT_EQ(BaseLook(a), BaseLook(*untouched));
            }
        }
    }
}

TEST(Appearance, TargetKeepsCornersAndItsOtherFields)
{
    auto barrier = Barriar::Create(QStringLiteral("b"));
    barrier->lineSize = 7;
    barrier->textColor = Colour(0x7F123456);
    // Differs from the 20 expected on the cause below, so a copied rounding would show.
    barrier->hornRundning = 3;
    auto cause = Orsak::Create(QStringLiteral("c"));
    cause->SetSammaUtseende(*barrier);
    EXPECT_EQ(cause->lineSize, 7);
    EXPECT_EQ(cause->textColor, Colour(0x7F123456));
    EXPECT_EQ(cause->hornRundning, 20);
    EXPECT_EQ(cause->namn, QStringLiteral("c"));
    EXPECT_EQ(cause->typ, 0);
}

TEST(Appearance, SetDefaultResetsLookAndBoxButNotSizingWidth)
{
    auto cause = Orsak::Create(QString());
    Paint(*cause, 3);
    // The width limit, the fixed-width flag and the width are all moved off their reset values, so
    // the checks below can tell what was reset from what was kept.
    cause->minMaxVidd = 175;
    cause->fastVidd = false;
    cause->autoHojd = false;
    cause->w = 400;
    cause->h = 90;
    cause->SetDefault();
    EXPECT_EQ(BaseLook(*cause), (LookValues { Colour(0xFFFFFF), 10, Colour(0), 2, "Calibri", Colour(0x01000000) }));
    // A reset gives square corners, although a newly created cause is expected to have a rounding
    // of 20 in the test above.
    EXPECT_EQ(cause->hornRundning, 0);
    EXPECT_EQ(cause->minMaxVidd, 175);
    EXPECT_TRUE(cause->fastVidd);
    // The automatic height stays off through the reset. The box is therefore not fitted to its
    // text, and its height is exactly the reset value of 30.
    EXPECT_FALSE(cause->autoHojd);
    EXPECT_EQ(cause->h, 30);
    EXPECT_EQ(cause->w, 175); // sized at its standard width
}

TEST(Appearance, DeviationSetDefaultResetsBothBoxes)
{
    auto a = Avvikelse::Create(QString());
    Paint(*a, 4);
    PaintSecond(*a, 4);
    a->hornRundning = 9;
    a->minMaxVidd = 300;
    a->fastVidd = false;
    a->h2 = 77;
    a->autoHojd = false; // the heights then stay at the reset value
    a->verkligtUtfall = QStringLiteral("kept");
    a->andraRutanMarkerad = true;
    a->SetDefault();
    // The line size is 1 here, against 2 for a cause.
    const LookValues deviationDefault { Colour(0xFFFFFF), 10, Colour(0), 1, "Calibri", Colour(0x01000000) };
    EXPECT_EQ(BaseLook(*a), deviationDefault);
    EXPECT_EQ(SecondLook(*a), deviationDefault);
    EXPECT_EQ(a->hornRundning, 0);
    // A deviation's standard width is reset, from 300 to 80, unlike a cause's, which is kept. Both
    // boxes then take this width.
    EXPECT_EQ(a->minMaxVidd, 80);
    EXPECT_TRUE(a->fastVidd);
    EXPECT_EQ(a->h2, 30);
    EXPECT_EQ(a->w, 80);
    EXPECT_EQ(a->w2, 80);
    // Content and the choice of current box are not part of the look, so they survive.
    EXPECT_EQ(a->verkligtUtfall, QStringLiteral("kept"));
    EXPECT_TRUE(a->andraRutanMarkerad);
}
} // namespace

namespace
{
// Both operations end by fitting the box to its text in the new look.
TEST(Appearance, TheBoxIsSizedAgainAfterwards)
{
    // Only the font size is raised; the empty text of this source plays no part in the target's
    // height.
    auto big = Orsak::Create(QString());
    big->fontSize = 30;
    const auto make = [](bool autoHojd) {
        auto o = Orsak::Create(QStringLiteral("Fatigue after a long night shift"));
        o->autoHojd = autoHojd;
        o->h = 30;
        return o;
    };
    auto following = make(true);
    following->SetSammaUtseende(*big);
    // Compared with the starting height and not with an exact number, since the result depends on
    // the font metrics of the machine.
    EXPECT_GT(following->h, 30);
    const qint64 tall = following->h;
    // The reset brings the font from 30 back to 10, so the same text needs less height.
    following->SetDefault();
    EXPECT_LT(following->h, tall);

    // With automatic height off, the larger font must not make the box grow.
    auto fixed = make(false);
    fixed->SetSammaUtseende(*big);
    EXPECT_EQ(fixed->h, 30);
}
} // namespace
