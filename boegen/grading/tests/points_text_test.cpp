/*
 * Checks how units become points in text: a decimal with a comma if two places hold it exactly,
 * otherwise a fraction, so 141/8 = 17.625 becomes 17 5/8.
 */
#include "points_text.h"

#include <gtest/gtest.h>

namespace boegen::grading {
namespace {

TEST(PointsText, ShowsEveryScoreExactly)
{
    struct Case {
        std::int64_t units;
        int unitsPerPoint;
        const char* text;
    };
    const Case cases[] = {
        {17, 1, "17"},    {35, 2, "17,5"},  {69, 4, "17,25"},  {341, 20, "17,05"}, {125, 7, "17 6/7"},
        {2, 3, "2/3"},    {0, 6, "0"},      {141, 8, "17 5/8"}, {-1, 3, "−1/3"},   {12, 6, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointsText(c.units, c.unitsPerPoint), QString::fromUtf8(c.text)) << c.units << "/" << c.unitsPerPoint;
}

} // namespace
} // namespace boegen::grading
