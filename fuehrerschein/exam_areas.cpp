/*
 * Keeps a running question count and one guess probability per area, and combines them into a
 * weighted mean on request. ToggleArea also reports whether the inputs must be reset; for that it
 * looks at the mean stored by the last CombineTickedAreas, which unticking does not clear.
 */
#include "exam_areas.h"

#include "core/real_functions.h"

#include <stdexcept>

namespace fuehrerschein {

namespace {

// Below this the combined probability counts as not yet computed.
constexpr long double kNoProbabilityYet = 0.00001L;

std::size_t Index(int area)
{
    if (area < 1 || area > kAreaCount)
        throw std::out_of_range("area number outside 1 … 6");
    return static_cast<std::size_t>(area - 1);
}

} // namespace

ExamAreas::ExamAreas()
    : areaTable_{{
        {8, 30, 0, 0.11, 0.89},               // Gefahrenlehre
        {6, 30, 0, 0.1, 0.9},                 // Verhalten im Straßenverkehr
        {3, 30, 0, 13.0 / 43.0, 30.0 / 43.0}, // Vorfahrt
        {2, 30, 0, 0.06, 0.94},               // Verkehrszeichen
        {1, 30, 0, 1.0 / 11.0, 10.0 / 11.0},  // Umweltschutz
        {10, 30, 0.04, 0.17, 0.79},           // Zusatzstoff
    }}
{
}

// Adds or subtracts the area's questions on each call, so it must be called once per change of a
// tick.
bool ExamAreas::ToggleArea(int area, bool ticked)
{
    const AreaRow& row = areaTable_[Index(area)];
    numeric::Real& probability = areaGuessProbability_[Index(area)];
    if (ticked) {
        selectedQuestions_ = selectedQuestions_ + row.QuestionCount;
        // Area 1 gives 0.11 / 3 + 0.89 / 7 ≈ 0.16381; the share at zero adds nothing.
        probability = numeric::Real(1.0L / 3.0L) * row.ShareAtThird + numeric::Real(1.0L / 7.0L) * row.ShareAtSeventh;
    } else {
        probability = 0.0L;
        selectedQuestions_ = selectedQuestions_ - row.QuestionCount;
    }
    return numeric::Abs(combinedProbability_) < kNoProbabilityYet || RoundedSelectedQuestions() == 0;
}

numeric::Real ExamAreas::CombineTickedAreas()
{
    numeric::Real sum = 0.0L;
    // Unticked areas have probability 0 and drop out. Areas 1 and 2 give 8/14 · 0.16381 + 6/14 ·
    // 0.16190 ≈ 0.16299.
    for (std::size_t a = 0; a < areaTable_.size(); ++a)
        sum = sum + numeric::Real(areaTable_[a].QuestionCount) / selectedQuestions_ * areaGuessProbability_[a];
    combinedProbability_ = sum;
    return sum;
}

std::int64_t ExamAreas::RoundedSelectedQuestions() const
{
    return numeric::RoundToInteger(selectedQuestions_);
}

std::int64_t ExamAreas::WantedForPassing() const
{
    return numeric::RoundToInteger(selectedQuestions_ - 2.0L);
}

} // namespace fuehrerschein
