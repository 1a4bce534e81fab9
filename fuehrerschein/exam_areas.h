#pragma once
// The six question areas of the driving-licence theory test and the guess
// probability of the areas the user has ticked.

#include "core/real.h"

#include <array>
#include <cstdint>

namespace fuehrerschein {

// One area: its questions in the exam and how they split into questions
// that cannot be guessed, ones with three and ones with seven choices.
struct AreaRow {
    double QuestionCount;
    double ExamQuestions; // of the whole exam; kept for completeness
    double ShareAtZero;
    double ShareAtThird;
    double ShareAtSeventh;
};

inline constexpr int kAreaCount = 6;

class ExamAreas {
public:
    ExamAreas();

    // Ticks or unticks area 1 … 6. True when the input fields must start
    // afresh: no probability computed yet, or the last area was unticked.
    bool ToggleArea(int area, bool ticked);

    // The question-weighted mean of the ticked areas' guess probabilities;
    // needs at least one ticked area.
    numeric::Real CombineTickedAreas();

    // The questions of the ticked areas, and that number less 2: the right
    // answers needed to pass.
    std::int64_t RoundedSelectedQuestions() const;
    std::int64_t WantedForPassing() const;

private:
    std::array<AreaRow, kAreaCount> areaTable_;
    std::array<numeric::Real, kAreaCount> areaGuessProbability_{};
    numeric::Real selectedQuestions_ = 0.0L;
    numeric::Real combinedProbability_ = 0.0L;
};

} // namespace fuehrerschein
