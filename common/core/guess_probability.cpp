#include "guess_probability.h"

#include "factorial.h"
#include "real_functions.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace numeric {

namespace {

// Largest n whose factorial is finite in extended precision.
constexpr int kLargestFiniteFactorial = 1754;

// x^e for e = 0 … count−1, each bit-identical to Power(x, e): Power multiplies
// the squares x^(2^i) in ascending bit order, so x^e = x^(e without its top
// bit) · x^(2^top), with 1 · b = b exactly.
std::vector<long double> PowerTable(long double x, int count)
{
    std::vector<long double> powers(static_cast<std::size_t>(count));
    if (count == 0)
        return powers;
    powers[0] = 1.0L;
    if (x == 0.0L) {
        for (int e = 1; e < count; ++e)
            powers[e] = 0.0L;
        return powers;
    }
    std::vector<long double> squares{x}; // squares[i] = x^(2^i)
    for (int e = 1; e < count; ++e) {
        const auto top = static_cast<std::size_t>(std::bit_width(static_cast<unsigned>(e)) - 1);
        while (squares.size() <= top)
            squares.push_back(squares.back() * squares.back());
        const int rest = e - (1 << top);
        powers[e] = rest == 0 ? squares[top] : powers[rest] * squares[top];
    }
    return powers;
}

// Inside this domain no operation of the definition can fault: q^j and
// (1−q)^(n−j) lie in [0, 1], every factorial up to n is finite, and the sum
// stays below 2^n.
bool IsFaultFree(int k, int n, long double q)
{
    return k >= 0 && n <= kLargestFiniteFactorial && q >= 0.0L && q <= 1.0L;
}

} // namespace

Real GuessAtLeastProbabilityByDefinition(int k, int n, Real q)
{
    if (n < k)
        return 0.0L;
    Real sum = 0.0L;
    for (std::int64_t j = k; j <= n; ++j) {
        const Real nFactorial = Factorial(n);
        const Real jFactorial = Factorial(static_cast<int>(j));
        const Real restFactorial = Factorial(static_cast<int>(n - j));
        const Real c = nFactorial / (jFactorial * restFactorial);
        const Real qPower = Power(q, static_cast<long double>(j));
        const Real miss = Real(1.0L) - q;
        const Real missPower = Power(miss, static_cast<long double>(n - j));
        sum = sum + missPower * (c * qPower);
    }
    return sum;
}

Real GuessAtLeastProbability(int k, int n, Real q)
{
    if (n < k)
        return 0.0L;
    if (!IsFaultFree(k, n, q.value()))
        return GuessAtLeastProbabilityByDefinition(k, n, q);

    // Same operations in the same order as the definition, with factorials
    // and powers taken from tables built by the same products.
    std::vector<long double> factorials(static_cast<std::size_t>(n) + 1);
    factorials[0] = 1.0L;
    for (int i = 1; i <= n; ++i)
        factorials[i] = factorials[i - 1] * static_cast<long double>(i);
    const long double miss = 1.0L - q.value();
    const std::vector<long double> qPowers = PowerTable(q.value(), n + 1);
    const std::vector<long double> missPowers = PowerTable(miss, n + 1);

    long double sum = 0.0L;
    for (int j = k; j <= n; ++j) {
        const long double c = factorials[n] / (factorials[j] * factorials[n - j]);
        sum = sum + missPowers[n - j] * (c * qPowers[j]);
    }
    return sum;
}

} // namespace numeric
