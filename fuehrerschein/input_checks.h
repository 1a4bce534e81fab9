#pragma once
// The checks of the four input fields before a calculation.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fuehrerschein {

// Shows the length of a numerator with an exponent (a message box in the
// window); the check goes on when it returns.
using LengthBox = std::function<void(int length)>;

// Whether the text is accepted as the numerator of p: digits with at most one
// ',', one exponent mark and one '-' directly behind it, an exponent of at
// most four digits within the extended range, 50 characters at most. A text
// with an exponent mark shows its length first. An exponent that is empty or
// holds a ',' throws numeric::ConversionError.
bool IsFloatNumber(std::string_view text, const LengthBox& showLength);

// The texts of EdPz, EdPn, Edk and Edn.
struct InputTexts {
    std::string numerator;
    std::string denominator;
    std::string wanted;
    std::string questions;
};

// The message of the first check that fails, or nothing when all pass. The
// numerator passes IsFloatNumber twice, so its length may be shown twice.
// A numerator that passes IsFloatNumber but cannot be read throws
// numeric::ConversionError.
std::optional<std::string> FirstInputError(const InputTexts& texts, const LengthBox& showLength);

} // namespace fuehrerschein
