#include "key_check.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace boegen::grading {
namespace {

using model::AnswerMode;
using model::OptionSet;

// Letters count from 0 for A, and each becomes a single bit in the key. The number of questions
// follows from the list.
model::ExamDefinition OneRight(const std::vector<int>& letters, int optionCount)
{
    model::ExamDefinition definition;
    definition.questionCount = static_cast<int>(letters.size());
    definition.optionCount = optionCount;
    definition.mode = AnswerMode::OneRight;
    definition.grades = model::DefaultGrades(definition.questionCount);
    for (const int letter : letters)
        definition.key.push_back(static_cast<OptionSet>(1u << letter));
    return definition;
}

TEST(KeyCheck, ALopsidedKeyPassesByTickingOneLetterAndIsWarnedAbout)
{
    // 30 × 4 with 14 × A: A everywhere gives 14 points, "ausreichend" from 13,5.
    std::vector<int> letters(14, 0);
    // The other 16 questions go round B, C and D, which makes 6, 5 and 5: the counts that the
    // proposal text must show.
    for (int i = 0; i < 16; ++i)
        letters.push_back(1 + i % 3);
    const KeyPatterns check = CheckKeyPatterns(OneRight(letters, 4), {});
    ASSERT_EQ(check.patterns.size(), 5u); // blank, A, B, C, D
    EXPECT_EQ(check.patterns[0].pattern, QStringLiteral("alles leer"));
    EXPECT_EQ(check.patterns[0].units, 0);
    EXPECT_EQ(check.patterns[1].pattern, QStringLiteral("überall A"));
    EXPECT_EQ(check.patterns[1].units, 14);
    // Grades count from 0 for the best, so 3 is the fourth grade.
    EXPECT_EQ(check.patterns[1].gradeIndex, 3);
    ASSERT_FALSE(check.warnings.isEmpty());
    EXPECT_EQ(check.warnings.front(),
              QStringLiteral("Warnung: Wer überall A ankreuzt, erhält 14 Punkte und damit „ausreichend“ (bestanden)."));
    EXPECT_EQ(check.balancedProposal,
              QStringLiteral("Ausgewogen wäre die Lösung mit 8 × A, 8 × B, 7 × C, 7 × D; jetzt: 14 × A, 6 × B, 5 × C, "
                             "5 × D."));
}

TEST(KeyCheck, ABalancedKeyWithAPenaltyGivesNoWarningAndNoProposal)
{
    std::vector<int> letters;
    for (int i = 0; i < 30; ++i)
        letters.push_back(i % 4);
    ScoringOptions options;
    options.wrongAnswerPenalty = {1, 3};
    const KeyPatterns check = CheckKeyPatterns(OneRight(letters, 4), options);
    EXPECT_TRUE(check.warnings.isEmpty()) << check.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(check.balancedProposal.isEmpty());
    // 8 × A right, 22 wrong at 1/3: 8 − 22/3 = 2/3.
    EXPECT_EQ(check.patterns[1].points, QStringLiteral("0,67 (2/3)"));
}

// Issue: "Wer überall A ankreuzt, erhält 5 Punkte und damit „mangelhaft“"
// four times over for a balanced key: that is what guessing gives anyway.
// A warning comes where the pattern passes or clearly beats the best
// guesser's expectation (here who answers everything: mean 5, two standard
// deviations 3,87 above it).
TEST(KeyCheck, WarnsOnlyWhereAPatternPassesOrClearlyBeatsGuessing)
{
    struct Case {
        int lettersA; // of 20 questions, the rest spread over B, C, D
        bool warned;
    };
    for (const Case c : {Case{5, false}, Case{8, false}, Case{11, true}, Case{14, true}}) {
        std::vector<int> letters(static_cast<std::size_t>(c.lettersA), 0);
        for (int i = 0; static_cast<int>(letters.size()) < 20; ++i)
            letters.push_back(1 + i % 3);
        const KeyPatterns check = CheckKeyPatterns(OneRight(letters, 4), {});
        const bool aWarned = std::any_of(check.warnings.begin(), check.warnings.end(), [](const QString& warning) {
            return warning.contains(QStringLiteral("überall A"));
        });
        EXPECT_EQ(aWarned, c.warned) << c.lettersA << " × A: " << check.warnings.join(QLatin1Char('\n')).toStdString();
        if (c.lettersA == 5) {
            EXPECT_TRUE(check.warnings.isEmpty()) << check.warnings.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// With several right answers allowed the best guesser ticks as many boxes as
// earn most on average, not each box with chance 1/2: 30 questions of 4
// options with one right each, all-or-nothing, one tick per question expects
// 7,5 points (two standard deviations: 4,74 above). A balanced key's 8 × A is
// what he gets anyway; 13 × A clearly beats him without passing; 20 × A passes.
// Weighed ticks, 20 questions of 5 options with one right each: two ticks
// expect 6 points (two standard deviations 3,29 above, beyond the pass at 9).
TEST(KeyCheck, SeveralRightAnswersAreJudgedAgainstTheBestGuessersExpectation)
{
    struct Case {
        SeveralRightScoring rule;
        int questions;
        int options;
        int lettersA; // the rest spread over the other letters
        bool warned;
    };
    for (const Case c : {Case{SeveralRightScoring::AllOrNothing, 30, 4, 8, false},
                         Case{SeveralRightScoring::AllOrNothing, 30, 4, 12, false},
                         Case{SeveralRightScoring::AllOrNothing, 30, 4, 13, true},
                         Case{SeveralRightScoring::AllOrNothing, 30, 4, 20, true},
                         Case{SeveralRightScoring::WeighedTicks, 20, 5, 4, false},
                         Case{SeveralRightScoring::WeighedTicks, 20, 5, 8, false},
                         Case{SeveralRightScoring::WeighedTicks, 20, 5, 9, true}}) {
        std::vector<int> letters(static_cast<std::size_t>(c.lettersA), 0);
        for (int i = 0; static_cast<int>(letters.size()) < c.questions; ++i)
            letters.push_back(1 + i % (c.options - 1));
        model::ExamDefinition definition = OneRight(letters, c.options);
        definition.mode = AnswerMode::SeveralRight;
        ScoringOptions options;
        options.severalRight = c.rule;
        const KeyPatterns check = CheckKeyPatterns(definition, options);
        const bool aWarned = std::any_of(check.warnings.begin(), check.warnings.end(), [](const QString& warning) {
            return warning.contains(QStringLiteral("überall A"));
        });
        EXPECT_EQ(aWarned, c.warned) << static_cast<int>(c.rule) << ", " << c.lettersA
                                     << " × A: " << check.warnings.join(QLatin1Char('\n')).toStdString();
        if (!c.warned) {
            EXPECT_TRUE(check.warnings.isEmpty()) << check.warnings.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST(KeyCheck, SeveralRightAnswersCheckEveryBoxTickedToo)
{
    // The helper's key of A only is a scaffold: the mode and every key entry are replaced below.
    model::ExamDefinition definition = OneRight(std::vector<int>(10, 0), 4);
    definition.mode = AnswerMode::SeveralRight;
    for (auto& right : definition.key)
        right = 0b1111; // all right: ticking everything is full marks
    ScoringOptions options;
    options.severalRight = SeveralRightScoring::WeighedTicks;
    const KeyPatterns check = CheckKeyPatterns(definition, options);
    ASSERT_GE(check.patterns.size(), 2u);
    // Index 1, which is A everywhere with one right answer, is the fully ticked sheet here.
    EXPECT_EQ(check.patterns[1].pattern, QStringLiteral("alles angekreuzt"));
    EXPECT_EQ(check.patterns[1].points, QStringLiteral("10"));
    EXPECT_EQ(check.patterns[1].gradeIndex, 0);
    EXPECT_TRUE(check.balancedProposal.isEmpty());
    EXPECT_FALSE(check.warnings.isEmpty());
}

TEST(KeyCheck, BalancedCountsSpreadTheRemainderOverTheFirstLetters)
{
    // Every letter gets 30 / 4 = 7, and the 2 left over go to A and B. With fewer questions than
    // letters, as in 3 over 4, the last letter gets none.
    EXPECT_EQ(BalancedLetterCounts(30, 4), (std::vector<int>{8, 8, 7, 7}));
    EXPECT_EQ(BalancedLetterCounts(20, 5), (std::vector<int>{4, 4, 4, 4, 4}));
    EXPECT_EQ(BalancedLetterCounts(3, 4), (std::vector<int>{1, 1, 1, 0}));
}

} // namespace
} // namespace boegen::grading
