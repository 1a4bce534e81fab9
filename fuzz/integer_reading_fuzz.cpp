// The integer reading: never crashes and accepts exactly its two forms, with
// the value that an independent reading gives.

#include "core/number_reading.h"

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

// The whole text must match: blanks may lead but not trail. Group 1 is the sign, group 2 the
// digits.
const std::regex kDecimal(R"(^ *([+-]?)([0-9]+)$)");
const std::regex kHexadecimal(R"(^ *(\$|x|X|0x|0X)([0-9A-Fa-f]+)$)");

// The value the text stands for, or false when it is out of range.
bool IndependentValue(const std::string& text, std::int32_t& value)
{
    std::smatch match;
    if (std::regex_match(text, match, kDecimal)) {
        const std::string digits = match[2].str();
        // Leading zeros do not count, so 0000000000007 is still 7. Eleven significant digits
        // exceed 32 bits in any case, and refusing them here keeps strtoll from saturating.
        const auto first = digits.find_first_not_of('0');
        if (first != std::string::npos && digits.size() - first > 10)
            return false;
        const long long magnitude = std::strtoll(digits.c_str(), nullptr, 10);
        // Negated in 64 bits before the range check, so -2147483648 passes while 2147483648 does
        // not.
        const long long signedValue = match[1].str() == "-" ? -magnitude : magnitude;
        if (signedValue < INT32_MIN || signedValue > INT32_MAX)
            return false;
        value = static_cast<std::int32_t>(signedValue);
        return true;
    }
    if (std::regex_match(text, match, kHexadecimal)) {
        const std::string digits = match[2].str();
        const auto first = digits.find_first_not_of('0');
        if (first != std::string::npos && digits.size() - first > 8)
            return false;
        const unsigned long long pattern = std::strtoull(digits.c_str(), nullptr, 16);
        // Eight hex digits are a bit pattern, not a magnitude: $FFFFFFFF gives -1 and $80000000
        // gives INT32_MIN.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
        return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::int32_t value = 0;
    const bool accepted = numeric::TryReadInteger(text, value);
    std::int32_t expected = 0;
    const bool valid = IndependentValue(text, expected);
    // Both readings must agree on acceptance; the values are compared only when the text was
    // accepted.
    if (accepted != valid || (accepted && value != expected))
        std::abort();
    return 0;
}
