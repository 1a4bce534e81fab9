// The real reading: never crashes, accepts exactly its syntax, and a text it
// accepts, written again as a general number text, reads back to the same
// value within the 15 written digits.

#include "core/number_reading.h"
#include "core/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

// The syntax, written independently of the reader: blanks, sign, digits with
// an optional ',' part (at least a digit or the comma), an optional exponent
// whose digits may be missing, blanks.
const std::regex kRealSyntax(R"(^ *[+-]?([0-9]+(,[0-9]*)?|,[0-9]*)([eE][+-]?([0-9]*))? *$)");

// The exponent's digits are read while the exponent so far is below 500.
bool ExponentDigitsFit(const std::string& digits)
{
    long exponent = 0;
    for (char c : digits) {
        if (exponent >= 500)
            return false;
        exponent = exponent * 10 + (c - '0');
    }
    return true;
}

// log10 of the magnitude, roughly, from the digits and the exponent alone.
double RoughDecimalMagnitude(const std::string& text)
{
    long leading = 0; // digits before ',' after leading zeros
    long fractionZeros = 0;
    bool seenNonZero = false;
    bool afterComma = false;
    long exponent = 0;
    bool exponentNegative = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == ',') {
            afterComma = true;
        } else if (c >= '0' && c <= '9') {
            if (c != '0')
                seenNonZero = true;
            if (!afterComma && seenNonZero)
                ++leading;
            if (afterComma && !seenNonZero)
                ++fractionZeros;
        }
    }
    if (!seenNonZero)
        return -1e9;
    if (i < text.size()) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            exponentNegative = text[i++] == '-';
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = exponent * 10 + (text[i] - '0');
    }
    const double position = leading > 0 ? static_cast<double>(leading) : -static_cast<double>(fractionZeros);
    return position + (exponentNegative ? -exponent : exponent);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    long double value = 0.0L;
    const bool accepted = numeric::TryReadReal(text, value);

    std::smatch match;
    const bool syntax = std::regex_match(text, match, kRealSyntax) && ExponentDigitsFit(match[4].str());
    if (accepted && !syntax)
        std::abort(); // accepted outside the syntax
    if (!accepted && syntax && RoughDecimalMagnitude(text) < 4930.0)
        std::abort(); // rejected although within the syntax and the range

    if (accepted) {
        if (!std::isfinite(value))
            std::abort();
        const std::string written = numeric::GeneralNumberText(value);
        long double again = 0.0L;
        if (!numeric::TryReadReal(written, again))
            std::abort();
        if (std::fabs(again - value) > std::fabs(value) * 1e-14L)
            std::abort();
        if (numeric::GeneralNumberText(again) != written)
            std::abort();
    }
    return 0;
}
