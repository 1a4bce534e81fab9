// The field checks on any text: IsNaturalNumber, the designer's IsRealNumber
// and the calculator's IsFloatNumber (with its length box as a callback)
// never crash, and what they accept has the documented shape.

#include "core/faults.h"
#include "core/natural_number.h"
#include "core/number_reading.h"
#include "design/parameter_checks.h"
#include "input_checks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

const std::regex kNatural(R"(^[0-9]{1,9}$)");
const std::regex kDesignerReal(R"(^[0-9][0-9]*(,[0-9]*)?$)");

void CheckNaturalNumber(const std::string& text)
{
    const bool natural = numeric::IsNaturalNumber(text);
    if (natural != std::regex_match(text, kNatural))
        std::abort();
    std::int32_t value = -1;
    if (natural && (!numeric::TryReadInteger(text, value) || value < 0 || value > 999999999))
        std::abort();
}

void CheckDesignerReal(const std::string& text)
{
    const bool real = wahlfix::IsRealNumber(text);
    const auto comma = text.find(',');
    const bool expected = std::regex_match(text, kDesignerReal) && (comma == std::string::npos || comma < 360);
    if (real != expected)
        std::abort();
    long double value = 0.0L;
    // Accepted texts read as numbers unless they are too large for the type.
    if (real && !numeric::TryReadReal(text, value)
        && std::count_if(text.begin(), text.end(), [](char c) { return c != ','; }) < 4900)
        std::abort();
}

void CheckCalculatorNumerator(const std::string& text)
{
    int boxes = 0;
    int shownLength = -1;
    bool accepted = false;
    try {
        accepted = fuehrerschein::IsFloatNumber(text, [&](int length) {
            ++boxes;
            shownLength = length;
        });
    } catch (const numeric::ConversionError&) {
        // An empty exponent or one with a comma; the window shows the error box.
        return;
    }
    if (boxes > 1 || (boxes == 1 && shownLength != static_cast<int>(text.size())))
        std::abort();
    if (!accepted)
        return;
    const auto count = [&](char c) { return std::count(text.begin(), text.end(), c); };
    const bool onlyAllowed = std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ',' || c == '-' || c == 'E' || c == 'e';
    });
    if (!onlyAllowed || text.empty() || text.size() > 50 || count(',') > 1 || count('-') > 1
        || count('E') + count('e') > 1 || text[0] == ',' || text[0] == '-' || text[0] == 'E' || text[0] == 'e')
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckNaturalNumber(text);
    CheckDesignerReal(text);
    CheckCalculatorNumerator(text);
    return 0;
}
