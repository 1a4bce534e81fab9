/*
 * Groups the questions by shape, builds one scorer per shape and then puts all scorers on a common
 * grid, so that units of different questions can be added.
 */
#include "exam_scorer.h"

#include <algorithm>
#include <numeric>

namespace boegen::grading {

ExamScorer::ExamScorer(const model::ExamDefinition& definition, const ScoringOptions& options)
{
    const std::vector<model::QuestionShape> shapes = model::QuestionShapes(definition);
    std::vector<model::QuestionShape> distinct;
    for (const model::QuestionShape& shape : shapes) {
        const auto found = std::find(distinct.begin(), distinct.end(), shape);
        // For a new shape `found` is the end, so the stored index is the place where the push_back
        // below puts it.
        scorerOfQuestion_.push_back(static_cast<std::size_t>(found - distinct.begin()));
        if (found == distinct.end())
            distinct.push_back(shape);
    }
    // Each shape's own grid fits the keys of its questions.
    for (std::size_t s = 0; s < distinct.size(); ++s) {
        std::vector<model::OptionSet> keys;
        for (std::size_t q = 0; q < scorerOfQuestion_.size() && q < definition.key.size(); ++q) {
            if (scorerOfQuestion_[q] == s)
                keys.push_back(definition.key[q]);
        }
        scorers_.emplace_back(distinct[s].mode, distinct[s].optionCount, options, keys);
        // Grids of 2 and 3 units per point combine to 6.
        unitsPerPoint_ = std::lcm(unitsPerPoint_, scorers_.back().UnitsPerPoint());
    }
    // Waits for the final grid, as each further shape may enlarge it.
    for (QuestionScorer& scorer : scorers_)
        scorer = scorer.OnGrid(unitsPerPoint_);
}

} // namespace boegen::grading
