/*
 * Checks number and percentage texts, the numbers through a table of value, decimals and expected
 * text that runs one test per entry.
 */
#include "evaluation/german_numbers.h"

#include <gtest/gtest.h>

namespace boegen::evaluation {
namespace {

struct NumberCase {
    double value;
    int decimals;
    const char* text;
};

class GermanNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(GermanNumbers, UseADecimalCommaWithoutGroupingOrTrailingZeros)
{
    EXPECT_EQ(GermanNumber(GetParam().value, GetParam().decimals), QString::fromUtf8(GetParam().text));
}

// 1234.25 shows that no thousands dot appears, -0.001 that a value rounded to zero loses its
// minus, and 100.0 that zeros without a comma stay.
INSTANTIATE_TEST_SUITE_P(Table, GermanNumbers,
                         ::testing::Values(NumberCase{12.5, 2, "12,5"}, NumberCase{3.0, 2, "3"},
                                           NumberCase{1234.25, 2, "1234,25"}, NumberCase{-0.001, 2, "0"},
                                           NumberCase{2.0 / 3.0, 3, "0,667"}, NumberCase{-1.5, 1, "-1,5"},
                                           NumberCase{100.0, 0, "100"}));

// Can share the name GermanNumbers because the table's tests are registered under
// "Table/GermanNumbers".
TEST(GermanNumbers, PercentOfAShare)
{
    EXPECT_EQ(GermanPercent(0.1234), QStringLiteral("12,3 %"));
    // Asks for 0 decimals because percentages keep their zeros; the default would give "100,0 %".
    EXPECT_EQ(GermanPercent(1.0, 0), QStringLiteral("100 %"));
}

} // namespace
} // namespace boegen::evaluation
