/*
 * Pins down which texts count as natural numbers: one to nine ASCII digits, leading zeros allowed,
 * without sign, blank, separator, exponent or digits of other scripts.
 */
#include "core/natural_number.h"

#include <gtest/gtest.h>

#include <string>

using numeric::IsNaturalNumber;

TEST(IsNaturalNumber, AcceptsOneToNineDigits)
{
    for (const char* text : {"0", "007", "5", "999999999", "000000000"})
        EXPECT_TRUE(IsNaturalNumber(text)) << text;
}

TEST(IsNaturalNumber, RejectsEverythingElse)
{
    for (const char* text : {"", "1000000000", " 5", "5 ", "+5", "-5", "5,0", "5.0", "a", "1e3", "٣"})
        EXPECT_FALSE(IsNaturalNumber(text)) << '"' << text << '"';
}
