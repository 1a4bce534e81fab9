/*
 * Compares calculated guessing chances with brute force. For small exams, each sheet a guessing
 * strategy can produce is scored by QuestionScorer, its probability is added to the score it
 * earns, and the sums are turned into "at least this many units" chances. StrategyChance must
 * agree with these for the single strategy, and BestGuess::AtLeast with the highest of them.
 * Further tests follow known exams through GradeClass with hand-worked numbers and pin the
 * shortened percent lists and the German strategy texts. The expected values depend on the helper
 * keys being valid and on question chances being independent, so they can be multiplied.
 */
#include "best_guess.h"

#include "class_grading.h"
#include "core/guess_probability.h"
#include "question_scorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace boegen::grading {
namespace {

using model::AnswerMode;
using model::OptionSet;

// The tolerance is relative because the compared chances range from 1 down to tiny tails: an
// expected 0.25 allows a difference of 2.5e-13, an expected 1e-6 only 1e-18.
void ExpectClose(long double actual, long double expected)
{
    // The floor of 1e-300 takes over when the expected chance is 0, where a relative tolerance
    // would be 0 too.
    const long double tolerance = std::max(1e-300L, std::fabs(expected) * 1e-12L);
    EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected), static_cast<double>(tolerance));
}

// Builds a fixed, valid key, so a failing case can be repeated. With one right answer and 4
// options the right option runs A, D, C, B as q grows. With several right answers the value stays
// within 1 and 2^optionCount − 1, so no question has an empty key or a bit beyond its options: 4
// options give 0b0010, 0b0111, 0b1100 for the first three questions. optionCount must be at least
// 1, or the remainders divide by zero.
model::ExamDefinition Definition(int questionCount, int optionCount, AnswerMode mode)
{
    model::ExamDefinition definition;
    definition.questionCount = questionCount;
    definition.optionCount = optionCount;
    definition.mode = mode;
    definition.grades = model::DefaultGrades(questionCount);
    const unsigned all = (1u << optionCount) - 1u;
    for (int q = 0; q < questionCount; ++q)
        definition.key.push_back(mode == AnswerMode::OneRight ? OptionSet(1u << ((q * 3) % optionCount))
                                                              : OptionSet((q * 5 + 1) % all + 1));
    return definition;
}

ScoringOptions Options(SeveralRightScoring rule, PenaltyFraction penalty = {})
{
    ScoringOptions options;
    options.severalRight = rule;
    options.wrongAnswerPenalty = penalty;
    return options;
}

// The ticks a guesser may make in one question, each with its chance.
using Choices = std::vector<std::pair<OptionSet, long double>>;

// Every sheet the guesser can fill in, scored by the real scorer: the
// chance of at least u units for every u.
std::map<std::int64_t, long double> EnumeratedAtLeast(const model::ExamDefinition& definition,
                                                      const ScoringOptions& options,
                                                      const std::function<Choices(int question)>& choicesOf)
{
    // Scores come from the scorer, not from a formula repeated here, so the comparison concerns
    // the probabilities alone.
    const QuestionScorer scorer(definition.mode, definition.optionCount, options, definition.key);
    std::map<std::int64_t, long double> exactly;
    std::vector<Choices> choices;
    for (int q = 0; q < definition.questionCount; ++q)
        choices.push_back(choicesOf(q));
    // Goes one question deeper per call, adding units and multiplying chances. The number of
    // leaves is the product of the choice counts: 6 questions with 4 choices give 4096 sheets. The
    // std::function is captured by reference so that the lambda can call itself.
    std::function<void(int, std::int64_t, long double)> walk = [&](int q, std::int64_t units, long double chance) {
        if (q == definition.questionCount) {
            // The total is raised to zero only at the leaf. With a penalty of a whole point,
            // wrong, right, right gives −1, 0, 1; cutting off at zero after each question would
            // give 2.
            exactly[std::max<std::int64_t>(units, 0)] += chance;
            return;
        }
        for (const auto& [marked, probability] : choices[static_cast<std::size_t>(q)])
            walk(q + 1, units + scorer.UnitsOf(marked, definition.key[static_cast<std::size_t>(q)]),
                 chance * probability);
    };
    walk(0, 0, 1.0L);
    std::map<std::int64_t, long double> atLeast;
    long double tail = 0.0L;
    // Running from the highest score down turns exact chances into tails. If exactly 0, 1 and 2
    // units have 0.25, 0.5 and 0.25, the tails become 0.25 for 2, 0.75 for 1 and 1 for 0.
    for (auto it = exactly.rbegin(); it != exactly.rend(); ++it) {
        tail += it->second;
        atLeast[it->first] = tail;
    }
    return atLeast;
}

