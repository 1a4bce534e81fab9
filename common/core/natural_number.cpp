/*
 * Accepts only short runs of ASCII digits; signs, blanks and empty text fail.
 */
#include "natural_number.h"

#include <algorithm>

namespace numeric {

bool IsNaturalNumber(std::string_view text)
{
    return !text.empty() && text.size() <= 9
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace numeric
