#include "best_guess.h"

#include "core/guess_probability.h"
#include "exam_scorer.h"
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

constexpr int kTickPercentStep = 5;
// Steps of convolution (one multiply-add each) for the chances p of one class.
constexpr long double kTickWorkBudget = 3e8L;

// Binomial chances of r right answers among m questions answered, built
// one answered question after another.
class AnsweredRight {
public:
    explicit AnsweredRight(Real q) : q_(q), probabilities_{Real(1.0L)} {}

    void AnswerOneMore()
    {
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
    const std::int64_t needed = units + static_cast<std::int64_t>(penalty) * answered;
    const std::int64_t step = rightUnits + penalty;
    return (needed + step - 1) / step;
}

// The same outcome list for every question with the same key.
std::vector<QuestionOutcomes> PerQuestion(const model::ExamDefinition& definition,
                                          const std::function<QuestionOutcomes(model::OptionSet)>& outcomesOf)
{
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
    const auto all = static_cast<model::OptionSet>((1u << definition.optionCount) - 1u);
    std::int64_t units = 0;
    for (const model::OptionSet right : definition.key)
        units += scorer.UnitsOf(tickAll ? all : model::OptionSet(0), right);
    return std::max<std::int64_t>(units, 0);
}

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

// Questions of their own size or kind: the questions with one right
// answer, those with the fewest options first (the easiest to guess).
std::vector<int> OneRightByOptions(const model::ExamDefinition& definition)
{
    std::vector<int> questions;
    for (int question = 1; question <= definition.questionCount; ++question)
        if (definition.ModeOf(question) == model::AnswerMode::OneRight)
            questions.push_back(question);
    std::stable_sort(questions.begin(), questions.end(),
                     [&](int a, int b) { return definition.OptionCountOf(a) < definition.OptionCountOf(b); });
    return questions;
}

// Every question's outcomes under a way of guessing a test of mixed
// questions: the first `answered` of oneRight answered at random, the
// questions with several right answers ticked as `kind` says.
std::vector<QuestionOutcomes> MixedOutcomes(const model::ExamDefinition& definition, const ExamScorer& scorer,
                                            const std::vector<int>& oneRight, const GuessStrategy& strategy)
{
    std::vector<bool> answered(static_cast<std::size_t>(definition.questionCount) + 1, false);
    for (std::size_t i = 0; i < oneRight.size() && static_cast<int>(i) < strategy.answered; ++i)
        answered[static_cast<std::size_t>(oneRight[i])] = true;
    const Real p = static_cast<long double>(strategy.tickPercent) / 100.0L;
    std::vector<QuestionOutcomes> questions;
    questions.reserve(static_cast<std::size_t>(definition.questionCount));
    for (int question = 1; question <= definition.questionCount; ++question) {
        const QuestionScorer& of = scorer.Of(question);
        const int z = of.OptionCount();
        const model::OptionSet right = definition.key[static_cast<std::size_t>(question - 1)];
        if (of.Mode() == model::AnswerMode::OneRight) {
            questions.push_back(answered[static_cast<std::size_t>(question)] ? OneOptionAtRandom(of, z)
                                                                             : QuestionOutcomes{{0, Real(1.0L)}});
            continue;
        }
        switch (strategy.kind) {
        case GuessKind::TickAll:
            questions.push_back({{of.UnitsOf(model::AllOptions(z), right), Real(1.0L)}});
            break;
        case GuessKind::TickEachBox:
            questions.push_back(EachBoxWithChance(of, z, right, p));
            break;
        case GuessKind::TickKeyCount:
            questions.push_back(KeyCountAtRandom(of, z, right));
            break;
        case GuessKind::Blank:
        case GuessKind::AnswerSome:
            questions.push_back({{of.UnitsOf(0, right), Real(1.0L)}});
            break;
        }
    }
    return questions;
}

// The ways of guessing a test of mixed questions, the ones that answer
// more first (a tie names the guesser who answers more).
std::vector<GuessStrategy> MixedStrategies(const model::ExamDefinition& definition, const ExamScorer& scorer,
                                           const std::vector<int>& oneRight)
{
    const int oneRightCount = static_cast<int>(oneRight.size());
    const int severalCount = definition.questionCount - oneRightCount;
    const bool penalty = std::any_of(oneRight.begin(), oneRight.end(),
                                     [&](int question) { return scorer.Of(question).WrongUnits() < 0; });
    // Without a penalty an answer can only help.
    std::vector<int> answered;
    for (int m = oneRightCount; m >= (penalty ? 0 : oneRightCount); --m)
        answered.push_back(m);

    // Each distribution costs about questions × its width × the outcomes of a question.
    long double width = static_cast<long double>(scorer.MaximumUnits()) + 1.0L;
    long double outcomes = 2.0L;
    for (int question = 1; question <= definition.questionCount; ++question) {
        const QuestionScorer& of = scorer.Of(question);
        width += -static_cast<long double>(of.WrongUnits());
        if (of.Mode() == model::AnswerMode::SeveralRight)
            outcomes = std::max(outcomes, (of.OptionCount() / 2.0L + 1.0L) * (of.OptionCount() / 2.0L + 1.0L));
    }
    const long double work = static_cast<long double>(definition.questionCount) * width / 2.0L * outcomes;
    std::vector<GuessStrategy> several;
    if (severalCount == 0) {
        several.push_back({GuessKind::AnswerSome, 0, 0, 0});
    } else {
        const int mixedKinds = oneRightCount > 0 ? oneRightCount : 0;
        several.push_back({GuessKind::Blank, 0, 0, mixedKinds});
        several.push_back({GuessKind::TickAll, 0, 0, mixedKinds});
        several.push_back({GuessKind::TickKeyCount, 0, 0, mixedKinds});
        for (const int percent : TickPercentsFor(work * static_cast<long double>(answered.size())))
            several.push_back({GuessKind::TickEachBox, 0, percent, mixedKinds});
    }
    // Within the budget, every few counts of answered questions only.
    const long double perCount = work * static_cast<long double>(several.size());
    const auto affordable = static_cast<std::size_t>(std::max(2.0L, kTickWorkBudget / std::max(perCount, 1.0L)));
    if (answered.size() > affordable) {
        std::vector<int> thinned;
        const std::size_t step = (answered.size() + affordable - 1) / affordable;
        for (std::size_t i = 0; i < answered.size(); i += step)
            thinned.push_back(answered[i]);
        if (thinned.back() != answered.back())
            thinned.push_back(answered.back());
        answered = std::move(thinned);
    }
    std::vector<GuessStrategy> strategies;
    for (const int m : answered)
        for (GuessStrategy strategy : several) {
            strategy.answered = m;
            strategies.push_back(strategy);
        }
    return strategies;
}

} // namespace

