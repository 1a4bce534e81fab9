/*
 * Checks the arithmetic on checked long doubles: operators, logarithm, exponential, powers and
 * rounding. An invalid operation, a division by zero or an overflow must throw at the operation
 * that causes it, while underflow quietly gives a denormal or 0. Results are compared exactly, so
 * even the order of multiplications inside a power is fixed here.
 */
#include "core/real.h"
#include "core/real_functions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace numeric;

namespace {

// Gives the kind of the fault that the operation throws. Without a fault it records a failure
// itself, because the value returned then is only a filler and would satisfy a test that expects
// an invalid operation.
FaultKind FaultOf(auto&& operation)
{
    try {
        operation();
    } catch (const ArithmeticFault& fault) {
        return fault.kind();
    }
    ADD_FAILURE() << "no fault";
    return FaultKind::InvalidOperation;
}

constexpr long double kMax = std::numeric_limits<long double>::max();

} // namespace

TEST(RealArithmetic, FaultsCarryTheirMessages)
{
    EXPECT_STREQ(ArithmeticFault(FaultKind::InvalidOperation).what(), "Invalid floating point operation");
    EXPECT_STREQ(ArithmeticFault(FaultKind::DivisionByZero).what(), "Floating point division by zero");
    EXPECT_STREQ(ArithmeticFault(FaultKind::Overflow).what(), "Floating point overflow");
}

TEST(RealArithmetic, FaultsAtTheFailingOperation)
{
    // Zero by zero has no meaningful result and is invalid; any other number by zero is a division
    // by zero, whatever the signs.
    EXPECT_EQ(FaultOf([] { return Real(0.0L) / Real(0.0L); }), FaultKind::InvalidOperation);
    EXPECT_EQ(FaultOf([] { return Real(1.0L) / Real(0.0L); }), FaultKind::DivisionByZero);
    EXPECT_EQ(FaultOf([] { return Real(-1.0L) / Real(-0.0L); }), FaultKind::DivisionByZero);
    EXPECT_EQ(FaultOf([] { return Real(kMax) * Real(2.0L); }), FaultKind::Overflow);
    EXPECT_EQ(FaultOf([] { return Real(kMax) + Real(kMax); }), FaultKind::Overflow);
    EXPECT_EQ(FaultOf([] { return Real(-kMax) - Real(kMax); }), FaultKind::Overflow);
    // The logarithm has a pole at 0, reported as a division by zero, and no real value below it.
    EXPECT_EQ(FaultOf([] { return Ln(0.0L); }), FaultKind::DivisionByZero);
    EXPECT_EQ(FaultOf([] { return Ln(-1.0L); }), FaultKind::InvalidOperation);
    // e^20000 is about 10^8686, far above the largest long double.
    EXPECT_EQ(FaultOf([] { return Exp(20000.0L); }), FaultKind::Overflow);
}

TEST(RealArithmetic, UnderflowAndDenormalsNeverFault)
{
    // The smallest normal number: divided by 1e10 it becomes a denormal, and its square is too
    // small even for that.
    const Real tiny = std::numeric_limits<long double>::min();
    EXPECT_NO_THROW(tiny / Real(1e10L));
    EXPECT_EQ((tiny * tiny).value(), 0.0L);
    EXPECT_EQ(Exp(-20000.0L).value(), 0.0L);
}

struct PowerCase {
    long double x;
    long double y;
    long double expected;
};

class PowerRules : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerRules, FollowTheFourRules)
{
    const auto [x, y, expected] = GetParam();
    EXPECT_EQ(Power(x, y).value(), expected) << x << "^" << y;
}

