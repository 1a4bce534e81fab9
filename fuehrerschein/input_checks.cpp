/*
 * Scans the numerator character by character, tests the other three texts as natural numbers, and
 * returns the message of the first failure. The order matters: a text is read as a number after
 * its form has been accepted, and i is compared with n once both have passed their own limits. The
 * length callback runs in the middle of the numerator check, so it may also be called for a text
 * that is rejected afterwards.
 */
#include "input_checks.h"

#include "core/natural_number.h"
#include "core/number_reading.h"

#include <cstddef>

namespace fuehrerschein {

namespace {

constexpr std::size_t kLongestNumerator = 50;
constexpr std::size_t kLongestExponent = 4;
constexpr int kLargestNegativeExponent = 4950;
constexpr int kLargestPositiveExponent = 4931;

constexpr const char* kNumeratorError = "Fehler: Der Zähler von p ist keine gültige Zahl zwischen 1 und 500.";
constexpr const char* kDenominatorError =
    "Fehler: Der Nenner von p ist keine gültige natürliche Zahl zwischen 1 und 500.";
constexpr const char* kProbabilityError = "Fehler: Die Wahrscheinlichkeit p liegt nicht zwischen 0 und 1.";
constexpr const char* kWantedError = "Fehler: i ist keine gültige natürliche Zahl zwischen 1 und 1700.";
constexpr const char* kQuestionsError = "Fehler: n ist keine gültige natürliche Zahl zwischen 1 und 1700.";
constexpr const char* kWantedAboveQuestionsError = "Fehler: i > n";

bool IsExponentMark(char c)
{
    return c == 'E' || c == 'e';
}

} // namespace

bool IsFloatNumber(std::string_view text, const LengthBox& showLength)
{
    int commas = 0;
    int minusSigns = 0;
    int exponentMarks = 0;
    // In "1E-5" the minus at index 2 sets this to 3: text[1] is the mark and the exponent is "5".
    // In "-1E5" it is also 3, but text[1] is '1', so the text is rejected. With both signs present
    // it is at least 2, so subtracting 2 cannot wrap.
    std::size_t afterLastMark = 0; // index one past the last '-' or exponent mark
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') {
            ++commas;
        } else if (c == '-') {
            ++minusSigns;
            afterLastMark = i + 1;
        } else if (IsExponentMark(c)) {
            ++exponentMarks;
            afterLastMark = i + 1;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    if (commas > 1 || exponentMarks > 1 || minusSigns > 1)
        return false;
    // A minus sign together with an exponent only directly behind the mark.
    if (exponentMarks == 1 && minusSigns == 1 && !IsExponentMark(text[afterLastMark - 2]))
        return false;
    if (exponentMarks == 1) {
        showLength(static_cast<int>(text.size()));
        const std::string_view exponent = text.substr(afterLastMark);
        if (exponent.size() > kLongestExponent)
            return false;
        // At most four characters are left, so the value cannot exceed 9999.
        const int value = numeric::ReadInteger(exponent);
        // A minus that got this far belongs to the exponent, so it selects the limit: E-4950
        // passes, E4932 does not.
        if (minusSigns == 1 ? value > kLargestNegativeExponent : value > kLargestPositiveExponent)
            return false;
    }
    // The empty test comes first because front() needs a character. "E5" gets here and is refused
    // after its length has been shown.
    if (text.empty() || text.front() == ',' || IsExponentMark(text.front()) || text.front() == '-')
        return false;
    return text.size() <= kLongestNumerator;
}

std::optional<std::string> FirstInputError(const InputTexts& texts, const LengthBox& showLength)
{
    using numeric::IsNaturalNumber;
    using numeric::ReadInteger;
    using numeric::ReadReal;

    if (!IsFloatNumber(texts.numerator, showLength))
        return kNumeratorError;
    if (IsFloatNumber(texts.numerator, showLength) && ReadReal(texts.numerator) > 500.0L)
        return kNumeratorError;
    if (!IsNaturalNumber(texts.denominator))
        return kDenominatorError;
    const int denominator = ReadInteger(texts.denominator);
    if (denominator < 1 || denominator > 500)
        return kDenominatorError;
    // 3 over 2 gives 1.5 and the message about p. The denominator is at least 1 by now, so the
    // division never meets zero.
    if (IsNaturalNumber(texts.numerator)) {
        const numeric::Real p = ReadReal(texts.numerator) / ReadReal(texts.denominator);
        if (p < 0.0L || p > 1.0L)
            return kProbabilityError;
    }
    if (!IsNaturalNumber(texts.wanted) || ReadInteger(texts.wanted) > 1700)
        return kWantedError;
    if (!IsNaturalNumber(texts.questions))
        return kQuestionsError;
    const int questions = ReadInteger(texts.questions);
    // The upper limit of 1700 keeps n! below the overflow at 1755.
    if (questions < 1 || questions > 1700)
        return kQuestionsError;
    // i equal to n passes and leaves a sum of one term.
    if (ReadInteger(texts.wanted) > questions)
        return kWantedAboveQuestionsError;
    return std::nullopt;
}

} // namespace fuehrerschein