std::vector<int> TickPercents()
{
    std::vector<int> percents;
    for (int percent = kTickPercentStep; percent < 100; percent += kTickPercentStep)
        percents.push_back(percent);
    return percents;
}

std::vector<int> TickPercentsFor(long double work)
{
    std::vector<int> all = TickPercents();
    if (work * static_cast<long double>(all.size()) <= kTickWorkBudget)
        return all;
    if (work * 3.0L <= kTickWorkBudget)
        return {25, 50, 75};
    return {50};
}

BestGuess::BestGuess(const model::ExamDefinition& definition, const ScoringOptions& options)
{
    const ExamScorer questions(definition, options);
    unitsPerPoint_ = questions.UnitsPerPoint();
    const int n = definition.questionCount;
    const std::int64_t maximum = questions.MaximumUnits();
    best_.assign(static_cast<std::size_t>(maximum + 1), GuessChance{Real(0.0L), GuessStrategy{}});
    best_[0].chance = 1.0L;
    const auto consider = [this](std::int64_t units, Real chance, const GuessStrategy& strategy) {
        GuessChance& best = best_[static_cast<std::size_t>(units)];
        if (chance > best.chance)
            best = {chance, strategy};
    };

    if (definition.MixedShapes()) {
        const std::vector<int> oneRight = OneRightByOptions(definition);
        for (const GuessStrategy& strategy : MixedStrategies(definition, questions, oneRight)) {
            const GuessDistribution distribution(MixedOutcomes(definition, questions, oneRight, strategy),
                                                 unitsPerPoint_);
            for (std::int64_t units = 1; units <= maximum; ++units)
                consider(units, distribution.AtLeast(units), strategy);
        }
        return;
    }
    // Every question alike: binomial tails and one outcome list per key.
    const QuestionScorer& scorer = questions.Of(1);

    if (definition.mode == model::AnswerMode::OneRight) {
        const Real q = Real(1.0L) / Real(static_cast<long double>(definition.optionCount));
        const int rightUnits = scorer.RightUnits();
        const int penalty = -scorer.WrongUnits();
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
        atLeastByAnswered.push_back(answered.AtLeast());
        for (int m = 1; m <= n; ++m) {
            answered.AnswerOneMore();
            atLeastByAnswered.push_back(answered.AtLeast());
        }
        for (int m = n; m >= 1; --m) {
            const std::vector<Real>& atLeast = atLeastByAnswered[static_cast<std::size_t>(m)];
            for (std::int64_t units = 1; units <= maximum; ++units) {
                const std::int64_t needed = RightNeeded(units, m, rightUnits, penalty);
                if (needed > m)
                    break;
                consider(units, atLeast[static_cast<std::size_t>(needed)], {GuessKind::AnswerSome, m, 0});
            }
        }
        return;
    }

    for (const bool tickAll : {false, true}) {
        const std::int64_t fixed = std::min(FixedUnits(definition, scorer, tickAll), maximum);
        for (std::int64_t units = 1; units <= fixed; ++units)
            consider(units, 1.0L, {tickAll ? GuessKind::TickAll : GuessKind::Blank, 0, 0});
    }
    // About n/2 · maximum cells per question, each with up to (z/2 + 1)^2 outcomes.
    const long double outcomes = (definition.optionCount / 2.0L + 1.0L) * (definition.optionCount / 2.0L + 1.0L);
    const long double work = static_cast<long double>(n) * static_cast<long double>(maximum) / 2.0L * outcomes;
    std::vector<GuessStrategy> strategies{{GuessKind::TickKeyCount, 0, 0}};
    for (const int percent : TickPercentsFor(work))
        strategies.push_back({GuessKind::TickEachBox, 0, percent});
    for (const GuessStrategy& strategy : strategies) {
        const GuessDistribution distribution = SeveralRightDistribution(definition, scorer, strategy);
        for (std::int64_t units = 1; units <= maximum; ++units)
            consider(units, distribution.AtLeast(units), strategy);
    }
}

