#pragma once
// The checks that run before any parameter text is converted. Each gives the
// message of the first check that fails, or nothing when the texts may be
// converted.

#include <optional>
#include <string>
#include <string_view>

namespace wahlfix {

// Digits with at most one comma, not leading, at a position up to 360.
bool IsRealNumber(std::string_view text);

// Designing a test: a and b decimal numbers with 0.5 < a, b <= t/5, t a
// natural number with 5 < t <= 360. A text that passes the field check but is
// too large to read ends the check with the reading's ConversionError.
std::optional<std::string> FirstDesignInputError(std::string_view a, std::string_view b, std::string_view t);

// Checking a finished test: x and z natural numbers, 0 allowed.
std::optional<std::string> FirstCheckInputError(std::string_view x, std::string_view z);

} // namespace wahlfix
