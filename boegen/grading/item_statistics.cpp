/*
 * Scores a class question by question and derives a row of statistics for each question. ItemTable
 * works in two passes: the first stores the scores and adds up each student's total, the second
 * reads both to compare a question with the rest of the test. PairSums gathers the whole-unit sums
 * for one question, and its count is also the number of scored students.
 */
#include "item_statistics.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace boegen::grading {

namespace {

using numeric::Real;

// Sums over the students, in whole units, so that "does not vary" is an
// exact test and no rounding enters before the final division.
struct PairSums {
    std::int64_t count = 0;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t xx = 0;
    std::int64_t yy = 0;
    std::int64_t xy = 0;

    void Add(std::int64_t item, std::int64_t rest)
    {
        ++count;
        x += item;
        y += rest;
        xx += item * item;
        yy += rest * rest;
        xy += item * rest;
    }

    std::optional<Real> Correlation() const
    {
        // Both values are the variance times count squared, and the covariance below carries the
        // same factor, so it cancels. Units 1, 0, 1 give 3 * 2 - 2 * 2 = 2, while 2, 2 gives
        // exactly 0 and no correlation.
        const std::int64_t varianceX = count * xx - x * x;
        const std::int64_t varianceY = count * yy - y * y;
        if (varianceX <= 0 || varianceY <= 0)
            return std::nullopt;
        const Real covariance = static_cast<long double>(count * xy - x * y);
        const long double spread =
            std::sqrt(static_cast<long double>(varianceX)) * std::sqrt(static_cast<long double>(varianceY));
        return covariance / Real(spread);
    }
};

} // namespace

std::vector<ItemStatistics> ItemTable(const std::vector<StudentAnswers>& answers,
                                      const std::vector<model::OptionSet>& key, const ExamScorer& scorer)
{
    const std::size_t questionCount = key.size();
    std::vector<std::vector<QuestionScore>> scores(answers.size());
    std::vector<std::int64_t> totals(answers.size(), 0);
    // All totals must be complete before the second pass, since each rest score is taken from
    // them.
    for (std::size_t s = 0; s < answers.size(); ++s) {
        scores[s].reserve(questionCount);
        for (std::size_t q = 0; q < questionCount; ++q) {
            const QuestionScore score = scorer.Of(static_cast<int>(q) + 1).Score(answers[s].decisions[q], key[q]);
            scores[s].push_back(score);
            if (score.scored)
                totals[s] += score.units;
        }
    }

    const Real unitsPerPoint = static_cast<long double>(scorer.UnitsPerPoint());
    std::vector<ItemStatistics> table(questionCount);
    for (std::size_t q = 0; q < questionCount; ++q) {
        ItemStatistics& item = table[q];
        item.question = static_cast<int>(q) + 1;
        const QuestionScorer& question = scorer.Of(item.question);
        item.markedCounts.assign(static_cast<std::size_t>(question.OptionCount()), 0);
        PairSums sums;
        std::int64_t fullPoints = 0;
        for (std::size_t s = 0; s < answers.size(); ++s) {
            const auto& decisions = answers[s].decisions[q];
            // Marks are counted before the check for a scored answer, so they include students
            // whose answer is not scored.
            for (std::size_t option = 0; option < decisions.size() && option < item.markedCounts.size(); ++option)
                if (decisions[option] == model::BoxDecision::Marked)
                    ++item.markedCounts[option];
            const QuestionScore& score = scores[s][q];
            if (!score.scored)
                continue;
            // The total already contains this scored question, so it is taken out: with 12 units
            // in all and 2 here, the rest is 10. Otherwise the question would correlate with
            // itself.
            sums.Add(score.units, totals[s] - score.units);
            if (score.units == question.RightUnits())
                ++fullPoints;
        }
        item.scoredStudents = static_cast<int>(sums.count);
        // Avoids dividing by zero; without scored students the share and mean keep their defaults.
        if (sums.count > 0) {
            const Real count = static_cast<long double>(sums.count);
            item.rightShare = Real(static_cast<long double>(fullPoints)) / count;
            // The sum is in units: 6 units over 3 students at 2 units per point make a mean of 1
            // point.
            item.meanPoints = Real(static_cast<long double>(sums.x)) / count / unitsPerPoint;
        }
        item.discrimination = sums.Correlation();
    }
    return table;
}

} // namespace boegen::grading