// Rules are tried by case: exponent 0 gives 1 for any base here, base 0 gives 0 for a positive
// exponent, whole exponents multiply, and the rest goes through the logarithm.
INSTANTIATE_TEST_SUITE_P(Cases, PowerRules,
                         ::testing::Values(PowerCase{0.0L, 0.0L, 1.0L}, // 0^0
                                           PowerCase{-5.0L, 0.0L, 1.0L},
                                           PowerCase{0.0L, 3.5L, 0.0L}, // 0^y, y > 0, also not whole
                                           PowerCase{2.0L, 10.0L, 1024.0L},
                                           PowerCase{-2.0L, 3.0L, -8.0L}, // negative base, whole exponent
                                           PowerCase{2.0L, -2.0L, 0.25L}, PowerCase{4.0L, 0.5L, 2.0L}, // e^(y ln x)
                                           PowerCase{0.5L, 2147483647.0L, 0.0L} // underflows quietly
                                           ));

TEST(PowerRules, RepeatedSquaringMultipliesInAscendingBitOrder)
{
    // x^13 = x · x^4 · x^8, the products formed in this order.
    const long double x = 1.1L;
    // 13 is 1101 in binary, so bits 0, 2 and 3 contribute. Each product is rounded, and another
    // order could differ in the last bit.
    long double b = x;
    long double r = 1.0L * b; // bit 0
    b = b * b;                // x^2, bit 1 not set
    b = b * b;                // x^4
    r = r * b;                // bit 2
    b = b * b;                // x^8
    r = r * b;                // bit 3
    EXPECT_EQ(Power(x, 13.0L).value(), r);
}

TEST(PowerRules, FaultsOfPowers)
{
    EXPECT_EQ(FaultOf([] { return Power(0.0L, -1.0L); }), FaultKind::DivisionByZero);
    EXPECT_EQ(FaultOf([] { return Power(0.0L, -0.5L); }), FaultKind::DivisionByZero);
    // A negative base with a broken exponent would need the logarithm of a negative number.
    EXPECT_EQ(FaultOf([] { return Power(-2.0L, 0.5L); }), FaultKind::InvalidOperation);
    // The long double maximum lies just below 2^16384, so this is the first whole power of two
    // that overflows.
    EXPECT_EQ(FaultOf([] { return Power(2.0L, 16384.0L); }), FaultKind::Overflow);
    EXPECT_EQ(FaultOf([] { return Power(2.0L, 3e9L); }), FaultKind::Overflow);            // beyond whole-exponent rule
    EXPECT_EQ(FaultOf([] { return Power(0.5L, -20000.0L); }), FaultKind::DivisionByZero); // 0.5^20000 underflows to 0
}

struct RoundCase {
    long double x;
    std::int64_t rounded;
    long double integerPart;
};

class Rounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(Rounding, HalfToEvenAndCutTowardZero)
{
    const auto [x, rounded, integerPart] = GetParam();
    EXPECT_EQ(RoundToInteger(x), rounded) << x;
    EXPECT_EQ(IntegerPart(x).value(), integerPart) << x;
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The integer part drops the
// fraction instead: -2.7 rounds to -3 but is cut to -2.
INSTANTIATE_TEST_SUITE_P(Cases, Rounding,
                         ::testing::Values(RoundCase{2.5L, 2, 2.0L}, RoundCase{3.5L, 4, 3.0L}, RoundCase{4.5L, 4, 4.0L},
                                           RoundCase{-2.5L, -2, -2.0L}, RoundCase{2.7L, 3, 2.0L},
                                           RoundCase{-2.7L, -3, -2.0L}, RoundCase{0.0L, 0, 0.0L},
                                           RoundCase{-9223372036854775808.0L, INT64_MIN, -9223372036854775808.0L}));

TEST(Rounding, OutsideTheSigned64BitRangeIsAnInvalidOperation)
{
    // This is 2^63, one more than the largest signed 64-bit integer.
    EXPECT_EQ(FaultOf([] { return RoundToInteger(9223372036854775808.0L); }), FaultKind::InvalidOperation);
    // With a 64-bit mantissa the values beyond 2^63 are 2 apart, so this is the nearest one below
    // the smallest integer.
    EXPECT_EQ(FaultOf([] { return RoundToInteger(-9223372036854775810.0L); }), FaultKind::InvalidOperation);
    EXPECT_EQ(RoundToInteger(9223372036854775807.0L), INT64_MAX);
}
