/*
 * Checks the German texts for chances, odds and significant digits against fixed examples. The
 * values are chosen to reach each form ChanceText can give and to sit close to its limits, so a
 * shifted threshold or a changed rounding shows up as a different text.
 */
#include "evaluation/class_results.h"
#include "evaluation/german_numbers.h"

#include <gtest/gtest.h>

namespace boegen::evaluation {
namespace {

TEST(ChanceTexts, ReadRightWithoutExponentsPaddingOrFalseCertainty)
{
    // 0.9995 and 0.999 lie on either side of the limit for "> 99,9 %". 9.9e-14 means odds of about
    // 1.01e13, which round to 10 Billionen, and 1e-300 is below the smallest chance that gets a
    // number.
    const struct {
        long double chance;
        const char* text;
    } cases[] = {
        {0.775L, "77,5 %"},
        {0.05L, "5 %"},
        {1.0L, "100 %"},
        {0.0L, "0 %"},
        {0.008179L, "0,82 %"},
        {0.0082L, "0,82 %"},
        {0.00042L, "0,042 %"},
        {0.00005L, "0,005 %"},
        {0.999999999993L, "> 99,9 %"},
        {0.9995L, "> 99,9 %"},
        {0.999L, "99,9 %"},
        {9.9e-14L, "< 0,001 % (etwa 1 zu 10 Billionen)"},
        {1e-10L, "< 0,001 % (etwa 1 zu 10 Milliarden)"},
        {3e-7L, "< 0,001 % (etwa 1 zu 3,3 Millionen)"},
        {1e-300L, "< 0,001 % (weniger als 1 zu 1000 Quadrillionen)"},
    };
    for (const auto& c : cases) {
        const QString text = ChanceText(c.chance);
        // The message shows the input chance, as all cases share this one line.
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << static_cast<double>(c.chance);
        EXPECT_FALSE(text.contains(QLatin1Char('E'))) << text.toStdString();
    }
}

TEST(ChanceTexts, TheShortFormLeavesOutOnlyTheComparison)
{
    EXPECT_EQ(ShortChanceText(1e-10L), QStringLiteral("< 0,001 %"));
    EXPECT_EQ(ShortChanceText(0.00042L), QStringLiteral("0,042 %"));
    EXPECT_EQ(ShortChanceText(0.0L), QStringLiteral("0 %"));
}

// Covers the branch without a number word, the singular of two words, and a plural: 4e-8 gives
// odds of 25,000,000.
TEST(OddsText, ComparesWithTwoSignificantDigits)
{
    EXPECT_EQ(OddsText(0.004L), QStringLiteral("etwa 1 zu 250"));
    EXPECT_EQ(OddsText(1e-6L), QStringLiteral("etwa 1 zu 1 Million"));
    EXPECT_EQ(OddsText(1e-9L), QStringLiteral("etwa 1 zu 1 Milliarde"));
    EXPECT_EQ(OddsText(4e-8L), QStringLiteral("etwa 1 zu 25 Millionen"));
}

TEST(SignificantNumber, KeepsAtMostTheDigitsAskedForInPlainForm)
{
    EXPECT_EQ(SignificantNumber(65.1945710975804L, 4), QStringLiteral("65,19"));
    EXPECT_EQ(SignificantNumber(0.00001234567L, 4), QStringLiteral("0,00001235"));
    // Zeros before the comma belong to the number and must survive the trimming.
    EXPECT_EQ(SignificantNumber(100.0L, 4), QStringLiteral("100"));
    EXPECT_EQ(SignificantNumber(0.5L, 4), QStringLiteral("0,5"));
    EXPECT_EQ(SignificantNumber(0.0L, 4), QStringLiteral("0"));
}

} // namespace
} // namespace boegen::evaluation
