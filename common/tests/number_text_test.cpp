/*
 * Checks the three ways a long double is written with a decimal comma, and the writing of
 * integers. The general form picks plain or exponent notation by size, the exponent form has a
 * given number of significant digits, and the fixed form has a given number of decimals until its
 * digit limit is reached.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace numeric;

namespace {

struct TextCase {
    long double x;
    std::string text;
};

// Used for failure output only, so the precision lost in the cast does no harm.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << static_cast<double>(c.x) << " -> " << c.text;
}

} // namespace

class GeneralText : public ::testing::TestWithParam<TextCase> {};
TEST_P(GeneralText, Writes)
{
    EXPECT_EQ(GeneralNumberText(GetParam().x), GetParam().text);
}
// At most 15 significant digits are kept and trailing zeros dropped. Plain notation ends where 15
// digits before the comma no longer suffice: 999999999999999.9 rounds up to 1E15. On the small
// side 0.0001 is plain and 0.00001 is 1E-5. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralText,
    ::testing::Values(TextCase{0.0L, "0"}, TextCase{-0.0L, "0"}, TextCase{0.5L, "0,5"},
                      TextCase{1.0L / 3.0L, "0,333333333333333"}, TextCase{2.0L / 3.0L, "0,666666666666667"},
                      TextCase{100.0L, "100"}, TextCase{-2.5L, "-2,5"}, TextCase{0.0001L, "0,0001"},
                      TextCase{0.00001L, "1E-5"}, TextCase{999999999999999.0L, "999999999999999"},
                      TextCase{1e15L, "1E15"}, TextCase{1234567890123456.0L, "1,23456789012346E15"},
                      TextCase{999999999999999.9L, "1E15"},
                      TextCase{1.0L / 4.0L / 4 / 4 / 4 / 4 / 4 / 4 / 4 / 4 / 4 / 4 / 4 / 4, "1,49011611938477E-8"},
                      TextCase{-1e-300L, "-1E-300"}, TextCase{13.068702272837L, "13,068702272837"},
                      TextCase{1e4930L, "1E4930"}));

class ExponentText : public ::testing::TestWithParam<std::tuple<long double, int, std::string>> {};
TEST_P(ExponentText, Writes)
{
    const auto& [x, digits, text] = GetParam();
    EXPECT_EQ(ExponentNumberText(x, digits), text);
}
// The digit count includes the one before the comma, and the exponent always has a sign. Rounding
// can carry into the exponent: 9.996 with three digits becomes 10.0 and is written 1,00E+1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExponentText,
    ::testing::Values(
        std::make_tuple(0.0123L, 3, std::string("1,23E-2")), std::make_tuple(1.0L, 3, std::string("1,00E+0")),
        std::make_tuple(0.0L, 3, std::string("0,00E+0")), std::make_tuple(123456.0L, 3, std::string("1,23E+5")),
        std::make_tuple(9.996L, 3, std::string("1,00E+1")), std::make_tuple(-0.5L, 3, std::string("-5,00E-1")),
        std::make_tuple(1e-100L, 3, std::string("1,00E-100")), std::make_tuple(0.5L, 10, std::string("5,000000000E-1")),
        std::make_tuple(1.0L / 1024 / 1024 / 1024 / 1024 / 1024, 3, std::string("8,88E-16")),
        std::make_tuple(0.00001L, 5, std::string("1,0000E-5"))));

class FixedText : public ::testing::TestWithParam<TextCase> {};
TEST_P(FixedText, WritesFiveDecimalsTenDigits)
{
    EXPECT_EQ(FixedNumberText(GetParam().x, 5, 10), GetParam().text);
}
// Ten significant digits are computed, then zeros fill up to five decimals: 123456.7891234 gives
// 123456,7891 and then 123456,78910. A number that needs more than ten digits before the comma
// switches to exponent notation. A negative number that rounds to zero is written without its
// sign.
INSTANTIATE_TEST_SUITE_P(Cases, FixedText,
                         ::testing::Values(TextCase{0.5L, "0,50000"}, TextCase{2.0L, "2,00000"},
                                           TextCase{-0.000004L, "0,00000"}, TextCase{-0.000006L, "-0,00001"},
                                           TextCase{123456.7891234L, "123456,78910"}, TextCase{9999999999.5L, "1E10"},
                                           TextCase{12345678901.0L, "1,23456789E10"}, TextCase{0.0L, "0,00000"},
                                           TextCase{1e-9L, "0,00000"}, TextCase{0.375L, "0,37500"},
                                           TextCase{1.0L / 3.0L, "0,33333"}, TextCase{0.000005L, "0,00001"},
                                           TextCase{99999.999996L, "100000,00000"}));

TEST(IntegerText, Writes)
{
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(-15), "-15");
    // Beyond 32 bits, so the parameter has to be a 64-bit integer.
    EXPECT_EQ(IntegerText(1234567890123LL), "1234567890123");
}
