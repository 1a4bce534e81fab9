/*
 * Finds, for a score, the highest chance with which someone who knows nothing can reach it, and
 * the strategy that does so. The constructor takes the cheapest exact way that suits the test: a
 * table for all scores, or a trial of every strategy. Otherwise a search finds a good strategy and
 * bounds say how much better any other could be. AtLeast answers from what is known and computes
 * and stores the rest on demand. Scores are counted in units, fractions of a point, throughout.
 * Two mutexes let finished scores be read while another is still being searched.
 */
#include "best_guess.h"

#include "core/guess_probability.h"
#include "exam_scorer.h"
#include "guess_distribution.h"
#include "tick_bounds.h"
#include "tick_branch_bound.h"
#include "tick_enumeration.h"
#include "tick_search.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <map>
#include <tuple>
#include <utility>

namespace boegen::grading {

namespace {

using numeric::Real;

// Multiply-adds (80-bit) for trying every strategy of a test once.
constexpr double kEveryStrategyBudget = 3e7;
// Multiply-adds for the adaptive bound of a test, once.
constexpr double kAdaptiveBudget = 1.5e8;
// Multiply-adds of the search at one score beyond the tilted guessers.
constexpr double kSearchBudget = 4e6;
// Multiply-adds of the branch and bound at one score, and at all scores of a test.
constexpr double kBranchBudget = 2e7;
// At 2e7 for a score, this is enough for 20 full runs; later scores keep the plain search result.
constexpr double kBranchTotalBudget = 4e8;
// A bound this close above the chance found proves it the best.
constexpr long double kProvenBest = 1e-9L;
// Below this nothing is shown but "weniger als 1 zu 1000 Quadrillionen":
// no search beyond the tilted guessers.
constexpr long double kTooSmallToSearch = 1e-30L;

// Binomial chances of r right answers among m questions answered, built
// one answered question after another.
class AnsweredRight {
public:
    // With no question answered, 0 right is certain.
    explicit AnsweredRight(Real q) : q_(q), probabilities_{Real(1.0L)} {}

