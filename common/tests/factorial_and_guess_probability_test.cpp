/*
 * Checks factorials and the probability of at least k hits among n tries, computed in long double.
 * A computation ends in a value or in an arithmetic fault, and both are folded into one comparable
 * outcome, so a table row can expect either. One suite compares with worked values, the other
 * compares the fast form with the plain definition on the same input.
 */
#include "core/factorial.h"
#include "core/guess_probability.h"

#include <gtest/gtest.h>

#include <optional>

using namespace numeric;

namespace {

// The value, or the fault that ended the computation.
struct Outcome {
    // OutcomeOf sets exactly one of these two members. Comparison is exact, without a tolerance.
    std::optional<long double> value;
    std::optional<FaultKind> fault;

    bool operator==(const Outcome&) const = default;
};

// Takes a callable rather than a result, since the fault is thrown while computing. Exceptions of
// other types pass through and fail the test.
Outcome OutcomeOf(auto&& computation)
{
    try {
        return {computation().value(), std::nullopt};
    } catch (const ArithmeticFault& fault) {
        return {std::nullopt, fault.kind()};
    }
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Outcome.
void PrintTo(const Outcome& outcome, std::ostream* os)
{
    if (outcome.value)
        *os << "value " << static_cast<double>(*outcome.value);
    else
        *os << "fault " << ArithmeticFault::MessageOf(*outcome.fault);
}

} // namespace

TEST(Factorial, SmallAndEdgeValues)
{
    EXPECT_EQ(Factorial(0).value(), 1.0L);
    // A negative argument gives the empty product 1, which the probability cases with negative k
    // rely on.
    EXPECT_EQ(Factorial(-7).value(), 1.0L);
    EXPECT_EQ(Factorial(5).value(), 120.0L);
    EXPECT_EQ(Factorial(20).value(), 2432902008176640000.0L);
    // 1754! is about 1.98E4930 and still fits. Multiplied by 1755 it would be about 3.5E4933,
    // above the long double maximum of about 1.19E4932.
    const long double f1754 = Factorial(1754).value();
    EXPECT_GT(f1754, 1.97e4930L);
    EXPECT_LT(f1754, 1.98e4930L);
}

TEST(Factorial, OverflowsFrom1755On)
{
    const Outcome outcome = OutcomeOf([] { return Factorial(1755); });
    EXPECT_EQ(outcome.fault, FaultKind::Overflow);
}

struct GuessCase {
    int k;
    int n;
    long double q;
    // Stays empty in the cases of GuessAgreesWithDefinition, which never reads it.
    Outcome expected;
};

class GuessAtLeast : public ::testing::TestWithParam<GuessCase> {};

TEST_P(GuessAtLeast, WorkedValuesAndFaults)
{
    const auto& c = GetParam();
    EXPECT_EQ(OutcomeOf([&] { return GuessAtLeastProbability(c.k, c.n, c.q); }), c.expected)
        << "k=" << c.k << " n=" << c.n << " q=" << static_cast<double>(c.q);
}

// For k=-1, n=1, q=0.5 the binomial terms for -1, 0 and 1 are 0.25, 0.5 and 0.5, hence 1.25, a sum
// above 1. With q=0 a negative k asks for 0 to a negative power, hence the division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, GuessAtLeast,
                         ::testing::Values(GuessCase{3, 2, 0.5L, {0.0L, {}}}, GuessCase{3, 2, 7.0L, {0.0L, {}}},
                                           GuessCase{1800, 1799, 0.5L, {0.0L, {}}}, // n < k: nothing computed, no fault
                                           GuessCase{0, 0, 0.3L, {1.0L, {}}}, GuessCase{2, 2, 0.5L, {0.25L, {}}},
                                           GuessCase{0, 5, 0.0L, {1.0L, {}}}, GuessCase{1, 5, 0.0L, {0.0L, {}}},
                                           GuessCase{0, 5, 1.0L, {1.0L, {}}}, GuessCase{5, 5, 1.0L, {1.0L, {}}},
                                           GuessCase{-1, 1, 0.5L, {1.25L, {}}},
                                           GuessCase{0, 1755, 0.5L, {{}, FaultKind::Overflow}},
                                           GuessCase{-1, 2, 0.0L, {{}, FaultKind::DivisionByZero}}));

// The tables of the fast form must reproduce the definition bit for bit,
// faults included.
class GuessAgreesWithDefinition : public ::testing::TestWithParam<GuessCase> {};

TEST_P(GuessAgreesWithDefinition, BitForBit)
{
    const auto& c = GetParam();
    const Outcome fast = OutcomeOf([&] { return GuessAtLeastProbability(c.k, c.n, c.q); });
    const Outcome definition = OutcomeOf([&] { return GuessAtLeastProbabilityByDefinition(c.k, c.n, c.q); });
    EXPECT_EQ(fast, definition) << "k=" << c.k << " n=" << c.n << " q=" << static_cast<double>(c.q);
}

// Chosen around the limits: n at 1754 and beyond, tiny q whose powers underflow, q outside 0 to 1,
// and negative k. For k=-5, n=1752 the factorial of n fits, but n-k is 1757 and its factorial does
// not.
INSTANTIATE_TEST_SUITE_P(Cases, GuessAgreesWithDefinition,
                         ::testing::Values(GuessCase{0, 1754, 0.5L, {}}, GuessCase{0, 1700, 1.0L / 6.0L, {}},
                                           GuessCase{877, 1754, 0.5L, {}}, GuessCase{1754, 1754, 0.999L, {}},
                                           GuessCase{5, 20, 0.25L, {}}, GuessCase{28, 30, 0.168240544984731L, {}},
                                           GuessCase{0, 13, 0.25L, {}}, GuessCase{3, 1000, 1.0L / 1024.0L, {}},
                                           GuessCase{0, 400, 1e-300L, {}}, GuessCase{1, 40, 0.0L, {}},
                                           GuessCase{0, 40, 1.0L, {}}, GuessCase{-3, 10, 0.5L, {}},
                                           GuessCase{-1, 2, 0.0L, {}}, GuessCase{0, 1755, 0.5L, {}},
                                           GuessCase{-5, 1752, 0.5L, {}}, GuessCase{0, 50, 1.5L, {}},
                                           GuessCase{0, 30, -0.5L, {}}, GuessCase{0, 2000, 1e-10L, {}},
                                           GuessCase{-2000, 3, 0.5L, {}}));
