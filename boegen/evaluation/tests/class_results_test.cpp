/*
 * Pins the exact German wording of chances and odds, from plain percentages to comparisons and
 * ranges. Most tests are tables or lists of a value and its expected text, with values chosen on
 * both sides of the points where the wording changes. The full and the short form are checked
 * against the same guesses, so a change to one that should have reached the other shows up here.
 */
#include "evaluation/class_results.h"
#include "evaluation/german_numbers.h"
#include "grading/best_guess.h"

#include <gtest/gtest.h>

namespace boegen::evaluation {
namespace {

TEST(ChanceTexts, ReadRightWithoutExponentsPaddingOrFalseCertainty)
{
    // The pairs around a limit matter most: 0.999 still reads "99,9 %" but 0.9995 must not round
    // up to 100, and 0.00005 is still a percentage while 3e-7 needs the comparison. Exactly 0 and
    // 1 are the only cases that read "0 %" and "100 %".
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
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << static_cast<double>(c.chance);
        // No expected text holds a capital E, so one found here comes from E-notation.
        EXPECT_FALSE(text.contains(QLatin1Char('E'))) << text.toStdString();
    }
}

TEST(ChanceTexts, TheShortFormLeavesOutOnlyTheComparison)
{
    EXPECT_EQ(ShortChanceText(1e-10L), QStringLiteral("< 0,001 %"));
    EXPECT_EQ(ShortChanceText(0.00042L), QStringLiteral("0,042 %"));
    EXPECT_EQ(ShortChanceText(0.0L), QStringLiteral("0 %"));
}

// Covers the singular and plural words, the dots below a million and the lower end. 1 / 1234
// rounds to 12 hundreds, "1.200"; 1e-30 is too small for any comparison, so OddsNumber returns an
// empty string.
TEST(OddsText, ComparesWithTwoSignificantDigits)
{
    EXPECT_EQ(OddsText(0.004L), QStringLiteral("etwa 1 zu 250"));
    EXPECT_EQ(OddsText(1e-6L), QStringLiteral("etwa 1 zu 1 Million"));
    EXPECT_EQ(OddsText(1e-9L), QStringLiteral("etwa 1 zu 1 Milliarde"));
    EXPECT_EQ(OddsText(4e-8L), QStringLiteral("etwa 1 zu 25 Millionen"));
    // Thousands below a million with dots.
    EXPECT_EQ(OddsText(1.0L / 140000.0L), QStringLiteral("etwa 1 zu 140.000"));
    EXPECT_EQ(OddsText(1.0L / 1234.0L), QStringLiteral("etwa 1 zu 1.200"));
    EXPECT_EQ(OddsNumber(1.0L / 140000.0L), QStringLiteral("1 zu 140.000"));
    EXPECT_EQ(OddsNumber(1e-30L), QString());
}

// Builds a guess from the chance found and its upper bound. The strategy is left blank because
// these cases differ only in the two numbers.
grading::GuessChance Between(long double chance, long double atMost)
{
    return {chance, atMost, grading::BlankStrategy()};
}

TEST(ChanceTexts, TheBestGuesserAsOneNumberOrAsTheRangeWhereSearchAndBoundLieApart)
{
    // The factor between bound and chance decides the form: 0.0009 / 0.0005 is 1.8 and gives one
    // number, 0.0011 / 0.0005 is 2.2 and gives a range. An end too small for a percentage turns
    // into a comparison, as 3e-7 does beside 0,08 %. With 1e-40 the lower end has no comparison
    // either, so only the upper one is named.
    const struct {
        grading::GuessChance guess;
        const char* text;
        const char* shortText;
    } cases[] = {
        // Exact, or a bound within twice the chance: the chance found.
        {Between(0.0565L, 0.0565L), "5,7 %", "5,7 %"},
        {Between(0.0005L, 0.0009L), "0,05 %", "0,05 %"},
        {Between(0.0005L, 0.0008L), "0,05 %", "0,05 %"},
        {Between(9.2e-9L, 1.1e-8L), "< 0,001 % (etwa 1 zu 110 Millionen)", "< 0,001 %"},
        // Further apart: both ends.
        {Between(0.0005L, 0.0011L), "zwischen 0,05 % und 0,11 %", "0,05–0,11 %"},
        {Between(0.02L, 0.055L), "zwischen 2 % und 5,5 %", "2–5,5 %"},
        {Between(3e-7L, 0.0008L), "zwischen 1 zu 3,3 Millionen und 0,08 %", "bis 0,08 %"},
        {Between(9.2e-9L, 2e-8L), "< 0,001 % (zwischen 1 zu 110 Millionen und 1 zu 50 Millionen)", "< 0,001 %"},
        {Between(1e-40L, 3e-27L), "< 0,001 % (höchstens etwa 1 zu 330 Quadrillionen)", "< 0,001 %"},
        {Between(1e-40L, 1e-30L), "< 0,001 % (weniger als 1 zu 1000 Quadrillionen)", "< 0,001 %"},
    };
    for (const auto& c : cases) {
        // Names the chance in the failure message of both checks below.
        SCOPED_TRACE(static_cast<double>(c.guess.chance.value()));
        EXPECT_EQ(ChanceText(c.guess), QString::fromUtf8(c.text));
        EXPECT_EQ(ShortChanceText(c.guess), QString::fromUtf8(c.shortText));
    }
}

// The 100 shows that zeros before the comma survive the trimming, and the 0 that a value without a
// magnitude still gives a digit.
TEST(SignificantNumber, KeepsAtMostTheDigitsAskedForInPlainForm)
{
    EXPECT_EQ(SignificantNumber(65.1945710975804L, 4), QStringLiteral("65,19"));
    EXPECT_EQ(SignificantNumber(0.00001234567L, 4), QStringLiteral("0,00001235"));
    EXPECT_EQ(SignificantNumber(100.0L, 4), QStringLiteral("100"));
    EXPECT_EQ(SignificantNumber(0.5L, 4), QStringLiteral("0,5"));
    EXPECT_EQ(SignificantNumber(0.0L, 4), QStringLiteral("0"));
}

} // namespace
} // namespace boegen::evaluation
