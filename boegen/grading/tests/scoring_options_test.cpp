/*
 * Follows a penalty for wrong answers from typed text to a fraction and back, and checks the names
 * and descriptions of the scoring rules. ReadPenalty returns either a fraction or a German reason
 * that quotes the input, and PenaltyText must write something that it reads again.
 * CheckScoringOptions judges options that were set directly, without any text, so it has to apply
 * the limits itself; an empty message means that they are accepted.
 */
#include "scoring_options.h"

#include <gtest/gtest.h>

namespace boegen::grading {
namespace {

TEST(ReadPenalty, ReadsFractionsAndDecimalsInLowestTerms)
{
    struct Case {
        const char* text;
        PenaltyFraction penalty;
    };
    // A comma and a point both work, and spaces are ignored. Results are reduced, so "0,25" goes
    // from 25/100 to 1/4, and any zero becomes 0/1.
    const Case cases[] = {{"0", {0, 1}},   {"1", {1, 1}},    {"1/3", {1, 3}},  {" 2 / 6 ", {1, 3}}, {"0,25", {1, 4}},
                          {"0.5", {1, 2}}, {"0,1", {1, 10}}, {"1,00", {1, 1}}, {"3/100", {3, 100}}, {"0/7", {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PenaltyReading reading = ReadPenalty(QString::fromUtf8(c.text));
        ASSERT_TRUE(reading.ok) << reading.error.toStdString();
        EXPECT_EQ(reading.penalty, c.penalty);
    }
}

TEST(ReadPenalty, RefusesWhatIsNoFractionOfAPointAndQuotesIt)
{
    // The bounds are one point at most, denominators up to 100 and two decimals. "0,125" is
    // refused for its third decimal although 1/8 would be within the other bounds.
    for (const char* text : {"", "abc", "-1/3", "1,5", "4/3", "1/0", "0,125", "1/101", "1/3/4", "2"}) {
        SCOPED_TRACE(text);
        const PenaltyReading reading = ReadPenalty(QString::fromUtf8(text));
        EXPECT_FALSE(reading.ok);
        EXPECT_TRUE(reading.error.startsWith(QStringLiteral("Minuspunkte"))) << reading.error.toStdString();
        // An empty input leaves nothing to quote, so only the start of the message is checked for
        // it.
        if (!QString::fromUtf8(text).isEmpty()) {
            EXPECT_TRUE(reading.error.contains(QString::fromUtf8(text))) << reading.error.toStdString();
        }
    }
}

TEST(ReadPenalty, SaysWhyItRefuses)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text must get its own reason: "-1/3" is refused as negative and "4/3" as too large, not
    // as unreadable.
    const Case cases[] = {
        {"0,333", "mehr als zwei Nachkommastellen"},
        {"0,125", "mehr als zwei Nachkommastellen"},
        {"-1/3", "negativ"},
        {"abc", "keine Zahl und kein Bruch"},
        {"4/3", "mehr als ein Punkt"},
        {"1/0", "teilt durch 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PenaltyReading reading = ReadPenalty(QString::fromUtf8(c.text));
        EXPECT_FALSE(reading.ok);
        EXPECT_TRUE(reading.error.contains(QString::fromUtf8(c.reason))) << reading.error.toStdString();
    }
}

TEST(SeveralRightName, ReadsBackEveryRuleAndRefusesOthers)
{
    for (const SeveralRightScoring rule : {SeveralRightScoring::AllOrNothing, SeveralRightScoring::WeighedTicks})
        EXPECT_EQ(SeveralRightFromName(SeveralRightName(rule)), rule);
    // Spaces around a name do not matter. An unknown or null name gives no value instead of
    // falling back to a default rule, so the caller can tell the difference.
    EXPECT_EQ(SeveralRightFromName(QStringLiteral(" Kreuze ")), SeveralRightScoring::WeighedTicks);
    EXPECT_FALSE(SeveralRightFromName(QStringLiteral("anteilig")).has_value());
    EXPECT_FALSE(SeveralRightFromName(QString()).has_value());
}

TEST(ScoringDescription, NamesTheRuleAndThePenalty)
{
    ScoringOptions options;
    // Options left untouched must mean all-or-nothing.
    EXPECT_TRUE(ScoringDescription(options, model::AnswerMode::SeveralRight).startsWith(QStringLiteral("alles oder")));
    options.severalRight = SeveralRightScoring::WeighedTicks;
    EXPECT_TRUE(ScoringDescription(options, model::AnswerMode::SeveralRight).startsWith(QStringLiteral("Kreuze")));
    options.wrongAnswerPenalty = {1, 3};
    EXPECT_TRUE(ScoringDescription(options, model::AnswerMode::OneRight).contains(QStringLiteral("Abzug 1/3")));
}

TEST(PenaltyText, ReadsBackAsTheSameFraction)
{
    for (PenaltyFraction penalty : {PenaltyFraction{0, 1}, PenaltyFraction{1, 1}, PenaltyFraction{1, 3},
                                    PenaltyFraction{7, 100}, PenaltyFraction{2, 8}}) {
        const PenaltyReading reading = ReadPenalty(PenaltyText(penalty));
        ASSERT_TRUE(reading.ok);
        // Compares by cross-multiplication, since the text may come back reduced: 2/8 is read as
        // 1/4, and 1 × 8 = 2 × 4.
        EXPECT_EQ(reading.penalty.numerator * penalty.denominator, penalty.numerator * reading.penalty.denominator);
    }
}

TEST(CheckScoringOptions, RefusesPenaltiesOutsideOnePointAndWithSeveralRightAnswers)
{
    struct Case {
        PenaltyFraction penalty;
        model::AnswerMode mode;
        bool ok;
    };
    // 1/100 is the smallest penalty accepted and 1/101 just misses. A fraction valid in itself,
    // such as 1/3, is still refused with several right answers, where only 0 is allowed.
    const Case cases[] = {
        {{0, 1}, model::AnswerMode::OneRight, true},      {{1, 1}, model::AnswerMode::OneRight, true},
        {{1, 100}, model::AnswerMode::OneRight, true},    {{0, 1}, model::AnswerMode::SeveralRight, true},
        {{1, 3}, model::AnswerMode::SeveralRight, false}, {{2, 1}, model::AnswerMode::OneRight, false},
        {{-1, 3}, model::AnswerMode::OneRight, false},    {{1, 0}, model::AnswerMode::OneRight, false},
        {{1, 101}, model::AnswerMode::OneRight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.penalty.numerator << "/" << c.penalty.denominator);
        ScoringOptions options;
        options.wrongAnswerPenalty = c.penalty;
        const QString error = CheckScoringOptions(options, c.mode);
        EXPECT_EQ(error.isEmpty(), c.ok) << error.toStdString();
        // The message must name the setting at fault, in the same words that ReadPenalty starts
        // with.
        if (!c.ok) {
            EXPECT_TRUE(error.startsWith(QStringLiteral("Minuspunkte"))) << error.toStdString();
        }
    }
}

} // namespace
} // namespace boegen::grading
