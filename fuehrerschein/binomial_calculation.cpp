/*
 * Sums the binomial probabilities of k = i … n right answers, each term being n! / (k!·(n-k)!) ·
 * z^k / m^k · ((m-z)/m)^(n-k), and hands the intermediate values and the sum to a ControlDataSink.
 * Both runs read the same inputs and share the text helpers. One writes its fields during each
 * pass; the other records values in LastWritten and forms their texts after the loop. Rounding and
 * the point of a fault depend on the order of operations, so the two loops have to be changed
 * together.
 */
#include "binomial_calculation.h"

#include "core/factorial.h"
#include "core/number_reading.h"
#include "core/number_text.h"
#include "core/real_functions.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace fuehrerschein {

using numeric::Real;

namespace {

struct Inputs {
    Real z;
    std::int64_t m;
    std::int64_t i;
    std::int64_t n;
};

// The braces are evaluated from left to right, so an unreadable numerator is thrown before the
// other texts are looked at. Both runs call this before their first write, so such a fault leaves
// the fields untouched.
Inputs ReadInputs(const InputTexts& texts)
{
    return {numeric::ReadReal(texts.numerator), numeric::ReadInteger(texts.denominator),
            numeric::ReadInteger(texts.wanted), numeric::ReadInteger(texts.questions)};
}

Real PowerOf(Real base, std::int64_t exponent)
{
    return numeric::Power(base, static_cast<long double>(exponent));
}

Real AsReal(std::int64_t value)
{
    return static_cast<long double>(value);
}

std::string G(Real x)
{
    return numeric::GeneralNumberText(x);
}

std::string K1Text(Real nFactorial)
{
    return "n! = " + G(nFactorial);
}

std::string K2Text(Real iFactorial, Real restFactorial)
{
    return "i! = " + G(iFactorial) + "; (n-i)! = " + G(restFactorial);
}

std::string K3Text(Real factorialProduct)
{
    return "i!*(n-i)! = " + G(factorialProduct);
}

std::string K4Text(Real pToTheI)
{
    return "p^i = " + G(pToTheI);
}

std::string K5Text(Real miss)
{
    return "1-p = " + G(miss);
}

// Adds one entry, such as "P(2) = …;  ", to the same line. The line therefore lists the terms in
// ascending k and ends with the separator.
void AppendTerm(std::string& k6, std::int64_t k, Real term)
{
    k6 += "P(";
    k6 += numeric::IntegerText(k);
    k6 += ") = ";
    k6 += numeric::FixedNumberText(term, 5, 10);
    k6 += ";  ";
}

// k! for growing k, each value the same product sequence as numeric::Factorial
// (and the same overflow at 1755).
class FactorialTable {
public:
    // Extends the table up to k and keeps it for later calls. A fresh table holds {1}; for k = 4
    // the loop appends 1·1, 1·2, 2·3 and 6·4, and values_[4] is 24. A product that throws is not
    // stored.
    Real operator()(int k)
    {
        // Keeps a negative k from turning into a huge index in the conversion to std::size_t.
        if (k <= 0)
            return 1.0L;
        const auto index = static_cast<std::size_t>(k);
        while (values_.size() <= index) {
            const Real next = values_.back() * static_cast<long double>(values_.size());
            values_.push_back(next);
        }
        return values_[index];
    }

private:
    std::vector<Real> values_{Real(1.0L)};
};

// The values behind the texts of K1 … K5 as last written; their texts are
// formed once, after the run.
struct LastWritten {
    // An empty optional means that the run never reached this value, and its field then keeps its
    // old text.
    std::optional<Real> nFactorial;
    std::optional<std::pair<Real, Real>> iAndRestFactorial;
    std::optional<Real> factorialProduct;
    std::optional<Real> pToTheI;
    std::optional<Real> miss;
};

} // namespace

