/*
 * Parses texts into 32-bit integers and extended reals, with ',' as the decimal separator. The two
 * Try functions do the parsing and return false on bad text, writing the output value only on
 * success. The throwing pair wraps them and quotes the text in a ConversionError. Integers go on
 * to a decimal or a hex reader, each of which needs digits up to the very end of the text.
 */
#include "number_reading.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace numeric {

namespace {

constexpr int kExponentReadLimit = 500;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is no hex digit, which ends the hex reading.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::size_t SkipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

bool ReadDecimalInteger(std::string_view text, std::size_t i, std::int32_t& value)
{
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size())
        return false;
    std::int64_t magnitude = 0;
    // The negative side reaches one further, so -2147483648 is accepted and 2147483648 is not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is.
        if (magnitude > limit)
            return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool ReadHexInteger(std::string_view text, std::size_t i, std::int32_t& value)
{
    if (i >= text.size())
        return false;
    std::uint64_t pattern = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0)
            return false;
        pattern = pattern * 16 + static_cast<std::uint64_t>(digit);
        if (pattern > 0xFFFFFFFFull)
            return false;
    }
    // The 32 bits are taken over as they stand: FFFFFFFF becomes -1, 7FFFFFFF stays 2147483647.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
    return true;
}

} // namespace

// Trailing blanks fail here, unlike in TryReadReal. A sign before a hex prefix fails too, because
// the decimal reader meets the '$' or 'x'.
bool TryReadInteger(std::string_view text, std::int32_t& value)
{
    const std::size_t i = SkipBlanks(text, 0);
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X'))
        return ReadHexInteger(text, i + 1, value);
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        return ReadHexInteger(text, i + 2, value);
    return ReadDecimalInteger(text, i, value);
}

bool TryReadReal(std::string_view text, long double& value)
{
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    // Counts the places by which dropping the ',' shifts the value: 12,5E3 is collected as 125
    // with one fraction digit and converted as 125e2.
    long fractionDigits = 0;
    bool mantissaSeen = false;
    while (i < text.size() && IsDigit(text[i])) {
        digits += text[i++];
        mantissaSeen = true;
    }
    if (i < text.size() && text[i] == ',') {
        ++i;
        mantissaSeen = true;
        while (i < text.size() && IsDigit(text[i])) {
            digits += text[i++];
            ++fractionDigits;
        }
    }
    if (!mantissaSeen)
        return false;

    long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        // A further digit is read only while the exponent is below 500, so 4999 is the largest. In
        // 1E5000 reading stops at 500, and the leftover 0 makes the text invalid below.
        while (i < text.size() && IsDigit(text[i]) && exponent < kExponentReadLimit)
            exponent = exponent * 10 + (text[i++] - '0');
        if (exponentNegative)
            exponent = -exponent;
    }
    i = SkipBlanks(text, i);
    if (i != text.size())
        return false;

    // A lone ',' counts as a mantissa without digits and reads as 0.
    if (digits.empty())
        digits.assign(1, '0');
    // Locale-free text for the correctly rounding conversion of the C library.
    const std::string plain = digits + "e" + std::to_string(exponent - fractionDigits);
    const long double result = std::strtold(plain.c_str(), nullptr);
    // strtold answers a value beyond the range with infinity.
    if (std::isinf(result))
        return false;
    value = negative ? -result : result;
    return true;
}

Real ReadReal(std::string_view text)
{
    long double value = 0.0L;
    if (!TryReadReal(text, value))
        throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    return Real(value);
}

std::int32_t ReadInteger(std::string_view text)
{
    std::int32_t value = 0;
    if (!TryReadInteger(text, value))
        throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

} // namespace numeric