// Looks up a tail for units that no sheet may hit exactly. The map holds reachable scores only, so
// lower_bound takes the next one up: with scores 0, 1 and 3, asking for 2 gives the chance of 3.
// Past the highest score the chance is 0.
long double AtLeastFrom(const std::map<std::int64_t, long double>& atLeast, std::int64_t units)
{
    // Totals are cut off at zero, so this is certain; returning 1 directly also avoids the
    // rounding left in the summed tail.
    if (units <= 0)
        return 1.0L;
    const auto found = atLeast.lower_bound(units);
    return found == atLeast.end() ? 0.0L : found->second;
}

// Pairs a strategy as StrategyChance receives it with the same behaviour spelled out as ticks and
// chances for one question. Both halves must describe the same guesser, or the comparison fails.
struct FamilyCase {
    GuessStrategy strategy;
    std::function<Choices(const model::ExamDefinition&, int question)> choices;
};

// Tries all 2^optionCount tick patterns, the empty one included, and drops those with chance 0.
// Dropping them changes no sum but keeps the walk from branching into sheets that cannot occur.
Choices Subsets(int optionCount, const std::function<long double(OptionSet)>& chanceOf)
{
    Choices choices;
    for (unsigned set = 0; set < (1u << optionCount); ++set) {
        const long double chance = chanceOf(static_cast<OptionSet>(set));
        if (chance > 0.0L)
            choices.push_back({static_cast<OptionSet>(set), chance});
    }
    return choices;
}

// The percentage matters to TickEachBox alone; the other three strategies are the same for any
// value. That lambda copies p because the returned vector outlives this call.
std::vector<FamilyCase> SeveralRightFamilies(int percent)
{
    const long double p = percent / 100.0L;
    return {
        {{GuessKind::Blank, 0, 0}, [](const model::ExamDefinition&, int) { return Choices{{0, 1.0L}}; }},
        {{GuessKind::TickAll, 0, 0},
         [](const model::ExamDefinition& d, int) {
             return Choices{{static_cast<OptionSet>((1u << d.optionCount) - 1u), 1.0L}};
         }},
        {{GuessKind::TickEachBox, 0, percent},
         [p](const model::ExamDefinition& d, int) {
             // Boxes are ticked independently, so a pattern has the chance p^ticks · (1 −
             // p)^(rest). With p = 0.25, two given ticks out of 4 have 0.0625 · 0.5625, about
             // 0.035. Capturing by reference is enough here, as Subsets calls this before it
             // returns.
             return Subsets(d.optionCount, [&](OptionSet set) {
                 const int ticks = std::popcount(static_cast<unsigned>(set));
                 return std::pow(p, ticks) * std::pow(1.0L - p, d.optionCount - ticks);
             });
         }},
        {{GuessKind::TickKeyCount, 0, 0},
         [](const model::ExamDefinition& d, int q) {
             // This guesser knows how many options are right but not which. With 2 right of 4
             // there are 6 patterns of that size, each with chance 1/6.
             const int right = std::popcount(static_cast<unsigned>(d.key[static_cast<std::size_t>(q)]));
             int sets = 0;
             for (unsigned set = 0; set < (1u << d.optionCount); ++set)
                 sets += std::popcount(set) == right ? 1 : 0;
             return Subsets(d.optionCount, [&](OptionSet set) {
                 return std::popcount(static_cast<unsigned>(set)) == right ? 1.0L / sets : 0.0L;
             });
         }},
    };
}

