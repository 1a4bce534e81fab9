/*
 * Computes powers, logarithm, exponential and roundings of checked reals. Ln and Power refuse
 * arguments outside their domain before calling the library, and the results of log and exp are
 * checked for NaN and infinity. Power tries its cases in a fixed order and leaves exponents that
 * are not whole to Exp and Ln.
 */
#include "real_functions.h"

#include <cmath>
#include <cstdint>

namespace numeric {

namespace {

constexpr long double kLargestWholeExponent = 2147483647.0L;
constexpr long double kTwoToThe63 = 9223372036854775808.0L;

Real CheckedResult(long double result)
{
    if (std::isnan(result))
        throw ArithmeticFault(FaultKind::InvalidOperation);
    if (std::isinf(result))
        throw ArithmeticFault(FaultKind::Overflow);
    return Real(result);
}

bool IsWhole(long double y)
{
    return std::isfinite(y) && std::truncl(y) == y;
}

// Takes the exponent's bits from the lowest up: for 5 = 101b the result is x · x^4, and x^2 is
// only squared on.
Real PowerBySquaring(Real x, std::uint32_t exponent)
{
    Real r = 1.0L;
    Real b = x;
    for (;;) {
        if (exponent & 1u)
            r = r * b;
        exponent >>= 1;
        // Leaves before another squaring, which could overflow and throw although the result is
        // finite.
        if (exponent == 0)
            break;
        b = b * b;
    }
    return r;
}

} // namespace

Real Abs(Real x)
{
    return Real(std::fabs(x.value()));
}

Real Ln(Real x)
{
    if (x.value() == 0.0L)
        throw ArithmeticFault(FaultKind::DivisionByZero);
    if (x.value() < 0.0L || std::isnan(x.value()))
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return CheckedResult(std::log(x.value()));
}

Real Exp(Real x)
{
    return CheckedResult(std::exp(x.value()));
}

Real Power(Real x, Real y)
{
    const long double yv = y.value();
    // Tested before the zero base, so 0^0 is 1.
    if (yv == 0.0L)
        return 1.0L;
    if (x.value() == 0.0L && yv > 0.0L)
        return 0.0L;
    if (IsWhole(yv) && std::fabs(yv) <= kLargestWholeExponent) {
        const auto magnitude = static_cast<std::uint32_t>(std::fabs(yv));
        const Real r = PowerBySquaring(x, magnitude);
        return yv < 0.0L ? Real(1.0L) / r : r;
    }
    if (x.value() < 0.0L)
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return Exp(y * Ln(x));
}

std::int64_t RoundToInteger(Real x)
{
    const long double rounded = std::nearbyint(x.value()); // ties to even in the default mode
    // Written as a negation so that NaN fails as well; 2^63 itself no longer fits.
    if (!(rounded >= -kTwoToThe63 && rounded < kTwoToThe63))
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return static_cast<std::int64_t>(rounded);
}

Real IntegerPart(Real x)
{
    return Real(std::trunc(x.value()));
}

} // namespace numeric
