/*
 * Checks how user text becomes a real or a 32-bit integer, with a comma as the decimal separator.
 * Accepted texts are compared exactly with their value; rejected ones must raise a conversion
 * error whose message quotes the input unchanged, blanks included.
 */
#include "core/number_reading.h"

#include <gtest/gtest.h>

#include <string>

using namespace numeric;

namespace {

// Gives the error message, or a fixed text when the reading succeeds, so that a wrongly accepted
// input fails the comparison and shows up by name.
std::string FailureOf(auto&& reading)
{
    try {
        reading();
    } catch (const ConversionError& failure) {
        return failure.what();
    }
    return "no failure";
}

} // namespace

class ReadsReal : public ::testing::TestWithParam<std::pair<std::string, long double>> {};
TEST_P(ReadsReal, Value)
{
    EXPECT_EQ(ReadReal(GetParam().first).value(), GetParam().second) << '"' << GetParam().first << '"';
}
// Missing parts count as zero: a lone comma is 0, and 1E or 1e- has exponent 0 and gives 1. Blanks
// may stand on both sides. Too small a number, as 1E-4999, quietly becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsReal,
    ::testing::Values(std::make_pair(std::string("1,5"), 1.5L), std::make_pair(std::string(" 1,5 "), 1.5L),
                      std::make_pair(std::string("-1,5"), -1.5L), std::make_pair(std::string("+,5"), 0.5L),
                      std::make_pair(std::string(","), 0.0L), std::make_pair(std::string("1e3"), 1000.0L),
                      std::make_pair(std::string("1E"), 1.0L), std::make_pair(std::string("2,5E-3"), 0.0025L),
                      std::make_pair(std::string("1E-4999"), 0.0L), std::make_pair(std::string("5,"), 5.0L),
                      std::make_pair(std::string("007"), 7.0L), std::make_pair(std::string("1E+2"), 100.0L),
                      std::make_pair(std::string("1e-"), 1.0L),
                      std::make_pair(std::string("0,168240544984731"), 0.168240544984731L),
                      std::make_pair(std::string("1E0000000003"), 1000.0L),
                      std::make_pair(std::string("1E4931"), 1e4931L)));

TEST(ReadsReal, RejectsWithTheTextInTheMessage)
{
    // Too large a number is a conversion error and not an overflow fault: 1E4933 lies above the
    // long double maximum of about 1.19E4932, while 1E4931 is still read.
    for (const std::string text :
         {"1.5", "", " ", "-", "1 000", "1E4933", "1E5000", "E5", "1,2,3", "1E5 x", "abc", "1,5e+x"}) {
        EXPECT_EQ(FailureOf([&] { ReadReal(text); }), "'" + text + "' is not a valid floating point value")
            << '"' << text << '"';
    }
}

TEST(ReadsReal, DenormalsAreKept)
{
    // The smallest normal long double is about 3.4E-4932, so this value exists only as a denormal
    // and must not be flushed to 0.
    const long double tiny = ReadReal("1E-4940").value();
    EXPECT_GT(tiny, 0.0L);
    EXPECT_LT(tiny, 1e-4930L);
}

class ReadsInteger : public ::testing::TestWithParam<std::pair<std::string, std::int32_t>> {};
TEST_P(ReadsInteger, Value)
{
    EXPECT_EQ(ReadInteger(GetParam().first), GetParam().second) << '"' << GetParam().first << '"';
}
// Hexadecimal digits fill the 32 bits as a pattern, so $FFFFFFFF is -1 and $80000000 the smallest
// integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsInteger,
    ::testing::Values(std::make_pair(std::string("42"), 42), std::make_pair(std::string(" 42"), 42),
                      std::make_pair(std::string("+42"), 42), std::make_pair(std::string("-2147483648"), INT32_MIN),
                      std::make_pair(std::string("2147483647"), INT32_MAX), std::make_pair(std::string("$1F"), 31),
                      std::make_pair(std::string("0x10"), 16), std::make_pair(std::string("x10"), 16),
                      std::make_pair(std::string("0X1f"), 31), std::make_pair(std::string("$FFFFFFFF"), -1),
                      std::make_pair(std::string("007"), 7), std::make_pair(std::string("0"), 0),
                      std::make_pair(std::string("$80000000"), INT32_MIN)));

TEST(ReadsInteger, RejectsWithTheTextInTheMessage)
{
    // Decimal input has no such wrap: 2147483648 is refused. Unlike with reals, a blank after the
    // number is an error, and so is a sign before a hexadecimal prefix.
    for (const std::string text :
         {"2147483648", "-2147483649", "42 ", "", "1,0", "-$10", "$", "0x", "$100000000", "$G", "abc", " "}) {
        EXPECT_EQ(FailureOf([&] { ReadInteger(text); }), "'" + text + "' is not a valid integer value")
            << '"' << text << '"';
    }
}