TEST(BestGuess, EveryFamilyOfOneRightAnswerMatchesEnumeration)
{
    for (int z = 2; z <= 4; ++z)
        for (int n = 1; n <= 6; ++n)
            for (const PenaltyFraction penalty : {PenaltyFraction{0, 1}, PenaltyFraction{1, 3}, PenaltyFraction{1, 1}}) {
                SCOPED_TRACE(::testing::Message() << "z=" << z << " n=" << n << " penalty=" << penalty.numerator << "/"
                                                  << penalty.denominator);
                const model::ExamDefinition definition = Definition(n, z, AnswerMode::OneRight);
                const ScoringOptions options = Options(SeveralRightScoring::AllOrNothing, penalty);
                const BestGuess best(definition, options);
                // Two more slots than the maximum: index 0, and one step above the maximum, where
                // the chance has to be 0.
                std::vector<long double> bestEnumerated(static_cast<std::size_t>(best.MaximumUnits() + 2), 0.0L);
                for (int m = 0; m <= n; ++m) {
                    const auto atLeast = EnumeratedAtLeast(definition, options, [&](int q) {
                        Choices choices;
                        // The first m questions are answered and the rest left blank. Which ones
                        // are answered makes no difference, since a random tick is right with
                        // chance 1/z in any question.
                        if (q >= m)
                            return Choices{{0, 1.0L}};
                        for (int option = 0; option < z; ++option)
                            choices.push_back({static_cast<OptionSet>(1u << option), 1.0L / z});
                        return choices;
                    });
                    for (std::int64_t units = 0; units <= best.MaximumUnits() + 1; ++units) {
                        const long double expected = AtLeastFrom(atLeast, units);
                        ExpectClose(StrategyChance(definition, options, {GuessKind::AnswerSome, m, 0}, units).value(),
                                    expected);
                        auto& top = bestEnumerated[static_cast<std::size_t>(units)];
                        top = std::max(top, expected);
                    }
                }
                // The best chance is taken separately for each score, because the best m changes
                // with the target once wrong answers cost points.
                for (std::int64_t units = 0; units <= best.MaximumUnits() + 1; ++units) {
                    const GuessChance chance = best.AtLeast(units);
                    ExpectClose(chance.chance.value(), bestEnumerated[static_cast<std::size_t>(units)]);
                    // At 0 units any sheet qualifies and above the maximum none does, so checking
                    // the named strategy tells something only in between.
                    if (units > 0 && units <= best.MaximumUnits()) {
                        // The strategy named reaches the chance shown.
                        ExpectClose(StrategyChance(definition, options, chance.strategy, units).value(),
                                    chance.chance.value());
                    }
                }
            }
}

TEST(BestGuess, EveryFamilyOfSeveralRightAnswersMatchesEnumeration)
{
    for (int z = 2; z <= 4; ++z)
        for (int n = 1; n <= 6; ++n)
            for (const SeveralRightScoring rule : {SeveralRightScoring::AllOrNothing, SeveralRightScoring::WeighedTicks}) {
                SCOPED_TRACE(::testing::Message() << "z=" << z << " n=" << n << " rule=" << static_cast<int>(rule));
                const model::ExamDefinition definition = Definition(n, z, AnswerMode::SeveralRight);
                const ScoringOptions options = Options(rule);
                const BestGuess best(definition, options);
                std::vector<long double> bestEnumerated(static_cast<std::size_t>(best.MaximumUnits() + 2), 0.0L);
                for (const int percent : TickPercents()) {
                    // Every box of every sheet: only where that stays small.
                    const bool everySheet = n * z <= 16;
                    for (const FamilyCase& family : SeveralRightFamilies(percent)) {
                        // Ticking box by box makes 2^(n·z) sheets: 65,536 for 16 boxes, but over
                        // 16 million for 6 questions of 4 options.
                        if (family.strategy.kind == GuessKind::TickEachBox && !everySheet)
                            continue;
                        // Strategies without a percentage would repeat the same enumeration for
                        // all 19 values, so they run with the first one only.
                        if (family.strategy.kind != GuessKind::TickEachBox && percent != TickPercents().front())
                            continue;
                        const auto atLeast = EnumeratedAtLeast(
                            definition, options, [&](int q) { return family.choices(definition, q); });
                        for (std::int64_t units = 0; units <= best.MaximumUnits() + 1; ++units) {
                            const long double expected = AtLeastFrom(atLeast, units);
                            ExpectClose(StrategyChance(definition, options, family.strategy, units).value(), expected);
                            auto& top = bestEnumerated[static_cast<std::size_t>(units)];
                            top = std::max(top, expected);
                        }
                    }
                }
                // Without the TickEachBox sheets the enumerated maximum lacks a candidate and may
                // lie below the real best, so it cannot be compared. The single strategies that
                // did run have already been checked.
                if (n * z > 16)
                    continue;
                for (std::int64_t units = 0; units <= best.MaximumUnits() + 1; ++units)
                    ExpectClose(best.AtLeast(units).chance.value(), bestEnumerated[static_cast<std::size_t>(units)]);
            }
}

