#pragma once
// The guess probability of a finished test and its verdict.

#include "answer_mode.h"

#include "core/real.h"

#include <cstdint>
#include <string>

namespace wahlfix {

// 1/z^x with one right answer, 1/2^(x·z) with several; x·z is formed in
// 64 bits, so large tests overflow honestly instead of wrapping around.
numeric::Real FinishedTestGuessProbability(std::int32_t x, std::int32_t z, AnswerMode mode);

// "sehr gut" for |p| <= 0.00001 up to "unbrauchbar" for |p| > 0.25.
std::string TestVerdict(numeric::Real p);

} // namespace wahlfix