    void AnswerOneMore()
    {
        // A wrong answer keeps r, a right one moves to r + 1. With q = 1/4 the list goes from {1}
        // to {0.75, 0.25} and then to {0.5625, 0.375, 0.0625}.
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
        // Summed from the most right answers down, so that the small terms are added first and
        // tiny chances keep their digits. The test r-- > 0 ends the loop at index 0 without an
        // unsigned wrap.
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
    // From r · right − (m − r) · penalty ≥ units follows r ≥ (units + penalty · m) / (right +
    // penalty), rounded up. For 5 units, 4 answered, 3 for a right and 1 off: 9 / 4 gives 3, and 3
    // right make 9 − 1 = 8, while 2 make only 4.
    const std::int64_t needed = units + static_cast<std::int64_t>(penalty) * answered;
    const std::int64_t step = rightUnits + penalty;
    return (needed + step - 1) / step;
}

// One tick in the answered questions, none in the others. A group without questions is left out,
// so the strategy names only what the guesser really does.
GuessStrategy Answering(const AlikeQuestions& kind, int answered)
{
    std::vector<TickGroup> groups;
    if (answered > 0)
        groups.push_back({kind.mode, kind.optionCount, kind.rightCount, 1, answered});
    if (kind.count > answered)
        groups.push_back({kind.mode, kind.optionCount, kind.rightCount, 0, kind.count - answered});
    return StrategyOf(std::move(groups));
}

// One right answer, every question alike: the best m of n answered, exactly.
std::vector<GuessChance> AnsweringSomeExactly(const AlikeQuestions& kind, int unitsPerPoint)
{
    const int n = kind.count;
    int rightUnits = 0;
    int penalty = 0;
    for (const TickChoice& choice : kind.choices)
        if (choice.ticks == 1) {
            // Relies on the outcomes of a single tick being ordered with the wrong answer first
            // and the right one last.
            rightUnits = choice.outcomes.back().units;
            penalty = -choice.outcomes.front().units;
        }
    // If no choice with one tick is left, both values are still 0; this keeps the divisions by
    // rightUnits below from dividing by zero.
    rightUnits = std::max(rightUnits, unitsPerPoint);
    const std::int64_t maximum = static_cast<std::int64_t>(n) * rightUnits;
    // Indexed by units, from 0 to the full score. A score that no strategy reaches keeps the
    // chance 0.
    std::vector<GuessChance> best(static_cast<std::size_t>(maximum + 1),
                                  GuessChance{Real(0.0L), Real(0.0L), BlankStrategy()});
    best[0] = {Real(1.0L), Real(1.0L), BlankStrategy()};
    const auto consider = [&best](std::int64_t units, Real chance, const GuessStrategy& strategy) {
        GuessChance& here = best[static_cast<std::size_t>(units)];
        // Strictly greater, so on a tie the strategy considered first stays.
        if (chance > here.chance)
            here = {chance, chance, strategy};
    };
    const Real q = Real(1.0L) / Real(static_cast<long double>(kind.optionCount));
    // Units are rounded up to whole right answers: with 2 units each, a score of 3 needs (3 + 1) /
    // 2 = 2 right.
    if (penalty == 0) {
        // Every answer can only help: answering all questions is best.
        for (std::int64_t units = 1; units <= maximum; ++units)
            consider(units,
                     numeric::GuessAtLeastProbability(static_cast<int>((units + rightUnits - 1) / rightUnits), n, q),
                     Answering(kind, n));
        return best;
    }
    // From many answers to few, so that a tie names the guesser who answers more.
    std::vector<std::vector<Real>> atLeastByAnswered;
    // The chances can only be built from few answers to many, but are considered the other way
    // round, so all of them are stored first.
    AnsweredRight answered(q);
    atLeastByAnswered.push_back(answered.AtLeast());
    for (int m = 1; m <= n; ++m) {
        answered.AnswerOneMore();
        atLeastByAnswered.push_back(answered.AtLeast());
    }
    for (int m = n; m >= 1; --m) {
        const std::vector<Real>& atLeast = atLeastByAnswered[static_cast<std::size_t>(m)];
        for (std::int64_t units = 1; units <= maximum; ++units) {
            // The number needed grows with the score, so once it exceeds the m answered, no higher
            // score is possible with m either.
            const std::int64_t needed = RightNeeded(units, m, rightUnits, penalty);
            if (needed > m)
                break;
            consider(units, atLeast[static_cast<std::size_t>(needed)], Answering(kind, m));
        }
    }
    return best;
}

// The questions of `counts`, each with the outcomes of its choice.
std::vector<QuestionOutcomes> QuestionsOf(const std::vector<AlikeQuestions>& kinds, const TickCounts& counts)
{
    std::vector<QuestionOutcomes> questions;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        for (std::size_t c = 0; c < kinds[k].choices.size(); ++c)
            questions.insert(questions.end(), static_cast<std::size_t>(counts[k][c]), kinds[k].choices[c].outcomes);
    return questions;
}

// The only strategy worth trying, exactly, for every score.
std::vector<GuessChance> OnlyWayExactly(const GuessQuestions& questions)
{
    // Each kind has a single choice here, so all its questions take that one.
    TickCounts counts;
    for (const AlikeQuestions& kind : questions.kinds)
        counts.push_back({kind.count});
    const GuessDistribution distribution(QuestionsOf(questions.kinds, counts), questions.unitsPerPoint);
    const GuessStrategy strategy = StrategyOf(questions.kinds, counts);
    std::vector<GuessChance> best;
    for (std::int64_t units = 0; units <= distribution.MaximumUnits(); ++units) {
        const Real chance = distribution.AtLeast(units);
        best.push_back({chance, chance, units <= 0 ? BlankStrategy() : strategy});
    }
    return best;
}

std::int64_t HighestUnits(const GuessQuestions& questions)
{
    std::int64_t highest = 0;
    for (const AlikeQuestions& kind : questions.kinds)
        highest += static_cast<std::int64_t>(SpanOf(kind).highest) * kind.count;
    return highest;
}

} // namespace

// When the result is shown as a range, its upper end counts too: with a chance of 3 %, a bound of
// 6 % and a level of 5 %, the answer is yes.
bool GuessChance::MayReach(long double level) const
{
    return chance.value() >= level || (ShownAsRange() && atMost.value() >= level);
}

// The order of the cases matters: a test of one kind with one right answer gets its own table,
// even where a later way would suit it too. If none fits, exact_ and every_ stay empty, and
// Compute falls through to the search.
BestGuess::BestGuess(const model::ExamDefinition& definition, const ScoringOptions& options)
    : questions_(QuestionsForGuessing(definition, options))
{
    maximum_ = static_cast<std::int64_t>(definition.questionCount) * questions_.unitsPerPoint;
    const std::vector<AlikeQuestions>& kinds = questions_.kinds;
    const bool onlyWay =
        std::all_of(kinds.begin(), kinds.end(), [](const AlikeQuestions& kind) { return kind.choices.size() == 1; });
    if (kinds.size() == 1 && kinds.front().mode == model::AnswerMode::OneRight)
        exact_ = AnsweringSomeExactly(kinds.front(), questions_.unitsPerPoint);
    else if (onlyWay)
        exact_ = OnlyWayExactly(questions_);
    else if (std::optional<EveryStrategy> every = EveryStrategy::Try(kinds, kEveryStrategyBudget))
        every_ = std::make_unique<EveryStrategy>(std::move(*every));
    // A score above what the best outcomes add up to can't be reached, so Known answers it with 0
    // and no search is started.
    maximum_ = std::min(maximum_, HighestUnits(questions_));
}

// Defined here, where the types held by the unique pointers are complete, as deleting them
// requires.
BestGuess::~BestGuess() = default;

GuessChance BestGuess::AtLeast(std::int64_t units) const
{
    if (std::optional<GuessChance> known = Known(units))
        return *known;
    // Computed without holding known_, so other threads can read finished scores meanwhile. Two
    // threads may compute the same score; emplace keeps the first result, and both return that
    // one.
    GuessChance computed = Compute(units);
    const std::lock_guard lock(known_);
    return found_.emplace(units, std::move(computed)).first->second;
}

// Gives what needs no computing; nullopt means the score is in range but not computed yet. The
// mutex is taken only for found_, since the other members read here are set in the constructor.
std::optional<GuessChance> BestGuess::Known(std::int64_t units) const
{
    if (units <= 0)
        return GuessChance{Real(1.0L), Real(1.0L), BlankStrategy()};
    if (units > maximum_)
        return GuessChance{Real(0.0L), Real(0.0L), BlankStrategy()};
    if (!exact_.empty())
        return units < static_cast<std::int64_t>(exact_.size()) ? exact_[static_cast<std::size_t>(units)]
                                                                : GuessChance{Real(0.0L), Real(0.0L), BlankStrategy()};
    const std::lock_guard lock(known_);
    const auto found = found_.find(units);
    if (found == found_.end())
        return std::nullopt;
    return found->second;
}

GuessChance BestGuess::Compute(std::int64_t units) const
{
    if (every_) {
        const EveryStrategy::Best best = every_->AtLeast(units);
        // No counts means that no strategy reaches the score.
        if (best.counts.empty())
            return {Real(0.0L), Real(0.0L), BlankStrategy()};
        return {Real(best.chance), Real(best.chance), StrategyOf(questions_.kinds, best.counts)};
    }
    return Searched(units);
}

GuessChance BestGuess::Searched(std::int64_t units) const
{
    // The search objects and the spent budget are shared by all scores, so only one search runs at
    // a time. They are created at the first search, and tests solved exactly never pay for them.
    const std::lock_guard lock(computing_);
    if (!search_)
        search_ = std::make_unique<TickSearch>(questions_.kinds);
    if (!adaptive_)
        adaptive_ = std::make_unique<AdaptiveBound>(questions_.kinds, kAdaptiveBudget);
    // Both values are upper bounds for every strategy, so the smaller one holds as well.
    long double atMost = std::min(search_->Tilting().Chernoff(units).atMost, adaptive_->AtMost(units));
    TickSearch::Found found = search_->Best(units, atMost < kTooSmallToSearch ? 0.0 : kSearchBudget);
    // A bound this close is put down to rounding, and the range closes to one number: with 0.05
    // found, any bound up to 0.05000000005 counts as reached.
    if (atMost <= found.chance * (1.0L + kProvenBest))
        atMost = found.chance;
    // Whether the test fits is asked once; if not, branch_ stays null and the step below is
    // skipped for every score.
    if (!branchTried_) {
        branchTried_ = true;
        if (TickBranchAndBound::Fits(questions_.kinds))
            branch_ = std::make_unique<TickBranchAndBound>(questions_.kinds);
    }
    // Worth its cost only while a gap is open, the chance is large enough to be shown and budget
    // is left.
    if (branch_ && atMost > found.chance && atMost >= kTooSmallToSearch && branchSpent_ < kBranchTotalBudget) {
        const double budget = std::min(kBranchBudget, kBranchTotalBudget - branchSpent_);
        // The whole allowance is charged, however much the run uses. What a score gets can
        // therefore depend on which scores were asked for before it.
        branchSpent_ += budget;
        const TickBranchAndBound::Result result = branch_->Improve(units, found.chance, found.counts, budget);
        found = {result.chance, result.counts};
        // A completed proof closes the range. Otherwise the old bound stays, raised if need be so
        // that it never lies below the chance found.
        atMost = result.proven ? found.chance : std::max(atMost, found.chance);
    }
    return {Real(found.chance), Real(atMost), StrategyOf(questions_.kinds, found.counts)};
}

// Works out the chance of a given strategy directly from the exam, question by question, without
// the search or its stored results.
Real StrategyChance(const model::ExamDefinition& definition, const ScoringOptions& options,
                    const GuessStrategy& strategy, std::int64_t units)
{
    if (units <= 0)
        return 1.0L;
    const ExamScorer scorer(definition, options);
    // Every choice, also those the search leaves out.
    std::vector<QuestionOutcomes> outcomes;
    // How many questions of each kind have been passed so far; a kind is the mode, the number of
    // options and the number of right ones.
    std::map<std::tuple<model::AnswerMode, int, int>, int> taken;
    for (int question = 1; question <= definition.questionCount; ++question) {
        const QuestionScorer& of = scorer.Of(question);
        const model::OptionSet key = definition.key[static_cast<std::size_t>(question - 1)];
        const auto kindKey = std::make_tuple(of.Mode(), of.OptionCount(), std::popcount(static_cast<unsigned>(key)));
        // The i-th question of its kind gets the ticks of the group it falls in.
        int index = taken[kindKey]++;
        // Stays 0, a blank question, if the strategy has no group for it.
        int ticks = 0;
        for (const TickGroup& group : strategy.groups) {
            if (std::make_tuple(group.mode, group.optionCount, group.rightCount) != kindKey)
                continue;
            // With groups of 3 questions at 1 tick and 2 at 0 ticks, the fourth question has index
            // 3: it passes the first group, becomes index 0 in the second and is left blank.
            if (index < group.questions) {
                ticks = group.ticks;
                break;
            }
            index -= group.questions;
        }
        const std::vector<TickChoice> every = EveryTickChoice(of, of.OptionCount(), key, 1);
        // The list is indexed by the number of ticks, starting with none; the minimum keeps the
        // index within the options the question has.
        outcomes.push_back(every[static_cast<std::size_t>(std::min(ticks, of.OptionCount()))].outcomes);
    }
    return GuessDistribution(outcomes, scorer.UnitsPerPoint()).AtLeast(units);
}

// The third paragraph puts MayReach at a level of 5 % into words, so a change to that rule or
// level has to be made here too.
QStringList GuessingExplanation()
{
    return {
        QStringLiteral("Chance durch Raten: wie wahrscheinlich jemand ohne jedes Wissen mindestens diese Punkte "
                       "erreicht, und zwar der geschickteste Rater, der Bogen und Bewertung kennt (z. B. wer nur "
                       "einige Fragen zufällig beantwortet und den Rest leer lässt oder in jeder Frage 2 Kästchen "
                       "ankreuzt); die Angabe nennt ihn."),
        QStringLiteral("„zwischen … und …“: So genau ließ sich der beste Rater nicht bestimmen; der genannte erreicht "
                       "die erste Chance, keiner mehr als die zweite."),
        QStringLiteral("„durch Raten erreichbar“: Dieser Rater erreicht die Punkte mit mindestens 5 %, oder die "
                       "Spanne reicht über 5 %."),
        QStringLiteral("Die Zahl ist nicht die Wahrscheinlichkeit, dass dieser Schüler geraten hat; sie sagt nur, "
                       "wie viel diese Punktzahl über Wissen aussagt."),
    };
}

} // namespace boegen::grading
