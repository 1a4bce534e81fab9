#pragma once
// The chance of the best guesser: someone who knows nothing of the content
// but knows the sheet, the scoring rule and how many options of each
// question are right. For every score the best of these ways of guessing:
//   one right answer: answer m of the n questions at random and leave the
//     rest blank, every m from 0 to n (with a penalty fewer answers often
//     reach a score more easily);
//   several right answers: leave everything blank; tick every box; tick
//     each box with a chance p (p = 5 %, 10 %, … 95 %); tick exactly as many
//     boxes at random as the question has right options.
// Questions of their own number of options are each guessed with their own
// chance (1/z_q for one right answer), and a guesser who answers only some
// of them answers those with the fewest options; where both kinds mix, each
// way for the questions with one right answer goes with each way for those
// with several.
// Every chance is exact on the scorer's grid (binomial tails and
// convolution), not simulated.

#include "core/real.h"
#include "model/exam_definition.h"
#include "scoring_options.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace boegen::grading {

enum class GuessKind {
    Blank,        // nothing ticked
    AnswerSome,   // one right answer: `answered` questions at random, the rest blank
    TickAll,      // every box ticked
    TickEachBox,  // every box ticked with chance tickPercent %
    TickKeyCount, // per question as many random ticks as it has right options
};

struct GuessStrategy {
    GuessKind kind = GuessKind::Blank;
    int answered = 0;    // AnswerSome; where the kinds mix, of the questions with one right answer
    int tickPercent = 0; // TickEachBox
    // Where one and several right answers mix: the questions with one right
    // answer (of which `answered` are answered), and `kind` is the way the
    // others are ticked. 0 in a test of one kind.
    int oneRightQuestions = 0;

    bool operator==(const GuessStrategy&) const = default;
};

struct GuessChance {
    numeric::Real chance;
    GuessStrategy strategy;
};

// The chances p tried by TickEachBox, in per cent.
std::vector<int> TickPercents();
// The chances tried when each costs about `work` steps of convolution: all
// of TickPercents() while they fit a budget of a few tenths of a second,
// else 25, 50 and 75 %, else 50 % alone (a fine grid: ten options with
// every count of right options need 2520 units a point).
std::vector<int> TickPercentsFor(long double work);

class BestGuess {
public:
    // The key must be complete and the options must suit the mode.
    BestGuess(const model::ExamDefinition& definition, const ScoringOptions& options);

    int UnitsPerPoint() const { return unitsPerPoint_; }
    std::int64_t MaximumUnits() const { return static_cast<std::int64_t>(best_.size()) - 1; }

    // The best way to reach at least these units and its chance: 1 (blank)
    // at or below 0, 0 above the maximum.
    GuessChance AtLeast(std::int64_t units) const;

private:
    int unitsPerPoint_ = 1;
    std::vector<GuessChance> best_; // by units, 0 … maximum
};

// The chance of one way of guessing to reach at least these units, for the
// checks against enumeration.
numeric::Real StrategyChance(const model::ExamDefinition& definition, const ScoringOptions& options,
                             const GuessStrategy& strategy, std::int64_t units);

// German words for the guesser: "wer 10 Fragen zufällig beantwortet und
// den Rest leer lässt".
QString StrategyText(const GuessStrategy& strategy, int questionCount);

// What the chance means, for the window, the report and the help text:
// the best guesser, the 5 % flag, and that it is not the chance that this
// student guessed. Lines without a trailing newline.
QStringList GuessingExplanation();

} // namespace boegen::grading
