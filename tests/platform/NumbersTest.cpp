/*
 * Checks how text becomes numbers and numbers become text, mostly from tables of input and
 * expected result. Reading is lenient: what can't be read gives 0, and what is too large gives the
 * nearest limit of the type. The tests share no state, so their order does not matter.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>
#include <limits>

TEST(Numbers, TextToDoubleTakesTheLeadingNumberOnly)
{
    // The number ends at the first character that can't continue it, so "1e", with no digits after
    // the e, reads as 1.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        { "12abc", 12 },
        { "abc", 0 },
        { "", 0 },
        { "-3.7", -3.7 },
        { "  4.5 px", 4.5 },
        { "+2", 2 },
        { "1e3", 1000 },
        { "1e", 1 },
        { ".5", 0.5 },
        { "-.", 0 },
        { "3,5", 3 },
        { "nan", 0 },
        { "inf", 0 },
        { "1e-400", 0 },
        { "0.5120000000000001", 0.5120000000000001 },
        // Letters beyond ASCII end a number, digits of other scripts included.
        { "12é3", 12 },
        { "٣", 0 },
        { " 5", 0 },
        { "４2", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToDouble(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_EQ(TextToDouble(u"1e400"), std::numeric_limits<double>::max());
    EXPECT_EQ(TextToDouble(u"-1e400"), -std::numeric_limits<double>::max());
    // A 1 with 300 zeros is read to its last digit before the x ends it.
    EXPECT_EQ(TextToDouble(QStringLiteral("1") + QString(300, u'0') + QStringLiteral("x")), 1e300);
}

TEST(Numbers, IntegersTruncateTowardZeroAndSaturate)
{
    EXPECT_EQ(TextToInteger(u"12.9"), 12);
    // Rounding down would give -4 here.
    EXPECT_EQ(TextToInteger(u"-3.7"), -3);
    EXPECT_EQ(TextToInteger(u"1e400"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(TextToInteger(u"-1e400"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(TextToInteger(u"nan"), 0);
    EXPECT_EQ(SaturateToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(SaturateToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(SaturateToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    // The low 32 bits of this value are all zero, so a plain narrowing would give 0 instead of the
    // limit.
    EXPECT_EQ(SaturateToInt(qint64(1) << 40), std::numeric_limits<int>::max());
}

TEST(Numbers, RoundIsHalfAwayFromZeroAndTruncIsTowardZero)
{
    // The negative halves tell the rules apart: -2.5 gives -3, where rounding half up or half to
    // even would give -2.
    const struct {
        double value;
        int round;
        int trunc;
    } cases[] = {
        { 2.5, 3, 2 },
        { -2.5, -3, -2 },
        { 0.5, 1, 0 },
        { -0.5, -1, 0 },
        { 1.49, 1, 1 },
        { -3.7, -4, -3 },
        { 7, 7, 7 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.value), c.round) << c.value;
        EXPECT_EQ(Trunc(c.value), c.trunc) << c.value;
    }
    EXPECT_EQ(Round(1e20), std::numeric_limits<int>::max());
}

TEST(Numbers, DoubleTextIsShortestAndReadsBack)
{
    // Compared without tolerance: the text must hold enough digits to give the same double again.
    const double values[] = { 1.25, 2.0, 1.5, 0.5120000000000001, 0.1, -7.125, 1e21, 123456789.0 };
    for (const double v : values)
        EXPECT_EQ(TextToDouble(DoubleToText(v)), v) << v;
    EXPECT_EQ(DoubleToText(1.25), "1.25");
    EXPECT_EQ(DoubleToText(0.5120000000000001), "0.5120000000000001");
    EXPECT_EQ(DoubleToText(std::numeric_limits<double>::infinity()), "0");
}
