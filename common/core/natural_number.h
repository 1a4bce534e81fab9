#pragma once

#include <string_view>

namespace numeric {

// 1 to 9 characters, each a digit '0' … '9'. Such a text always reads as an
// integer from 0 to 999999999.
bool IsNaturalNumber(std::string_view text);

} // namespace numeric
