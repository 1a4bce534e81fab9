#pragma once
// Arithmetic of the grading tools.

#include "answer_mode.h"

#include "core/real.h"

#include <cstdint>
#include <string>

namespace wahlfix {

// q: 1/z with one right answer, 1/2^z with several.
numeric::Real GuessOneQuestionProbability(std::int32_t z, AnswerMode mode);

// 100·k/x rounded (a half to the even neighbour) followed by "%". 100·k is
// formed in 64 bits, so every count gives its true share.
std::string GradePercentageText(std::int32_t k, std::int32_t x);

} // namespace wahlfix