TEST(BestGuess, WithAPenaltyTheBestGuesserAnswersOnlySomeQuestions)
{
    // 30 questions of 4 options, a wrong answer costs 1 point: "mangelhaft"
    // (6 points) is reached by answering all with 0,0050 %, by answering 10
    // at random with about 0,042 %.
    const model::ExamDefinition definition = Definition(30, 4, AnswerMode::OneRight);
    const ScoringOptions options = Options(SeveralRightScoring::AllOrNothing, {1, 1});
    const ClassGrading grading = GradeClass(definition, options, {});
    ASSERT_TRUE(grading.error.isEmpty()) << grading.error.toStdString();
    const GradeChance& poor = grading.grades[4];
    EXPECT_EQ(poor.grade, QStringLiteral("mangelhaft"));
    EXPECT_EQ(poor.minimumUnits, 6);
    // Ten is the best compromise between room for errors and the cost of further wrong answers: 8
    // answers need 7 right, about 0.038 %, and 12 need 9 right, about 0.039 %.
    EXPECT_EQ(poor.guessStrategy, (GuessStrategy{GuessKind::AnswerSome, 10, 0}));
    // At least 8 right of 10: 8 − 2 = 6 points.
    ExpectClose(poor.guessChance.value(), numeric::GuessAtLeastProbability(8, 10, 0.25L).value());
    EXPECT_NEAR(static_cast<double>(poor.guessChance.value()), 0.00042, 0.00001);
    // Answering all 30 needs 18 right, since 18 − 12 = 6, while 17 − 13 = 4 is too little.
    const long double everything = StrategyChance(definition, options, {GuessKind::AnswerSome, 30, 0}, 6).value();
    EXPECT_NEAR(static_cast<double>(everything), 0.000050, 0.000005);
    EXPECT_EQ(StrategyText(poor.guessStrategy, 30),
              QStringLiteral("wer 10 Fragen zufällig beantwortet und den Rest leer lässt"));
}

TEST(BestGuess, AllOrNothingWithKnownCountsIsFarMoreLikelyThanTickingAtRandom)
{
    // 20 questions with 1 right of 4, all-or-nothing: the guesser who ticks
    // one box per question passes (9 points) with about 4,1 %.
    model::ExamDefinition definition = Definition(20, 4, AnswerMode::SeveralRight);
    // One right option per question makes the known count 1, so a single random tick solves a
    // question with chance 1/4.
    for (int q = 0; q < 20; ++q)
        definition.key[static_cast<std::size_t>(q)] = static_cast<OptionSet>(1u << (q % 4));
    const ClassGrading grading = GradeClass(definition, Options(SeveralRightScoring::AllOrNothing), {});
    ASSERT_TRUE(grading.error.isEmpty()) << grading.error.toStdString();
    // Ticking each box with probability p hits the one right pattern with p·(1 − p)³, at most
    // about 0.105 at p = 0.25, well below the 0.25 of a guesser who knows the count.
    EXPECT_EQ(grading.passStrategy.kind, GuessKind::TickKeyCount);
    ExpectClose(grading.passChance.value(), numeric::GuessAtLeastProbability(9, 20, 0.25L).value());
    EXPECT_NEAR(static_cast<double>(grading.passChance.value()), 0.041, 0.001);
}

