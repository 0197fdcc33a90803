/*
 * Checks the real random source and the clock value that can seed it: draws lie from 0 up to but
 * not including 1, equal seeds repeat, and scaling a draw never reaches the range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "random_source.h"

namespace meldina {
namespace {

// With 200000 even draws about 200 should fall in each outer thousandth, so missing both ends
// would mean a squeezed range. ASSERT ends the test at the first bad draw instead of reporting
// thousands.
TEST(TimeSeededRandomTest, DrawsStayBelowOneAndTheSameSeedRepeats)
{
    TimeSeededRandom first;
    TimeSeededRandom second;
    first.SeedRandom(43210.5F);
    second.SeedRandom(43210.5F);
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const float draw = first.NextRandom();
        ASSERT_EQ(draw, second.NextRandom());
        ASSERT_GE(draw, 0.0F);
        ASSERT_LT(draw, 1.0F);
        lowest = std::min(lowest, draw);
        highest = std::max(highest, draw);
    }
    EXPECT_LT(lowest, 0.001F);
    EXPECT_GT(highest, 0.999F);
}

TEST(TimeSeededRandomTest, DifferentTimesGiveDifferentDraws)
{
    TimeSeededRandom morning;
    TimeSeededRandom evening;
    morning.SeedRandom(30000.25F);
    evening.SeedRandom(70000.75F);
    EXPECT_NE(morning.NextRandom(), evening.NextRandom());
}

// Rounding could lift the product to the range itself: 5500 must give at most 5499, or a ball
// would start outside its bounds.
TEST(DrawBelowTest, TheLargestDrawStaysBelowTheRange)
{
    const float largest = std::nextafter(1.0F, 0.0F);
    for (const int range : {3, 6, 56, 256, 4000, 5500}) {
        EXPECT_EQ(drawBelow(largest, range), range - 1) << range;
        EXPECT_EQ(drawBelow(0.0F, range), 0) << range;
    }
}

// Near 86400 a float moves in steps of 1/128, so the last milliseconds of a day can round up to
// 86400; the bound leaves room for that.
TEST(SecondsSinceMidnightTest, LiesWithinADay)
{
    const float now = secondsSinceMidnight();
    EXPECT_GE(now, 0.0F);
    EXPECT_LT(now, 86401.0F);
}

}  // namespace
}  // namespace meldina
