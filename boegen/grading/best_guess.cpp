/*
 * Fills a table with the best guessing chance for each score, counted in scorer units, and answers
 * lookups from it. The BestGuess constructor tries one strategy after another and replaces an
 * entry only by a strictly greater chance, so the order of trying decides ties. Tests with one
 * right answer use binomial tails; the others convolve outcomes per question in a
 * GuessDistribution, with fewer tick chances when the work grows too large. StrategyChance
 * computes a single strategy without the table, and StrategyText puts a strategy into German
 * words.
 */
#include "best_guess.h"

#include "core/guess_probability.h"
#include "guess_distribution.h"
#include "question_outcomes.h"
#include "question_scorer.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <utility>

namespace boegen::grading {

namespace {

using numeric::Real;

// Gives 19 chances from 5 to 95. The reduced sets 25, 50, 75 and 50 are multiples of it too.
constexpr int kTickPercentStep = 5;
// Steps of convolution (one multiply-add each) for the chances p of one class.
constexpr long double kTickWorkBudget = 3e8L;

// Binomial chances of r right answers among m questions answered, built
// one answered question after another.
class AnsweredRight {
public:
    // With no question answered, 0 right is certain, so the list starts as {1}.
    explicit AnsweredRight(Real q) : q_(q), probabilities_{Real(1.0L)} {}

    void AnswerOneMore()
    {
        // One more question allows one more right answer, hence the extra entry. With q = 1/4 the
        // list goes from {1} to {3/4, 1/4} and then {9/16, 6/16, 1/16}.
        std::vector<Real> next(probabilities_.size() + 1, Real(0.0L));
        for (std::size_t r = 0; r < probabilities_.size(); ++r) {
            next[r] += probabilities_[r] * (Real(1.0L) - q_);
            next[r + 1] += probabilities_[r] * q_;
        }
        probabilities_ = std::move(next);
    }

