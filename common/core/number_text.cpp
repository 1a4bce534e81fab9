/*
 * Writes reals as text in general, exponent and fixed form. Each form first answers non-finite
 * values, then takes rounded digits from ToDecimalDigits and only places the sign, the comma and
 * filler zeros itself. Layout therefore follows the exponent after rounding, not the one before.
 * General and fixed form share one exponent layout for values too large for the plain form.
 */
#include "number_text.h"

#include "decimal_digits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace numeric {

namespace {

constexpr int kGeneralDigits = 15;

// Infinities and NaN cannot arise under the fault rules; written for safety.
bool NonFiniteText(long double x, std::string& out)
{
    if (std::isnan(x)) {
        out = "NAN";
        return true;
    }
    if (std::isinf(x)) {
        out = x < 0 ? "-INF" : "INF";
        return true;
    }
    return false;
}

// Zero carries no negative flag, so neither -0 nor a negative value rounded to zero gets a minus.
std::string Sign(const DecimalDigits& d)
{
    return d.negative ? "-" : "";
}

// "d,ddE-X" without '+', as the general text writes large and small values.
std::string GeneralExponentForm(const DecimalDigits& d)
{
    std::string out = Sign(d);
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += ',';
        out += d.digits.substr(1);
    }
    out += 'E';
    // One digit stands before the comma, so the power is one less: 10^−5 is stored as 0.1 · 10^−4
    // and written 1E-5.
    out += std::to_string(d.exponent - 1);
    return out;
}

// Puts back the trailing zeros that the digit string lacks: 1200 is stored as "12" with exponent 4
// and comes out as "1200".
std::string PaddedDigits(const std::string& digits, std::size_t from, std::size_t count)
{
    std::string out = from < digits.size() ? digits.substr(from, count) : std::string();
    out.append(count - out.size(), '0');
    return out;
}

} // namespace

std::string GeneralNumberText(Real x)
{
    std::string special;
    if (NonFiniteText(x.value(), special))
        return special;
    const DecimalDigits d = ToDecimalDigits(x.value(), kGeneralDigits);
    if (d.IsZero())
        return "0";
    const int e = d.exponent;
    const auto k = static_cast<int>(d.digits.size());
    // The smallest plain exponent is -3: 0.0001 is 0.1 · 10^−3 and gives "0,0001".
    if (e > kGeneralDigits || e < -3)
        return GeneralExponentForm(d);
    std::string out = Sign(d);
    if (e >= 1) {
        out += PaddedDigits(d.digits, 0, static_cast<std::size_t>(e));
        if (k > e) {
            out += ',';
            out += d.digits.substr(static_cast<std::size_t>(e));
        }
    } else {
        out += "0,";
        out.append(static_cast<std::size_t>(-e), '0');
        out += d.digits;
    }
    return out;
}

std::string ExponentNumberText(Real x, int digits)
{
    std::string special;
    if (NonFiniteText(x.value(), special))
        return special;
    digits = std::clamp(digits, 2, 18);
    const DecimalDigits d = ToDecimalDigits(x.value(), digits);
    // Zero has no digits, so one is supplied: three digits give "0,00E+0".
    const std::string all = d.IsZero() ? std::string("0") : d.digits;
    const int power = d.IsZero() ? 0 : d.exponent - 1;
    std::string out = Sign(d);
    out += all[0];
    out += ',';
    out += PaddedDigits(all, 1, static_cast<std::size_t>(digits - 1));
    out += 'E';
    out += power < 0 ? '-' : '+';
    out += std::to_string(std::abs(power));
    return out;
}

std::string FixedNumberText(Real x, int decimals, int maxDigits)
{
    std::string special;
    if (NonFiniteText(x.value(), special))
        return special;
    decimals = std::clamp(decimals, 0, 18);
    const int e = DecimalExponent(x.value());
    // Digits before the comma plus decimals: 12.345 with 2 decimals keeps 4 digits and gives
    // "12,35". The sum may be 0, where 0.06 with 1 decimal still rounds up to "0,1", or negative,
    // which gives zero.
    const DecimalDigits d = ToDecimalDigits(x.value(), std::min(e + decimals, maxDigits));
    // Tested after rounding: 999.9 with 0 decimals and maxDigits 3 rounds to 1000 and is written
    // "1E3".
    if (!d.IsZero() && d.exponent > maxDigits)
        return GeneralExponentForm(d);

    std::string out = Sign(d);
    const int exponent = d.IsZero() ? 0 : d.exponent;
    if (exponent <= 0)
        out += '0';
    else
        out += PaddedDigits(d.digits, 0, static_cast<std::size_t>(exponent));
    if (decimals > 0) {
        out += ',';
        std::string fraction;
        if (exponent < 0) {
            fraction.append(static_cast<std::size_t>(std::min(-exponent, decimals)), '0');
            fraction += d.digits;
        } else {
            fraction = exponent < static_cast<int>(d.digits.size())
                ? d.digits.substr(static_cast<std::size_t>(exponent))
                : std::string();
        }
        // Fills places that maxDigits cut off: 1234.5678 with 3 decimals and maxDigits 5 gives
        // "1234,600".
        fraction.resize(static_cast<std::size_t>(decimals), '0');
        out += fraction;
    }
    return out;
}

std::string IntegerText(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace numeric
