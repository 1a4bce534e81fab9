#pragma once
// How a proposed test is judged, and the question count of the
// counter-proposal with five answer options.

#include "design_model.h"

#include "core/real.h"

#include <cstdint>

namespace wahlfix {

// Answer options of every counter-proposal.
inline constexpr std::int32_t kCounterProposalAnswers = 5;

// t/(5·b + a) rounded to the nearest integer, a half to the even neighbour.
std::int32_t CounterProposalQuestionCount(const DesignModel& model);

// At least two questions and two options, time for two options per question
// (x <= t/(2·b + a)), and p <= 0.25. In debug mode every failing condition
// appends its own text to the debug line.
bool IsPlausibleTest(DesignModel& model, std::int32_t x, std::int32_t z, numeric::Real p);

} // namespace wahlfix