TEST(BestGuess, ABlankSheetEarnsNothingUnderEitherRuleForSeveralRightAnswers)
{
    // 20 questions of 5 options with 1 to 3 right: a blank and a fully
    // ticked sheet get 0 points, "ungenügend", under both rules offered.
    model::ExamDefinition definition = Definition(20, 5, AnswerMode::SeveralRight);
    // The keys have 1, 2, 3, 1 and 2 right options. None is empty or complete, so neither a blank
    // nor a full sheet can match one under all-or-nothing.
    const OptionSet keys[] = {0b00001, 0b00110, 0b10101, 0b01000, 0b11000};
    for (int q = 0; q < 20; ++q)
        definition.key[static_cast<std::size_t>(q)] = keys[q % 5];
    StudentAnswers blank = EmptyAnswers(20, 5);
    StudentAnswers full = EmptyAnswers(20, 5);
    for (auto& question : full.decisions)
        std::fill(question.begin(), question.end(), model::BoxDecision::Marked);
    for (const SeveralRightScoring rule : {SeveralRightScoring::AllOrNothing, SeveralRightScoring::WeighedTicks}) {
        SCOPED_TRACE(static_cast<int>(rule));
        const ClassGrading grading = GradeClass(definition, Options(rule), {blank, full});
        ASSERT_TRUE(grading.error.isEmpty()) << grading.error.toStdString();
        for (const StudentResult& result : grading.students) {
            // For the full sheet under weighed ticks the parts cancel out: with 2 right of 5, 2 ·
            // 1/2 − 3 · 1/3 = 0.
            EXPECT_EQ(result.units, 0);
            EXPECT_EQ(result.gradeIndex, static_cast<int>(definition.grades.size()) - 1);
            // Exact comparison is intended: zero units are certain, and the blank sheet is the
            // strategy named for them.
            EXPECT_EQ(result.guessChance.value(), 1.0L);
            EXPECT_EQ(result.guessStrategy.kind, GuessKind::Blank);
        }
        EXPECT_LT(grading.passChance.value(), 0.01L);
    }
}

TEST(BestGuess, AFineGridTriesFewerChancesSoThatGradingStaysQuick)
{
    // The three arguments lie far apart, so the test fixes the lists of 19, 3 and 1 percentages
    // but not where one gives way to the next.
    EXPECT_EQ(TickPercentsFor(1e6L), TickPercents());
    EXPECT_EQ(TickPercentsFor(5e7L), (std::vector<int>{25, 50, 75}));
    EXPECT_EQ(TickPercentsFor(1e10L), (std::vector<int>{50}));
    EXPECT_EQ(TickPercents().size(), 19u);
}

TEST(BestGuess, StrategiesAreNamedInGerman)
{
    const struct {
        GuessStrategy strategy;
        const char* text;
    } cases[] = {
        {{GuessKind::Blank, 0, 0}, "wer alles leer lässt"},
        {{GuessKind::AnswerSome, 20, 0}, "wer jede Frage zufällig beantwortet"},
        {{GuessKind::AnswerSome, 1, 0}, "wer 1 Frage zufällig beantwortet und den Rest leer lässt"},
        {{GuessKind::TickAll, 0, 0}, "wer alle Kästchen ankreuzt"},
        {{GuessKind::TickEachBox, 0, 35}, "wer jedes Kästchen zufällig mit Wahrscheinlichkeit 35 % ankreuzt"},
    };
    // The second argument is the number of questions: 20 answers of 20 read as "jede Frage", while
    // 1 of 20 needs the singular and the part about the rest.
    for (const auto& c : cases)
        EXPECT_EQ(StrategyText(c.strategy, 20), QString::fromUtf8(c.text));
}

} // namespace
} // namespace boegen::grading
