/*
 * Wraps a long double so that the result of each binary operation passes one check, which throws
 * instead of returning NaN or infinity. Compound assignments use the same operators, and as the
 * throw comes before the assignment, the left operand then keeps its old value. Construction and
 * negation are unchecked, so a Real built from an infinity or NaN holds it.
 */
#pragma once
// An 80-bit extended real whose arithmetic faults (invalid operation,
// division by zero, overflow) throw ArithmeticFault at the failing operation.
// Underflow, denormals and inexact results never fault.

#include "faults.h"

#include <cmath>
#include <compare>

namespace numeric {

class Real {
public:
    constexpr Real() = default;
    constexpr Real(long double value) : value_(value) {} // NOLINT: implicit on purpose

    constexpr long double value() const noexcept { return value_; }

    friend Real operator+(Real a, Real b) { return Checked(a.value_ + b.value_); }
    friend Real operator-(Real a, Real b) { return Checked(a.value_ - b.value_); }
    friend Real operator*(Real a, Real b) { return Checked(a.value_ * b.value_); }
    friend Real operator/(Real a, Real b)
    {
        // Sorted out before dividing, since a finite x/0 gives infinity, which Checked would
        // report as an overflow.
        if (b.value_ == 0.0L) {
            if (a.value_ == 0.0L || std::isnan(a.value_))
                throw ArithmeticFault(FaultKind::InvalidOperation);
            throw ArithmeticFault(FaultKind::DivisionByZero);
        }
        return Checked(a.value_ / b.value_);
    }
    constexpr Real operator-() const noexcept { return Real(-value_); }

    Real& operator+=(Real b) { return *this = *this + b; }
    Real& operator-=(Real b) { return *this = *this - b; }
    Real& operator*=(Real b) { return *this = *this * b; }
    Real& operator/=(Real b) { return *this = *this / b; }

    friend constexpr bool operator==(Real a, Real b) noexcept { return a.value_ == b.value_; }
    // The ordering is partial because a held NaN is unordered against every value.
    friend constexpr std::partial_ordering operator<=>(Real a, Real b) noexcept { return a.value_ <=> b.value_; }

private:
    static Real Checked(long double result)
    {
        if (std::isnan(result))
            throw ArithmeticFault(FaultKind::InvalidOperation);
        if (std::isinf(result))
            throw ArithmeticFault(FaultKind::Overflow);
        return Real(result);
    }

    long double value_ = 0.0L;
};

} // namespace numeric
