// The arrow with an open head, on the worked numbers.
#include "RecordingSurface.h"
#include "render/Ritverktyg.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

struct Pil {
    const char* name;
    int x1, y1, x2, y2;
    int stroke1x, stroke1y, stroke2x, stroke2y; // the ends of the two head strokes
};

class RitaPilTest : public ::testing::TestWithParam<Pil>
{
};

// For "Right" the tip is at x 235 and the pen is 2 wide, so both strokes start at x 236 and end at
// (231, 36) and (231, 44).
TEST_P(RitaPilTest, ShaftThenTwoStrokesFromHalfAPenRightOfTheTip)
{
    const Pil pil = GetParam();
    Recording r(600, 300);
    r.g.setPenWidth(2);
    r.g.setPenHeight(2);
    RitaPil(r.g, pil.x1, pil.y1, pil.x2, pil.y2, { 6, 2, 2 });
    // Stops the test here on a wrong count, before the indexing below could run past the list.
    ASSERT_EQ(r.items().size(), 3);
    EXPECT_TRUE(r.items()[0].isLine(pil.x1, pil.y1, pil.x2, pil.y2, 2, 2));
    EXPECT_TRUE(r.items()[1].isLine(pil.x2 + 1, pil.y2, pil.stroke1x, pil.stroke1y, 2, 2));
    EXPECT_TRUE(r.items()[2].isLine(pil.x2 + 1, pil.y2, pil.stroke2x, pil.stroke2y, 2, 2));
}

// Stroke order follows the direction of travel: the first stroke lies on its left, which is above
// for an arrow to the right and at the larger x for one pointing down.
INSTANTIATE_TEST_SUITE_P(WorkedNumbers, RitaPilTest,
    ::testing::Values(Pil { "Right", 179, 40, 235, 40, 231, 36, 231, 44 },
        Pil { "BackLeftAndDown", 399, 40, 55, 140, 60, 143, 58, 135 },
        Pil { "StraightDown", 100, 10, 100, 50, 104, 46, 96, 46 },
        Pil { "StraightUp", 100, 50, 100, 10, 96, 14, 104, 14 }),
    [](const ::testing::TestParamInfo<Pil>& info) { return std::string(info.param.name); });

// Equal points give no direction for a head, so the 3 x 3 pen leaves a single square at (50, 60).
TEST(RitaPil, EqualPointsDrawTheShaftAloneAsADot)
{
    Recording r(200, 200);
    r.g.setPenWidth(3);
    r.g.setPenHeight(3);
    RitaPil(r.g, 50, 60, 50, 60, { 9, 3, 3 });
    ASSERT_EQ(r.items().size(), 1);
    EXPECT_TRUE(r.items()[0].isFill(50, 60, 3, 3));
}

} // namespace
