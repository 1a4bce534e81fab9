#pragma once
// Powers, logarithm, exponential, roundings on checked reals.

#include "real.h"

#include <cstdint>

namespace numeric {

Real Abs(Real x);
Real Ln(Real x);  // ln 0: division by zero; ln of a negative number: invalid operation
Real Exp(Real x); // beyond the range: overflow

// x^y by the four rules: y = 0 gives 1; 0^y = 0 for y > 0; a whole y with
// |y| <= 2147483647 by repeated squaring (1/r for y < 0); otherwise e^(y ln x).
Real Power(Real x, Real y);

// Nearest integer, a half to the even neighbour; outside the signed 64-bit
// range an invalid operation.
std::int64_t RoundToInteger(Real x);

// Cut toward zero; the result stays a real.
Real IntegerPart(Real x);

} // namespace numeric
