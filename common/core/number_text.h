#pragma once
// The texts in which the programs write numbers, with ',' as decimal separator.

#include "real.h"

#include <cstdint>
#include <string>

namespace numeric {

// Up to 15 significant digits; plain form for 10^−4 <= |x| < 10^15, else
// "d,dddE-X". 1/3 gives "0,333333333333333", 10^−5 gives "1E-5".
std::string GeneralNumberText(Real x);

// Exactly `digits` significant digits (2 … 18) and a signed exponent:
// 0.0123 with 3 digits gives "1,23E-2".
std::string ExponentNumberText(Real x, int digits);

// `decimals` decimals and at most `maxDigits` significant digits; values of
// 10^maxDigits and more fall back to the exponent form of the general text.
std::string FixedNumberText(Real x, int decimals, int maxDigits);

std::string IntegerText(std::int64_t value);

} // namespace numeric
