#include "question_scorer.h"

#include <bit>
#include <cstddef>
#include <numeric>

namespace boegen::grading {

QuestionScorer::QuestionScorer(model::AnswerMode mode, int optionCount, const ScoringOptions& options)
    : mode_(mode), severalRight_(options.severalRight), optionCount_(optionCount)
{
    if (mode_ == model::AnswerMode::OneRight) {
        const PenaltyFraction& penalty = options.wrongAnswerPenalty;
        const int divisor = std::gcd(penalty.numerator, penalty.denominator);
        unitsPerPoint_ = penalty.numerator == 0 ? 1 : penalty.denominator / divisor;
        rightUnits_ = unitsPerPoint_;
        wrongUnits_ = penalty.numerator == 0 ? 0 : -(penalty.numerator / divisor);
    } else if (severalRight_ == SeveralRightScoring::PerOption) {
        unitsPerPoint_ = optionCount_;
        rightUnits_ = optionCount_;
    }
}

QuestionScore QuestionScorer::Score(const std::vector<model::BoxDecision>& decisions, model::OptionSet key) const
{
    model::OptionSet marked = 0;
    for (std::size_t option = 0; option < decisions.size(); ++option) {
        switch (decisions[option]) {
        case model::BoxDecision::Doubtful:
            return {};
        case model::BoxDecision::Marked:
            marked = static_cast<model::OptionSet>(marked | (1u << option));
            break;
        case model::BoxDecision::Empty:
        case model::BoxDecision::Withdrawn:
            break;
        }
    }

    QuestionScore score;
    score.scored = true;
    if (mode_ == model::AnswerMode::OneRight) {
        if (marked == key)
            score.units = rightUnits_;
        else if (marked != 0)
            score.units = wrongUnits_;
        return score;
    }
    const unsigned allOptions = (1u << optionCount_) - 1u;
    const unsigned misjudged = (static_cast<unsigned>(marked) ^ key) & allOptions;
    if (severalRight_ == SeveralRightScoring::PerOption)
        score.units = optionCount_ - std::popcount(misjudged);
    else
        score.units = misjudged == 0 ? 1 : 0;
    return score;
}

} // namespace boegen::grading
