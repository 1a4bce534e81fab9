/*
 * Compares PointsText with a table of expected strings for scores held as whole units and units
 * per point, from whole points down to six-hundredths.
 */
#include "points_text.h"

#include <gtest/gtest.h>

namespace boegen::grading {
namespace {

TEST(PointsText, DecimalsWithACommaAndTheFractionOnlyWhereItIsShort)
{
    struct Case {
        std::int64_t units;
        int unitsPerPoint;
        // UTF-8, since the expected minus sign is not the ASCII hyphen; a plain "-" would not
        // match.
        const char* text;
    };
    const Case cases[] = {
        {17, 1, "17"},
        {35, 2, "17,5"},
        {69, 4, "17,25"},
        {341, 20, "17,05"},
        {125, 7, "17,86 (17 6/7)"},
        {2, 3, "0,67 (2/3)"},
        {0, 6, "0"},
        {141, 8, "17,63 (17 5/8)"}, // 17,625 rounds up
        {-1, 3, "−0,33 (−1/3)"},
        {12, 6, "2"},
        {55, 12, "4,58"},   // 4 7/12: no fraction of twelfths
        {157, 12, "13,08"}, // 13 1/12
        {1, 300, "0,00"},
        {599, 600, "1,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointsText(c.units, c.unitsPerPoint), QString::fromUtf8(c.text)) << c.units << "/" << c.unitsPerPoint;
}

} // namespace
} // namespace boegen::grading
