/*
 * Turns an extended real into decimal digits and an exponent. std::to_chars first gives 18
 * significant digits, and rounding to fewer digits then works on that string, not on the binary
 * value. Both public functions start from the same string, so their exponents differ only when
 * rounding carries past the first digit or leaves zero.
 */
#include "decimal_digits.h"

#include <charconv>
#include <cmath>
#include <string>

namespace numeric {

namespace {

constexpr int kSignificantDigits = 18;

// The 18-digit string m and E of |x| (x finite, non-zero).
DecimalDigits EighteenDigits(long double x)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific,
                                      kSignificantDigits - 1);
    const std::string text(buffer, result.ptr); // d.ddddddddddddddddde±X
    DecimalDigits out;
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            out.digits += text[i];
    // Scientific form has one digit before the point, the 0.d1d2… form has none: 123 is written
    // 1.23…e+02 and gets exponent 3.
    out.exponent = std::stoi(text.substr(e + 1)) + 1;
    return out;
}

} // namespace

int DecimalExponent(long double x)
{
    if (x == 0.0L || !std::isfinite(x))
        return 0;
    return EighteenDigits(x).exponent;
}

// x must be finite, as infinities and NaN have no digit string to take apart.
DecimalDigits ToDecimalDigits(long double x, int keep)
{
    DecimalDigits out;
    if (x == 0.0L || keep < 0)
        return out;
    DecimalDigits m = EighteenDigits(x);
    out.negative = std::signbit(x);
    out.exponent = m.exponent;

    if (keep < kSignificantDigits) {
        const bool roundUp = m.digits[static_cast<std::size_t>(keep)] >= '5';
        m.digits.resize(static_cast<std::size_t>(keep));
        if (roundUp) {
            int i = keep - 1;
            while (i >= 0 && m.digits[static_cast<std::size_t>(i)] == '9') {
                m.digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++m.digits[static_cast<std::size_t>(i)];
            } else {
                // Every kept digit was 9, or none was kept: 0.996 to two digits becomes 0.1 ·
                // 10^1, and 0.7 with keep 0 becomes 1.
                m.digits.assign(1, '1');
                ++out.exponent;
            }
        }
    }
    while (!m.digits.empty() && m.digits.back() == '0')
        m.digits.pop_back();
    out.digits = m.digits;
    // Rounded down to nothing: reset to the plain zero so that no minus sign survives.
    if (out.digits.empty()) {
        out.exponent = 0;
        out.negative = false;
    }
    return out;
}

} // namespace numeric
