#pragma once
// The proposal of "Erstellen!", how a proposed test is judged, and the
// question count of the counter-proposal with five answer options.

#include "design_model.h"

#include "core/real.h"

#include <cstdint>

namespace wahlfix {

// The proposal from the stored parameters. x is the search's result
// truncated (SolveQuestionCount(1) with one right answer,
// MultiAnswerQuestionCount() with several); z is AnswerCountFor(x) rounded,
// running the search anew. SolutionValid turns False when x or z cannot
// make a test.
numeric::Real ProposedQuestionCount(DesignModel& model, AnswerMode mode);
numeric::Real ProposedAnswerCount(DesignModel& model, AnswerMode mode);

// x, z and p = GuessProbability(x, z) as "Erstellen!" shows them: every
// value runs the search anew, in the order the debug trace shows (x; x, z;
// x and x, z for p).
struct SearchProposal {
    numeric::Real questions;
    numeric::Real answers;
    numeric::Real guessProbability;
};
SearchProposal ProposeFromSearch(DesignModel& model, AnswerMode mode);

// Answer options of every counter-proposal.
inline constexpr std::int32_t kCounterProposalAnswers = 5;

// t/(5·b + a) rounded to the nearest integer, a half to the even neighbour.
std::int32_t CounterProposalQuestionCount(const DesignModel& model);

// At least two questions and two options, time for two options per question
// (x <= t/(2·b + a)), and p <= 0.25. In debug mode every failing condition
// appends its own text to the debug line.
bool IsPlausibleTest(DesignModel& model, std::int32_t x, std::int32_t z, numeric::Real p);

} // namespace wahlfix