void RunCalculationTermByTerm(const InputTexts& texts, ControlDataSink& sink)
{
    const auto [z, m, i, n] = ReadInputs(texts);
    Real sum = 0.0L;
    std::string k6;
    // Removes the terms of an earlier run even if the first pass faults.
    sink.Write(ControlField::K6, k6);
    // With z = 1, m = 2, i = 2 and n = 3, k = 2 gives 6 / (2·1) · 1/4 · 1/2 = 0.375 and k = 3
    // gives 6 / (6·1) · 1/8 · 1 = 0.125, so the result is 0.5.
    for (std::int64_t k = i; k <= n; ++k) {
        const Real nFactorial = numeric::Factorial(static_cast<int>(n));
        sink.Write(ControlField::K1, K1Text(nFactorial));

        const Real iFactorial = numeric::Factorial(static_cast<int>(i));
        const Real restFactorial = numeric::Factorial(static_cast<int>(n - i));
        sink.Write(ControlField::K2, K2Text(iFactorial, restFactorial));

        const Real kFactorial = numeric::Factorial(static_cast<int>(k));
        const Real missFactorial = numeric::Factorial(static_cast<int>(n - k));
        // k!·(n-k)! is never larger than n!, so this product stays in range once n! has been
        // formed.
        const Real factorialProduct = kFactorial * missFactorial;
        sink.Write(ControlField::K3, K3Text(factorialProduct));

        const Real binomial = nFactorial / factorialProduct;

        // z and m are raised separately and divided afterwards; raising z / m instead could round
        // differently. For checked inputs the largest power is 500^1700, about 10^4588.
        const Real zToTheK = PowerOf(z, k);
        const Real mToTheK = PowerOf(AsReal(m), k);
        const Real pToTheK = zToTheK / mToTheK;

        const Real zToTheI = PowerOf(z, i);
        const Real mToTheI = PowerOf(AsReal(m), i);
        sink.Write(ControlField::K4, K4Text(zToTheI / mToTheI));

        const Real miss = (AsReal(m) - z) / AsReal(m);
        sink.Write(ControlField::K5, K5Text(miss));

        const Real binomialTimesPK = binomial * pToTheK;
        const Real term = binomialTimesPK * PowerOf(miss, n - k);
        AppendTerm(k6, k, term);
        sink.Write(ControlField::K6, k6);

        sum = sum + term;
    }
    sink.Write(ControlField::Result, G(sum));
}

void RunCalculation(const InputTexts& texts, ControlDataSink& sink)
{
    const auto [z, m, i, n] = ReadInputs(texts);
    Real sum = 0.0L;
    std::string k6;
    LastWritten last;
    FactorialTable factorial;
    std::optional<Real> pToTheI; // the same every pass
    std::optional<Real> miss;    // the same every pass
    bool finished = false;
    std::exception_ptr fault;
    try {
        for (std::int64_t k = i; k <= n; ++k) {
            // For checked inputs n is the largest argument, so this first lookup fills the table
            // and the later ones just read it.
            const Real nFactorial = factorial(static_cast<int>(n));
            // Each value is recorded where the term-by-term run writes its field. After a fault in
            // a later pass, the fields not yet reached in that pass thus show the pass before.
            last.nFactorial = nFactorial;

            const Real iFactorial = factorial(static_cast<int>(i));
            const Real restFactorial = factorial(static_cast<int>(n - i));
            last.iAndRestFactorial = {iFactorial, restFactorial};

            const Real kFactorial = factorial(static_cast<int>(k));
            const Real missFactorial = factorial(static_cast<int>(n - k));
            const Real factorialProduct = kFactorial * missFactorial;
            last.factorialProduct = factorialProduct;

            const Real binomial = nFactorial / factorialProduct;

            const Real zToTheK = PowerOf(z, k);
            const Real mToTheK = PowerOf(AsReal(m), k);
            const Real pToTheK = zToTheK / mToTheK;

            // Computed inside the loop, after the factorials, so that a fault here still finds K1
            // to K3 recorded.
            if (!pToTheI) {
                const Real zToTheI = PowerOf(z, i);
                const Real mToTheI = PowerOf(AsReal(m), i);
                pToTheI = zToTheI / mToTheI;
            }
            last.pToTheI = pToTheI;

            if (!miss)
                miss = (AsReal(m) - z) / AsReal(m);
            last.miss = miss;

            const Real binomialTimesPK = binomial * pToTheK;
            const Real term = binomialTimesPK * PowerOf(*miss, n - k);
            AppendTerm(k6, k, term);

            sum = sum + term;
        }
        finished = true;
    } catch (...) {
        // The fault is held back until the recorded values have been written.
        fault = std::current_exception();
    }

    if (last.nFactorial)
        sink.Write(ControlField::K1, K1Text(*last.nFactorial));
    if (last.iAndRestFactorial)
        sink.Write(ControlField::K2, K2Text(last.iAndRestFactorial->first, last.iAndRestFactorial->second));
    if (last.factorialProduct)
        sink.Write(ControlField::K3, K3Text(*last.factorialProduct));
    if (last.pToTheI)
        sink.Write(ControlField::K4, K4Text(*last.pToTheI));
    if (last.miss)
        sink.Write(ControlField::K5, K5Text(*last.miss));
    // Written without a condition, because the term-by-term run also empties K6 before its first
    // pass.
    sink.Write(ControlField::K6, k6);
    if (finished)
        sink.Write(ControlField::Result, G(sum));
    if (fault)
        std::rethrow_exception(fault);
}

} // namespace fuehrerschein
