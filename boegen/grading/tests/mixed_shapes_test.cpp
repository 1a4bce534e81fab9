// A test whose questions have their own number of options and answer mode:
// each question scored by its own kind on one exact grid, the best guesser
// with each question's own chances, the key's patterns per question.
// Points are checked against the rules in exact fractions, chances against
// every sheet a guesser can fill in.

#include "best_guess.h"
#include "class_grading.h"
#include "exam_scorer.h"

#include "testing/exact_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace boegen::grading {
namespace {

using model::AnswerMode;
using model::OptionSet;
using model::QuestionShape;
using testsupport::ExactScoring;
using testsupport::Fraction;

// Entry q of the key belongs to entry q of the shapes, so both lists need the same length; this is
// not checked here. The 4 options and the one-right mode passed first are only a starting point
// that the shapes then replace.
model::ExamDefinition MixedTest(const std::vector<QuestionShape>& shapes, const std::vector<OptionSet>& key)
{
    model::ExamDefinition definition =
        model::NewExamDefinition(QStringLiteral("Gemischt"), static_cast<int>(shapes.size()), 4, AnswerMode::OneRight);
    model::SetQuestionShapes(definition, shapes);
    // Set after the shapes, so that the key given by the test is what stands, whatever the calls
    // before left in it.
    definition.key = key;
    definition.grades = model::DefaultGrades(definition.questionCount);
    return definition;
}

// One set of options serves both kinds of question: the rule applies to those with several right
// answers, the penalty to those with one.
ScoringOptions Options(SeveralRightScoring rule, PenaltyFraction penalty = {})
{
    ScoringOptions options;
    options.severalRight = rule;
    options.wrongAnswerPenalty = penalty;
    return options;
}

// Translates the options for the reference scoring, which works in fractions and knows nothing of
// the grid under test. Any rule other than WeighedTicks is taken as all-or-nothing, so a third
// rule would need its own case here.
ExactScoring Exact(const ScoringOptions& options)
{
    return {Fraction(options.wrongAnswerPenalty.numerator, options.wrongAnswerPenalty.denominator),
            options.severalRight == SeveralRightScoring::WeighedTicks};
}

// Five questions of both kinds and of 2 to 5 options.
model::ExamDefinition SmallMixedTest()
{
    // Kept small because the guessing test below walks through whole sheets. The right answers are
    // C, then A and B, then A, B and E; the fourth question allows several answers but has only
    // one right.
    return MixedTest({{3, AnswerMode::OneRight},
                      {4, AnswerMode::SeveralRight},
                      {2, AnswerMode::OneRight},
                      {3, AnswerMode::SeveralRight},
                      {5, AnswerMode::OneRight}},
                     {0b100, 0b0011, 0b01, 0b010, 0b10000});
}

// Crosses both rules with and without a penalty, so a mistake that shows only when the two grids
// meet is caught. The penalties differ, 1/4 and 1/3, to ask for different denominators.
const ScoringOptions kScorings[] = {
    Options(SeveralRightScoring::AllOrNothing),
    Options(SeveralRightScoring::WeighedTicks),
    Options(SeveralRightScoring::WeighedTicks, {1, 4}),
    Options(SeveralRightScoring::AllOrNothing, {1, 3}),
};

TEST(MixedShapes, TheGridFitsEveryQuestionAndAlikeTestsKeepTheirs)
{
    // Penalty 1/4 and two right of five (halves and thirds): 12 units a point.
    const model::ExamDefinition mixed =
        MixedTest({{4, AnswerMode::OneRight}, {5, AnswerMode::SeveralRight}}, {0b0001, 0b00110});
    const ExamScorer scorer(mixed, Options(SeveralRightScoring::WeighedTicks, {1, 4}));
    // A right tick is worth 1/2, a wrong one costs 1/3 and a wrong single answer costs 1/4; 12 is
    // the smallest number that 2, 3 and 4 all divide.
    EXPECT_EQ(scorer.UnitsPerPoint(), 12);
    // Of counts questions from 1. A quarter of 12 units is 3, taken off.
    EXPECT_EQ(scorer.Of(1).WrongUnits(), -3);
    EXPECT_EQ(scorer.Of(2).UnitsOf(0b00010, 0b00110), 6);
    // B is right and A is wrong: 6 − 4 = 2 units. With B alone, one line up, nothing is taken off
    // and 6 remain.
    EXPECT_EQ(scorer.Of(2).UnitsOf(0b00011, 0b00110), 2);
    EXPECT_EQ(scorer.MaximumUnits(), 24);
    // All-or-nothing beside a penalty of 1/3: a right question earns the whole point.
    const ExamScorer allOrNothing(mixed, Options(SeveralRightScoring::AllOrNothing, {1, 3}));
    // All-or-nothing has no parts of a point, so the penalty alone sets the grid. The second
    // question must still be scaled to it and earn 3 units, not 1.
    EXPECT_EQ(allOrNothing.UnitsPerPoint(), 3);
    EXPECT_EQ(allOrNothing.Of(2).UnitsOf(0b00110, 0b00110), 3);

    // The three keys have 2, 3 and 1 right of 5, so weighed ticks need several denominators at
    // once. The grid of an exam with equal questions must be the one a single QuestionScorer finds
    // from the whole key.
    model::ExamDefinition alike = model::NewExamDefinition(QStringLiteral("T"), 3, 5, AnswerMode::SeveralRight);
    alike.key = {0b00011, 0b00111, 0b00001};
    for (const ScoringOptions& options :
         {Options(SeveralRightScoring::WeighedTicks), Options(SeveralRightScoring::AllOrNothing)})
        EXPECT_EQ(ExamScorer(alike, options).UnitsPerPoint(),
                  QuestionScorer(alike.mode, alike.optionCount, options, alike.key).UnitsPerPoint());
}

// Random sheets of a mixed test: every student's points as the rules give
// them, in exact fractions.
TEST(MixedShapes, EveryQuestionIsScoredByItsOwnKind)
{
    std::vector<QuestionShape> shapes;
    std::vector<OptionSet> key;
    // A fixed seed makes each run draw the same test and sheets, so a failure can be repeated.
    // Adding or dropping a call to random shifts all that follows.
    std::mt19937 random(11);
    for (int q = 0; q < 30; ++q) {
        // Gives 2 to 10 options.
        const int options = 2 + static_cast<int>(random() % 9);
        const bool several = random() % 3 == 0;
        shapes.push_back({options, several ? AnswerMode::SeveralRight : AnswerMode::OneRight});
        OptionSet right = 0;
        // Drawing among all subsets can give the empty set, and a question needs a right answer,
        // so the draw is repeated until there is one. The one-right branch shifts a single bit and
        // succeeds at once.
        while (right == 0)
            right = several ? static_cast<OptionSet>(random() % (1u << options))
                            : static_cast<OptionSet>(1u << (random() % options));
        key.push_back(right);
    }
    const model::ExamDefinition definition = MixedTest(shapes, key);
    // Makes sure the random definition is a valid one first; otherwise a failure further down
    // could not be told from a bad test setup.
    ASSERT_EQ(model::CheckDefinition(definition), QString());
    for (const ScoringOptions& options : kScorings) {
        std::vector<StudentAnswers> answers;
        std::vector<std::vector<OptionSet>> marked;
        for (int student = 0; student < 40; ++student) {
            StudentAnswers sheet = EmptyAnswers(definition);
            std::vector<OptionSet> ticks;
            for (int q = 0; q < definition.questionCount; ++q) {
                const int z = shapes[static_cast<std::size_t>(q)].optionCount;
                // Half the key, half anything (nothing too).
                OptionSet set =
                    random() % 2 == 0 ? key[static_cast<std::size_t>(q)] : static_cast<OptionSet>(random() % (1u << z));
                // set & −set keeps the lowest bit: 0b0110 becomes 0b0010, and an empty set stays
                // empty. One time in four this is left out, so that questions with one right
                // answer also meet sheets with several ticks.
                if (shapes[static_cast<std::size_t>(q)].mode == AnswerMode::OneRight && random() % 4 != 0)
                    set = static_cast<OptionSet>(set & static_cast<OptionSet>(-set)); // one tick
                // Only ticked boxes are written; the others keep what EmptyAnswers gave them.
                for (int option = 0; option < z; ++option)
                    if ((set >> option) & 1u)
                        sheet.decisions[static_cast<std::size_t>(q)][static_cast<std::size_t>(option)] =
                            model::BoxDecision::Marked;
                // The same ticks are kept as bit sets, in the same order as the sheets, so that
                // marked[s] and answers[s] describe one student.
                ticks.push_back(set);
            }
            answers.push_back(sheet);
            marked.push_back(ticks);
        }
        const ClassGrading grading = GradeClass(definition, options, answers);
        ASSERT_TRUE(grading.error.isEmpty()) << grading.error.toStdString();
        for (std::size_t s = 0; s < answers.size(); ++s) {
            // The expected points are a fraction and the result is a number of units, and they are
            // compared as such. A decimal comparison could hide a result that is off by a small
            // share of a point.
            const Fraction expected = testsupport::ExactTestPoints(definition, marked[s], Exact(options));
            EXPECT_TRUE(expected.IsUnits(grading.students[s].units, grading.unitsPerPoint))
                << "student " << s << ": " << grading.students[s].units << "/" << grading.unitsPerPoint << " vs "
                << expected.numerator << "/" << expected.denominator;
        }
        // The item table counts each question's own boxes.
        for (int q = 0; q < definition.questionCount; ++q)
            EXPECT_EQ(grading.items[static_cast<std::size_t>(q)].markedCounts.size(),
                      static_cast<std::size_t>(shapes[static_cast<std::size_t>(q)].optionCount));
    }
    // Answers of another shape are refused.
    StudentAnswers wrong = EmptyAnswers(30, definition.optionCount);
    // This sheet has the right number of questions but the same number of boxes in each, which
    // does not match the shapes. It is refused through the error text, not by an exception.
    EXPECT_TRUE(GradeClass(definition, kScorings[0], {wrong}).error.contains(QStringLiteral("passen nicht")));
}

// The ticks of one question a guesser makes, each with its chance.
using Choices = std::vector<std::pair<OptionSet, long double>>;

// Runs through the 2^z bit sets of a question with z options and keeps those with a chance above
// zero. Dropping the rest matters, since each set kept multiplies the number of sheets walked
// later. With z = 3 and exactly one tick, 3 of 8 sets remain.
Choices AllSubsets(int optionCount, const std::function<long double(OptionSet)>& chanceOf)
{
    Choices choices;
    for (unsigned set = 0; set < (1u << optionCount); ++set)
        if (const long double chance = chanceOf(static_cast<OptionSet>(set)); chance > 0.0L)
            choices.push_back({static_cast<OptionSet>(set), chance});
    return choices;
}

// Every sheet, scored by the rules: the chance of at least u units, u = 0 … max.
std::vector<long double> EnumeratedAtLeast(const model::ExamDefinition& definition, const ScoringOptions& options,
                                           int unitsPerPoint, const std::vector<Choices>& choices)
{
    // A question is worth at most one point. The vectors are one longer than this, because 0 units
    // is a score too.
    const auto maximum = static_cast<std::size_t>(definition.questionCount * unitsPerPoint);
    std::vector<long double> exactly(maximum + 1, 0.0L);
    std::vector<OptionSet> marked(static_cast<std::size_t>(definition.questionCount), 0);
    // Fills in question after question and multiplies the chances, as the questions are guessed
    // independently. Each level overwrites its own entry of marked, so nothing has to be undone on
    // the way back.
    std::function<void(std::size_t, long double)> walk = [&](std::size_t q, long double chance) {
        if (q == marked.size()) {
            const Fraction points = testsupport::ExactTestPoints(definition, marked, Exact(options));
            // Integer division would silently round a score that lies off the grid, so the next
            // check confirms that the units are exact. The value is then an index and must not be
            // negative.
            const std::int64_t units = points.numerator * unitsPerPoint / points.denominator;
            EXPECT_TRUE(points.IsUnits(units, unitsPerPoint));
            exactly[static_cast<std::size_t>(units)] += chance;
            return;
        }
        for (const auto& [set, probability] : choices[q]) {
            marked[q] = set;
            walk(q + 1, chance * probability);
        }
    };
    walk(0, 1.0L);
    std::vector<long double> atLeast(maximum + 1, 0.0L);
    long double tail = 0.0L;
    // Adds up from the top score downwards, so that entry u holds the chance of u units or more.
    // Testing before the decrement lets the unsigned index reach 0 without wrapping round.
    for (std::size_t u = maximum + 1; u-- > 0;) {
        tail += exactly[u];
        atLeast[u] = tail;
    }
    return atLeast;
}

// Every sheet a guesser with a number of random ticks per question can fill
// in, scored in exact fractions: for every vector of ticks (one right
// answer: blank or one box; several: 0 … z boxes) the chance of each score,
// and the best of them. The best guesser must reach it exactly, and beat the
// ways the grading tried before (each box with a chance p, the questions
// with one right answer of fewest options answered first).
TEST(MixedShapes, TheBestGuesserMatchesEveryTickCountPerQuestionEnumerated)
{
    const model::ExamDefinition definition = SmallMixedTest();
    for (const ScoringOptions& options : kScorings) {
        SCOPED_TRACE(::testing::Message() << "penalty " << options.wrongAnswerPenalty.numerator << ", weighed "
                                          << (options.severalRight == SeveralRightScoring::WeighedTicks));
        const BestGuess best(definition, options);
        // The enumeration uses the grid of the guesser under test, so that index u means the same
        // score on both sides.
        const int unitsPerPoint = best.UnitsPerPoint();
        std::vector<long double> bestEnumerated(static_cast<std::size_t>(best.MaximumUnits() + 1), 0.0L);
        std::vector<int> ticks(static_cast<std::size_t>(definition.questionCount), 0);
        // Sets a number of ticks for one question after another, counting from 1, while ticks is
        // indexed from 0. The choices are 2, 5, 2, 4 and 2, which makes 160 vectors, each with its
        // own enumeration.
        std::function<void(int)> everyVector = [&](int q) {
            if (q > definition.questionCount) {
                std::vector<Choices> choices;
                for (int question = 1; question <= definition.questionCount; ++question) {
                    const int z = definition.OptionCountOf(question);
                    const int j = ticks[static_cast<std::size_t>(question - 1)];
                    // z over j through the gamma function, as Γ(z + 1) = z!. For 2 of 4 boxes it
                    // is 24 / 2 / 2 = 6, so each of the six sets gets the chance 1/6.
                    const long double ways = std::tgamma(z + 1.0L) / std::tgamma(j + 1.0L) / std::tgamma(z - j + 1.0L);
                    choices.push_back(AllSubsets(z, [&](OptionSet set) {
                        return std::popcount(static_cast<unsigned>(set)) == j ? 1.0L / ways : 0.0L;
                    }));
                }
                const std::vector<long double> atLeast = EnumeratedAtLeast(definition, options, unitsPerPoint, choices);
                // The maximum is taken for each score by itself, since the vector that is best for
                // a low score need not be best for a high one. Zero units are left out: there is
                // nothing to win there.
                for (std::size_t u = 1; u < bestEnumerated.size(); ++u)
                    bestEnumerated[u] = std::max(bestEnumerated[u], atLeast[u]);
                return;
            }
            const QuestionShape shape = definition.ShapeOf(q);
            // More than one tick in a question with one right answer is no strategy worth trying,
            // so only blank and one box are walked.
            const int most = shape.mode == AnswerMode::OneRight ? 1 : shape.optionCount;
            for (int j = 0; j <= most; ++j) {
                ticks[static_cast<std::size_t>(q - 1)] = j;
                everyVector(q + 1);
            }
        };
        everyVector(1);
        // The old ways: each box with a chance p in the questions of several right answers.
        std::vector<long double> oldWays(bestEnumerated.size(), 0.0L);
        // Question numbers of SmallMixedTest, ordered by their number of options. The list is
        // written by hand and has to follow if that test changes.
        const std::vector<int> oneRight = {3, 1, 5}; // 2, 3 and 5 options
        // Crosses 0 to 3 answered questions with the chances 5, 20, 35 up to 95 %, which gives 28
        // strategies.
        for (int answered = 0; answered <= 3; ++answered)
            for (int percent = 5; percent < 100; percent += 15) {
                std::vector<Choices> choices;
                for (int q = 1; q <= definition.questionCount; ++q) {
                    const QuestionShape shape = definition.ShapeOf(q);
                    const int z = shape.optionCount;
                    if (shape.mode == AnswerMode::OneRight) {
                        // The position in the list decides: with answered = 2, questions 3 and 1
                        // are guessed and question 5 stays blank, as the single empty set with
                        // chance 1.
                        const auto rank = std::find(oneRight.begin(), oneRight.end(), q) - oneRight.begin();
                        choices.push_back(rank < answered
                                              ? AllSubsets(z,
                                                           [z](OptionSet set) {
                                                               return std::popcount(static_cast<unsigned>(set)) == 1
                                                                   ? 1.0L / z
                                                                   : 0.0L;
                                                           })
                                              : Choices{{0, 1.0L}});
                        continue;
                    }
                    const long double p = percent / 100.0L;
                    choices.push_back(AllSubsets(z, [&](OptionSet set) {
                        // Each of the t ticked boxes contributes p and each of the other z − t
                        // contributes 1 − p. Unlike above, the number of ticks is itself random
                        // here.
                        const int t = std::popcount(static_cast<unsigned>(set));
                        return std::pow(p, t) * std::pow(1.0L - p, z - t);
                    }));
                }
                const std::vector<long double> atLeast = EnumeratedAtLeast(definition, options, unitsPerPoint, choices);
                for (std::size_t u = 1; u < oldWays.size(); ++u)
                    oldWays[u] = std::max(oldWays[u], atLeast[u]);
            }
        for (std::int64_t units = 1; units <= best.MaximumUnits(); ++units) {
            const GuessChance chance = best.AtLeast(units);
            const long double expected = bestEnumerated[static_cast<std::size_t>(units)];
            // Must be equal in both directions: a lower value would miss a strategy, a higher one
            // would claim a chance that no sheet count supports.
            EXPECT_NEAR(static_cast<double>(chance.chance.value()), static_cast<double>(expected), 1e-12)
                << "units " << units;
            EXPECT_TRUE(chance.Exact()) << "units " << units;
            EXPECT_GE(chance.chance.value(), oldWays[static_cast<std::size_t>(units)] - 1e-12L) << "units " << units;
            // Works out the chance of the returned strategy once more. This ties the strategy to
            // its number; without it the right chance could come with the wrong way of ticking.
            EXPECT_NEAR(static_cast<double>(StrategyChance(definition, options, chance.strategy, units).value()),
                        static_cast<double>(chance.chance.value()), 1e-12);
        }
    }
}

// With one right answer per question and no penalty, the guesser answers
// everything, each question with its own chance 1/z: the chance of all
// right is the product.
TEST(MixedShapes, OneRightQuestionsAreGuessedWithTheirOwnChance)
{
    const model::ExamDefinition definition = MixedTest(
        {{2, AnswerMode::OneRight}, {3, AnswerMode::OneRight}, {4, AnswerMode::OneRight}, {10, AnswerMode::OneRight}},
        {0b1, 0b10, 0b100, 0b1000});
    const BestGuess best(definition, Options(SeveralRightScoring::AllOrNothing));
    // Without a penalty a unit is a point, so 4 units are all four questions right, with the
    // chance 1/240.
    EXPECT_NEAR(static_cast<double>(best.AtLeast(4).chance.value()), 1.0 / (2 * 3 * 4 * 10), 1e-15);
    // Answering costs nothing here, so no question is left blank: the strategy is the one that
    // answers all 4.
    EXPECT_EQ(best.AtLeast(4).strategy, AnsweringSome(definition, 4));
    // At least one right: 1 − (1/2 · 2/3 · 3/4 · 9/10).
    EXPECT_NEAR(static_cast<double>(best.AtLeast(1).chance.value()), 1.0 - 0.5 * 2.0 / 3.0 * 0.75 * 0.9, 1e-15);
    EXPECT_EQ(StrategyText(best.AtLeast(4).strategy), QStringLiteral("wer jede Frage zufällig beantwortet"));
}

TEST(MixedShapes, StrategiesOfBothKindsAreNamedInGerman)
{
    // The fields are the mode, the options, the right answers, the ticks and the number of
    // questions, in this order. The first two groups differ only in their ticks and belong
    // together: 9 blank and 3 answered are the "3 von 12" in the texts below.
    const TickGroup oneBlank{AnswerMode::OneRight, 4, 1, 0, 9};
    const TickGroup oneAnswered{AnswerMode::OneRight, 4, 1, 1, 3};
    const TickGroup oneAll{AnswerMode::OneRight, 4, 1, 1, 12};
    const struct {
        std::vector<TickGroup> groups;
        const char* text;
    } cases[] = {
        {{oneAll, {AnswerMode::SeveralRight, 5, 2, 2, 4}, {AnswerMode::SeveralRight, 5, 3, 3, 4}},
         "wer jede Frage mit einer richtigen Antwort zufällig beantwortet und bei den Fragen mit „*“ so viele "
         "Kästchen zufällig ankreuzt, wie sie richtige Antworten haben"},
        {{oneBlank, oneAnswered, {AnswerMode::SeveralRight, 5, 2, 0, 8}},
         "wer 3 von 12 Fragen mit einer richtigen Antwort zufällig beantwortet und den Rest leer lässt"},
        {{oneAll, {AnswerMode::SeveralRight, 5, 2, 0, 8}},
         "wer jede Frage mit einer richtigen Antwort zufällig beantwortet und die Fragen mit „*“ leer lässt"},
        // "die übrigen" after "3 von 12" would read as the other 9 one-right questions.
        {{oneBlank, oneAnswered, {AnswerMode::SeveralRight, 5, 2, 1, 8}},
         "wer 3 von 12 Fragen mit einer richtigen Antwort zufällig beantwortet, die anderen Fragen mit einer "
         "richtigen Antwort leer lässt und bei den Fragen mit „*“ je 1 Kästchen zufällig ankreuzt"},
        // One-right questions of several sizes are named per size.
        {{{AnswerMode::OneRight, 3, 1, 1, 1},
          {AnswerMode::OneRight, 4, 1, 1, 5},
          {AnswerMode::OneRight, 4, 1, 0, 5},
          {AnswerMode::SeveralRight, 5, 2, 1, 8}},
         "wer von den Fragen mit einer richtigen Antwort die mit 3 Antworten und 5 der 10 mit 4 Antworten zufällig "
         "beantwortet, die anderen Fragen mit einer richtigen Antwort leer lässt und bei den Fragen mit „*“ je 1 "
         "Kästchen zufällig ankreuzt"},
        {{{AnswerMode::OneRight, 3, 1, 0, 2},
          {AnswerMode::OneRight, 5, 1, 1, 4},
          {AnswerMode::SeveralRight, 5, 2, 0, 8}},
         "wer von den Fragen mit einer richtigen Antwort alle 4 mit 5 Antworten zufällig beantwortet und den Rest "
         "leer lässt"},
        {{{AnswerMode::OneRight, 4, 1, 0, 12}, {AnswerMode::SeveralRight, 5, 2, 1, 8}},
         "wer die Fragen mit einer richtigen Antwort leer lässt und bei den Fragen mit „*“ je 1 Kästchen zufällig "
         "ankreuzt"},
        {{oneAll, {AnswerMode::SeveralRight, 5, 2, 5, 8}},
         "wer jede Frage mit einer richtigen Antwort zufällig beantwortet und bei den Fragen mit „*“ alle Kästchen "
         "ankreuzt"},
        {{oneAll,
          {AnswerMode::SeveralRight, 5, 1, 2, 4},
          {AnswerMode::SeveralRight, 5, 2, 1, 4},
          {AnswerMode::SeveralRight, 5, 3, 1, 4}},
         "wer jede Frage mit einer richtigen Antwort zufällig beantwortet und von den Fragen mit „*“ bei denen mit "
         "einer richtigen Antwort 2, sonst 1 Kästchen zufällig ankreuzt"},
        // A split kind among them, and its single ones named again.
        {{oneAll,
          {AnswerMode::SeveralRight, 5, 2, 2, 1},
          {AnswerMode::SeveralRight, 5, 2, 3, 1},
          {AnswerMode::SeveralRight, 5, 3, 1, 4}},
         "wer jede Frage mit einer richtigen Antwort zufällig beantwortet und von den Fragen mit „*“ bei 1 der 2 "
         "Fragen mit 2 richtigen Antworten 2, bei der anderen 3 und bei denen mit 3 richtigen Antworten 1 Kästchen "
         "zufällig ankreuzt"},
        {{{AnswerMode::OneRight, 3, 1, 1, 1}, {AnswerMode::OneRight, 4, 1, 1, 5}, {AnswerMode::OneRight, 4, 1, 0, 5}},
         "wer die Frage mit 3 Antworten und 5 der 10 Fragen mit 4 Antworten zufällig beantwortet und den Rest leer "
         "lässt"},
    };
    // The whole sentence is compared, so a change of wording has to be made here as well. The
    // texts contain umlauts and German quotation marks and need decoding from UTF-8.
    for (const auto& c : cases)
        EXPECT_EQ(StrategyText(StrategyOf(c.groups)), QString::fromUtf8(c.text));
}

// The same letter everywhere ticks that letter where a question has it and
// leaves the others blank; a balanced key is judged per number of options.
TEST(MixedShapes, KeyPatternsTickOnlyTheBoxesAQuestionHas)
{
    model::ExamDefinition definition = SmallMixedTest();
    const ScoringOptions options = Options(SeveralRightScoring::WeighedTicks, {1, 3});
    const KeyPatterns check = CheckKeyPatterns(definition, options);
    const ExamScorer scorer(definition, options);
    // The letters go up to the largest question, which has 5 options, even though the other
    // questions lack some of them.
    ASSERT_EQ(check.patterns.size(), 2u + 5u); // blank, all, A … E
    for (const PatternScore& pattern : check.patterns) {
        std::vector<OptionSet> marked;
        for (int q = 1; q <= definition.questionCount; ++q) {
            // A mask of the boxes this question has. Without it the pattern "E" would tick a box
            // that a question of 3 options does not have.
            const OptionSet all = model::AllOptions(definition.OptionCountOf(q));
            if (pattern.pattern == QStringLiteral("alles leer"))
                marked.push_back(0);
            else if (pattern.pattern == QStringLiteral("alles angekreuzt"))
                marked.push_back(all);
            else
                marked.push_back(static_cast<OptionSet>((1u << (pattern.pattern.back().unicode() - u'A')) & all));
        }
        // Rebuilds each pattern's ticks from its name, the letter being the last character: C
        // gives bit 2, which is 0b100 with three options and nothing with two. The units must then
        // agree with the reference scoring.
        EXPECT_TRUE(testsupport::ExactTestPoints(definition, marked, Exact(options))
                        .IsUnits(pattern.units, scorer.UnitsPerPoint()))
            << pattern.pattern.toStdString();
    }
    // One right answer in questions of 3, 2 and 5 options: C, A, E is balanced in each group.
    EXPECT_EQ(check.balancedProposal, QString());
    // A is now right in all three one-right questions, yet no proposal is due: they have 3, 2 and
    // 5 options, so each is a group of its own, and one question cannot be spread any better.
    definition.key = {0b001, 0b0011, 0b01, 0b010, 0b00001};
    EXPECT_EQ(CheckKeyPatterns(definition, options).balancedProposal, QString());
    // Two questions of 2 options both A: B would balance them.
    definition = MixedTest({{2, AnswerMode::OneRight}, {2, AnswerMode::OneRight}, {3, AnswerMode::SeveralRight}},
                           {0b01, 0b01, 0b011});
    // The counts add up to 2, not 3: the question with several right answers takes no part in the
    // balance.
    EXPECT_EQ(CheckKeyPatterns(definition, options).balancedProposal,
              QStringLiteral("Ausgewogen wäre die Lösung mit 1 × A, 1 × B; jetzt: 2 × A, 0 × B."));
}

TEST(MixedShapes, TheScoringIsDescribedForBothKinds)
{
    const model::ExamDefinition definition = SmallMixedTest();
    const ScoringOptions options = Options(SeveralRightScoring::WeighedTicks, {1, 4});
    // An empty text means that the options are accepted, and ScoringFor then has to hand them back
    // unchanged.
    EXPECT_EQ(CheckScoringOptions(options, definition), QString());
    EXPECT_EQ(ScoringFor(options, definition), options);
    const QString text = ScoringDescription(options, definition);
    // The part for one right answer comes first and names the penalty; the part for several
    // follows after a semicolon, as checked next.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Fragen mit einer richtigen Antwort: 1 Punkt je richtige Antwort, "
                                               "Abzug 1/4 je falsche")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("; Fragen mit mehreren richtigen Antworten: Kreuze verrechnet")))
        << text.toStdString();
    // Without a question of one right answer a penalty has nothing to count for.
    const model::ExamDefinition several =
        MixedTest({{3, AnswerMode::SeveralRight}, {4, AnswerMode::SeveralRight}}, {0b011, 0b0001});
    EXPECT_FALSE(CheckScoringOptions(options, several).isEmpty());
    // The check reports the penalty, while ScoringFor sets it to 0/1. The two go together: one
    // tells the user, the other gives options that fit the test.
    EXPECT_EQ(ScoringFor(options, several).wrongAnswerPenalty, (PenaltyFraction{0, 1}));
}

} // namespace
} // namespace boegen::grading
