#pragma once
// The decimal digits that every number text is built from.

#include <string>

namespace numeric {

// |x| = 0.d1d2…dk · 10^exponent with d1 != 0; an empty digit string is zero.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
    bool negative = false;

    bool IsZero() const noexcept { return digits.empty(); }
};

// The decimal exponent E of x (10^(E−1) <= |x| < 10^E) after rounding |x| to
// 18 significant digits; 0 for zero.
int DecimalExponent(long double x);

// |x| to 18 significant digits, then kept to `keep` digits with a half
// rounded away from zero on the 18-digit string, trailing zeros dropped.
// keep < 0 counts as zero.
DecimalDigits ToDecimalDigits(long double x, int keep);

} // namespace numeric