GuessChance BestGuess::AtLeast(std::int64_t units) const
{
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
    const ExamScorer questions(definition, options);
    if (definition.MixedShapes())
        return GuessDistribution(MixedOutcomes(definition, questions, OneRightByOptions(definition), strategy),
                                 questions.UnitsPerPoint())
            .AtLeast(units);
    const QuestionScorer& scorer = questions.Of(1);
    switch (strategy.kind) {
    case GuessKind::Blank:
    case GuessKind::TickAll:
        return FixedUnits(definition, scorer, strategy.kind == GuessKind::TickAll) >= units ? 1.0L : 0.0L;
    case GuessKind::AnswerSome: {
        const int m = strategy.answered;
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

namespace {

// Where one and several right answers mix: the way of ticking the
// questions with several.
QString OthersText(const GuessStrategy& strategy)
{
    switch (strategy.kind) {
    case GuessKind::TickAll:
        return QStringLiteral("bei den übrigen alle Kästchen ankreuzt");
    case GuessKind::TickEachBox:
        return QStringLiteral("bei den übrigen jedes Kästchen zufällig mit Wahrscheinlichkeit %1 % ankreuzt")
            .arg(strategy.tickPercent);
    case GuessKind::TickKeyCount:
        return QStringLiteral("bei den übrigen so viele Kästchen zufällig ankreuzt, wie sie richtige Antworten haben");
    case GuessKind::Blank:
    case GuessKind::AnswerSome:
        break;
    }
    return QStringLiteral("die übrigen leer lässt");
}

QString MixedKindsText(const GuessStrategy& strategy)
{
    QString oneRight;
    if (strategy.answered >= strategy.oneRightQuestions)
        oneRight = QStringLiteral("wer jede Frage mit einer richtigen Antwort zufällig beantwortet");
    else if (strategy.answered == 0)
        oneRight = QStringLiteral("wer die Fragen mit einer richtigen Antwort leer lässt");
    else
        oneRight = QStringLiteral("wer %1 von %2 Fragen mit einer richtigen Antwort zufällig beantwortet")
                       .arg(strategy.answered)
                       .arg(strategy.oneRightQuestions);
    return oneRight + QStringLiteral(" und ") + OthersText(strategy);
}

} // namespace

QString StrategyText(const GuessStrategy& strategy, int questionCount)
{
    if (strategy.oneRightQuestions > 0)
        return MixedKindsText(strategy);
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
