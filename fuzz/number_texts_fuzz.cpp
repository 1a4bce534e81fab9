// The number texts on any finite 80-bit value: never crash, always one of the
// written forms, and the exponent text with N digits reads back to the value
// rounded to N digits.

#include "core/number_reading.h"
#include "core/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::regex kGeneral(
    R"(^-?(0|[1-9][0-9]{0,14}(,[0-9]*[1-9])?|0,0{0,3}[1-9]([0-9]*[1-9])?|[1-9](,[0-9]*[1-9])?E-?[1-9][0-9]*)$)");
const std::regex kFixed(R"(^-?([0-9]+,[0-9]{5}|[1-9](,[0-9]*[1-9])?E[1-9][0-9]*)$)");

const std::regex& ExponentForm(int digits)
{
    static const auto forms = [] {
        std::vector<std::regex> all;
        for (int n = 0; n <= 18; ++n)
            all.emplace_back("^-?[0-9],[0-9]{" + std::to_string(std::max(n - 1, 0)) + "}E[+-][0-9]+$");
        return all;
    }();
    return forms[static_cast<std::size_t>(digits)];
}

// Only canonical encodings are values that a computation can produce: the
// integer bit is set exactly when the exponent is not zero. Unnormals are
// refused by the FPU as operands, pseudo-denormals compute oddly.
bool IsNonCanonical(const std::uint8_t* data)
{
    const bool integerBit = (data[7] & 0x80) != 0;
    const int exponent = (data[8] | (data[9] << 8)) & 0x7FFF;
    return integerBit != (exponent != 0);
}

long double ValueFrom(const std::uint8_t* data)
{
    // 8 bytes of significand, 2 of sign and exponent: the x87 layout.
    long double value = 0.0L;
    std::memcpy(&value, data, 10);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 11 || IsNonCanonical(data))
        return 0;
    const long double x = ValueFrom(data);
    if (!std::isfinite(x) || std::isnan(x))
        return 0;
    const int digits = 2 + data[10] % 17; // 2 … 18

    const std::string general = numeric::GeneralNumberText(x);
    if (!std::regex_match(general, kGeneral))
        std::abort();
    const std::string fixed = numeric::FixedNumberText(x, 5, 10);
    if (!std::regex_match(fixed, kFixed) || fixed == "-0,00000")
        std::abort();
    const std::string exponent = numeric::ExponentNumberText(x, digits);
    if (!std::regex_match(exponent, ExponentForm(digits)))
        std::abort();

    // Read back, the exponent text is x rounded to N significant digits: the
    // difference stays within half a unit of the N-th digit (plus a little
    // for the 18-digit step and the reading's own rounding).
    long double back = 0.0L;
    if (!numeric::TryReadReal(exponent, back)) {
        // Only a value that rounds beyond the largest extended number has
        // no readable rounded text.
        if (std::fabs(x) < 1.1e4932L)
            std::abort();
        return 0;
    }
    if (std::fabs(x) >= std::numeric_limits<long double>::min()) {
        const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(x))) - (digits - 1));
        if (std::fabs(back - x) > unit * 0.5000001L + std::fabs(x) * 1e-17L)
            std::abort();
    }
    return 0;
}
