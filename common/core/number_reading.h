#pragma once
// Reading the texts of edit fields and labels as numbers.

#include "real.h"

#include <cstdint>
#include <string_view>

namespace numeric {

// [blanks][+|-]digits[,digits][(E|e)[+|-]digits][blanks]; a value beyond
// the extended range is invalid, a tiny one becomes a denormal or 0. Throws
// ConversionError "'text' is not a valid floating point value".
Real ReadReal(std::string_view text);

// [blanks][+|-]digits in the signed 32-bit range, or [blanks]($|x|X|0x|0X)
// hexdigits up to FFFFFFFF taken as a two's-complement pattern. Throws
// ConversionError "'text' is not a valid integer value".
std::int32_t ReadInteger(std::string_view text);

// The same readings without throwing, for checks that only ask.
bool TryReadReal(std::string_view text, long double& value);
bool TryReadInteger(std::string_view text, std::int32_t& value);

} // namespace numeric