    // atLeast[r]: at least r right, r = 0 … m.
    std::vector<Real> AtLeast() const
    {
        std::vector<Real> atLeast(probabilities_.size(), Real(0.0L));
        Real tail = 0.0L;
        // Adds up from the highest count down, so one pass gives every tail: {9/16, 6/16, 1/16}
        // becomes {1, 7/16, 1/16}. The test comes before the decrement, which lets the unsigned
        // index stop after 0.
        for (std::size_t r = probabilities_.size(); r-- > 0;) {
            tail += probabilities_[r];
            atLeast[r] = tail;
        }
        return atLeast;
    }

private:
    Real q_;
    std::vector<Real> probabilities_;
};

// Right answers needed among m answered to reach `units`, with d units for
// a right and `penalty` units off for a wrong answer.
std::int64_t RightNeeded(std::int64_t units, int answered, int rightUnits, int penalty)
{
    // With r right and m − r wrong, r · rightUnits − (m − r) · penalty ≥ units gives r ≥ (units +
    // penalty · m) / (rightUnits + penalty), rounded up. For 6 units, 10 answered, 3 for right and
    // 1 off for wrong: 16 / 4 = 4, and 4 · 3 − 6 = 6. The rounding needs a numerator of at least
    // 0; callers pass units of 1 or more.
    const std::int64_t needed = units + static_cast<std::int64_t>(penalty) * answered;
    const std::int64_t step = rightUnits + penalty;
    return (needed + step - 1) / step;
}

// The same outcome list for every question with the same key.
std::vector<QuestionOutcomes> PerQuestion(const model::ExamDefinition& definition,
                                          const std::function<QuestionOutcomes(model::OptionSet)>& outcomesOf)
{
    // outcomesOf runs once for each distinct set of right options, while the result still has one
    // entry per question in key order.
    std::map<model::OptionSet, QuestionOutcomes> known;
    std::vector<QuestionOutcomes> questions;
    questions.reserve(definition.key.size());
    for (const model::OptionSet right : definition.key) {
        auto found = known.find(right);
        if (found == known.end())
            found = known.emplace(right, outcomesOf(right)).first;
        questions.push_back(found->second);
    }
    return questions;
}

std::int64_t FixedUnits(const model::ExamDefinition& definition, const QuestionScorer& scorer, bool tickAll)
{
    // One low bit for each option: 4 options give binary 1111.
    const auto all = static_cast<model::OptionSet>((1u << definition.optionCount) - 1u);
    std::int64_t units = 0;
    for (const model::OptionSet right : definition.key)
        units += scorer.UnitsOf(tickAll ? all : model::OptionSet(0), right);
    // Only the total is raised to 0, not the single question, just as GradeClass does for a
    // student.
    return std::max<std::int64_t>(units, 0);
}

// Handles the two random ways of ticking. Any kind other than TickKeyCount is read as TickEachBox,
// so callers must deal with Blank, TickAll and AnswerSome themselves.
GuessDistribution SeveralRightDistribution(const model::ExamDefinition& definition, const QuestionScorer& scorer,
                                           const GuessStrategy& strategy)
{
    const int z = definition.optionCount;
    if (strategy.kind == GuessKind::TickKeyCount)
        return GuessDistribution(
            PerQuestion(definition, [&](model::OptionSet right) { return KeyCountAtRandom(scorer, z, right); }),
            scorer.UnitsPerPoint());
    const Real p = static_cast<long double>(strategy.tickPercent) / 100.0L;
    return GuessDistribution(
        PerQuestion(definition, [&](model::OptionSet right) { return EachBoxWithChance(scorer, z, right, p); }),
        scorer.UnitsPerPoint());
}

} // namespace

std::vector<int> TickPercents()
{
    std::vector<int> percents;
    // 0 and 100 % are left out because they equal leaving everything blank and ticking every box,
    // which are considered on their own.
    for (int percent = kTickPercentStep; percent < 100; percent += kTickPercentStep)
        percents.push_back(percent);
    return percents;
}

std::vector<int> TickPercentsFor(long double work)
{
    std::vector<int> all = TickPercents();
    // With 19 chances the full list fits up to about 1.6e7 steps each, three chances up to 1e8.
    // Beyond that 50 % is still tried, even if it alone exceeds the budget.
    if (work * static_cast<long double>(all.size()) <= kTickWorkBudget)
        return all;
    if (work * 3.0L <= kTickWorkBudget)
        return {25, 50, 75};
    return {50};
}

BestGuess::BestGuess(const model::ExamDefinition& definition, const ScoringOptions& options)
{
    const QuestionScorer scorer(definition.mode, definition.optionCount, options, definition.key);
    unitsPerPoint_ = scorer.UnitsPerPoint();
    const int n = definition.questionCount;
    const std::int64_t maximum = static_cast<std::int64_t>(n) * scorer.RightUnits();
    // One entry for each unit from 0 to the maximum. 0 units are certain when all is left blank;
    // the others start at chance 0.
    best_.assign(static_cast<std::size_t>(maximum + 1), GuessChance{Real(0.0L), GuessStrategy{}});
    best_[0].chance = 1.0L;
    const auto consider = [this](std::int64_t units, Real chance, const GuessStrategy& strategy) {
        GuessChance& best = best_[static_cast<std::size_t>(units)];
        // Strictly greater: on a tie the strategy considered first stays.
        if (chance > best.chance)
            best = {chance, strategy};
    };

    if (definition.mode == model::AnswerMode::OneRight) {
        const Real q = Real(1.0L) / Real(static_cast<long double>(definition.optionCount));
        const int rightUnits = scorer.RightUnits();
        const int penalty = -scorer.WrongUnits();
        // The units are passed on as the number of right answers, so this branch relies on a right
        // answer being worth one unit when nothing is taken off.
        if (penalty == 0) {
            // Every answer can only help: answering all questions is best.
            for (std::int64_t units = 1; units <= maximum; ++units)
                consider(units, numeric::GuessAtLeastProbability(static_cast<int>(units), n, q),
                         {GuessKind::AnswerSome, n, 0});
            return;
        }
        // From many answers to few, so that a tie names the guesser who answers more.
        std::vector<std::vector<Real>> atLeastByAnswered;
        AnsweredRight answered(q);
        // The tails for 0 answers go in first, so that the index in the list equals the number
        // answered.
        atLeastByAnswered.push_back(answered.AtLeast());
        for (int m = 1; m <= n; ++m) {
            answered.AnswerOneMore();
            atLeastByAnswered.push_back(answered.AtLeast());
        }
        for (int m = n; m >= 1; --m) {
            const std::vector<Real>& atLeast = atLeastByAnswered[static_cast<std::size_t>(m)];
            for (std::int64_t units = 1; units <= maximum; ++units) {
                const std::int64_t needed = RightNeeded(units, m, rightUnits, penalty);
                // `needed` grows with the units, so once it exceeds m no higher score can be
                // reached either, and the index below stays within m + 1 entries.
                if (needed > m)
                    break;
                consider(units, atLeast[static_cast<std::size_t>(needed)], {GuessKind::AnswerSome, m, 0});
            }
        }
        return;
    }

    // These two ways have a fixed result, so they reach each score up to it with chance 1. Blank
    // comes first and keeps the ties. The cap at the maximum keeps the index inside best_.
    for (const bool tickAll : {false, true}) {
        const std::int64_t fixed = std::min(FixedUnits(definition, scorer, tickAll), maximum);
        for (std::int64_t units = 1; units <= fixed; ++units)
            consider(units, 1.0L, {tickAll ? GuessKind::TickAll : GuessKind::Blank, 0, 0});
    }
    // About n/2 · maximum cells per question, each with up to (z/2 + 1)^2 outcomes.
    const long double outcomes = (definition.optionCount / 2.0L + 1.0L) * (definition.optionCount / 2.0L + 1.0L);
    // For 20 questions, 4 options and a maximum of 80 units this is 20 · 80 / 2 · 9 = 7200 steps,
    // so all 19 chances are tried.
    const long double work = static_cast<long double>(n) * static_cast<long double>(maximum) / 2.0L * outcomes;
    std::vector<GuessStrategy> strategies{{GuessKind::TickKeyCount, 0, 0}};
    for (const int percent : TickPercentsFor(work))
        strategies.push_back({GuessKind::TickEachBox, 0, percent});
    for (const GuessStrategy& strategy : strategies) {
        // The convolution is the costly part, so it is done once per strategy and then asked for
        // every score.
        const GuessDistribution distribution = SeveralRightDistribution(definition, scorer, strategy);
        for (std::int64_t units = 1; units <= maximum; ++units)
            consider(units, distribution.AtLeast(units), strategy);
    }
}

GuessChance BestGuess::AtLeast(std::int64_t units) const
{
    // Both ends are caught before the cast, since a negative number would turn into a huge index.
    if (units <= 0)
        return best_.front();
    if (units > MaximumUnits())
        return {Real(0.0L), GuessStrategy{}};
    return best_[static_cast<std::size_t>(units)];
}

Real StrategyChance(const model::ExamDefinition& definition, const ScoringOptions& options,
                    const GuessStrategy& strategy, std::int64_t units)
{
    if (units <= 0)
        return 1.0L;
    const QuestionScorer scorer(definition.mode, definition.optionCount, options, definition.key);
    switch (strategy.kind) {
    case GuessKind::Blank:
    case GuessKind::TickAll:
        // The result of these two is certain, so the chance is either 1 or 0.
        return FixedUnits(definition, scorer, strategy.kind == GuessKind::TickAll) >= units ? 1.0L : 0.0L;
    case GuessKind::AnswerSome: {
        const int m = strategy.answered;
        // Also holds without a penalty, where it becomes the units divided by rightUnits, rounded
        // up.
        const std::int64_t needed = RightNeeded(units, m, scorer.RightUnits(), -scorer.WrongUnits());
        if (needed > m)
            return 0.0L;
        AnsweredRight answered(Real(1.0L) / Real(static_cast<long double>(definition.optionCount)));
        for (int i = 0; i < m; ++i)
            answered.AnswerOneMore();
        return answered.AtLeast()[static_cast<std::size_t>(needed)];
    }
    case GuessKind::TickEachBox:
    case GuessKind::TickKeyCount:
        return SeveralRightDistribution(definition, scorer, strategy).AtLeast(units);
    }
    return 0.0L;
}

QString StrategyText(const GuessStrategy& strategy, int questionCount)
{
    // No default branch, so a compiler can warn when a new GuessKind has no words here.
    switch (strategy.kind) {
    case GuessKind::Blank:
        return QStringLiteral("wer alles leer lässt");
    case GuessKind::AnswerSome:
        if (strategy.answered >= questionCount)
            return QStringLiteral("wer jede Frage zufällig beantwortet");
        if (strategy.answered == 1)
            return QStringLiteral("wer 1 Frage zufällig beantwortet und den Rest leer lässt");
        return QStringLiteral("wer %1 Fragen zufällig beantwortet und den Rest leer lässt").arg(strategy.answered);
    case GuessKind::TickAll:
        return QStringLiteral("wer alle Kästchen ankreuzt");
    case GuessKind::TickEachBox:
        return QStringLiteral("wer jedes Kästchen zufällig mit Wahrscheinlichkeit %1 % ankreuzt")
            .arg(strategy.tickPercent);
    case GuessKind::TickKeyCount:
        return QStringLiteral("wer je Frage so viele Kästchen zufällig ankreuzt, wie sie richtige Antworten hat");
    }
    return {};
}

// The 5 % is written out in the text, while GradeClass compares with kGuessingFlagChance; a new
// limit has to be changed in both.
QStringList GuessingExplanation()
{
    return {
        QStringLiteral("Chance durch Raten: wie wahrscheinlich jemand ohne jedes Wissen mindestens diese Punkte "
                       "erreicht, und zwar der geschickteste Rater, der Bogen und Bewertung kennt (z. B. wer nur "
                       "einige Fragen zufällig beantwortet und den Rest leer lässt); die Angabe nennt ihn."),
        QStringLiteral("„durch Raten erreichbar“: Dieser Rater erreicht die Punkte mit mindestens 5 %."),
        QStringLiteral("Die Zahl ist nicht die Wahrscheinlichkeit, dass dieser Schüler geraten hat; sie sagt nur, "
                       "wie viel diese Punktzahl über Wissen aussagt."),
    };
}

} // namespace boegen::grading
