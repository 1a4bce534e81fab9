/*
 * Turns the raw field texts into settings, or into one message for the user. CheckSheetInputs
 * takes the fields one after another and returns at the first that fails; the numeric ones go
 * through NaturalNumberWithin, where an empty optional means rejected. The settings leave the
 * function only after the last check, so half-filled ones are never returned.
 */
#include "sheet_input_check.h"

#include "core/natural_number.h"
#include "core/number_reading.h"

namespace boegen {

namespace {

// The value of a field that holds a natural number within [low, high].
std::optional<int> NaturalNumberWithin(const QString& text, int low, int high)
{
    // Both bounds are included: with low 2 and high 6, a 6 is accepted and a 7 gives nullopt. The
    // digit check has to come before ReadInteger, which relies on it.
    const std::string digits = text.toStdString();
    if (!numeric::IsNaturalNumber(digits))
        return std::nullopt;
    const int value = numeric::ReadInteger(digits); // at most nine digits: always readable
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

SheetInputCheck Rejected(const QString& message)
{
    // Leaves settings empty, so a result holds either settings or a message, never both.
    return {std::nullopt, message};
}

} // namespace

SheetInputCheck CheckSheetInputs(const SheetInputTexts& texts)
{
    AnswerSheetSettings settings;
    // Trimmed before both tests: a title of blanks counts as empty, and outer blanks do not use up
    // the length limit.
    settings.title = texts.title.trimmed();
    if (settings.title.isEmpty())
        return Rejected(QStringLiteral("Fehler: Bitte einen Titel für den Test eingeben."));
    if (settings.title.size() > kMaxTitleLength)
        return Rejected(QStringLiteral("Fehler: Der Titel darf höchstens %1 Zeichen lang sein.").arg(kMaxTitleLength));

    const auto questions = NaturalNumberWithin(texts.questionCount, kMinQuestions, kMaxQuestions);
    // Tests whether there is a value, not whether it is zero; the range alone decides about 0.
    if (!questions)
        return Rejected(QStringLiteral("Fehler: Die Anzahl der Fragen ist keine gültige natürliche Zahl "
                                       "zwischen %1 und %2.").arg(kMinQuestions).arg(kMaxQuestions));
    const auto options = NaturalNumberWithin(texts.optionCount, kMinOptions, kMaxOptions);
    if (!options)
        return Rejected(QStringLiteral("Fehler: Die Anzahl der Antwortmöglichkeiten ist keine gültige "
                                       "natürliche Zahl zwischen %1 und %2.").arg(kMinOptions).arg(kMaxOptions));
    const auto copies = NaturalNumberWithin(texts.copies, kMinCopies, kMaxCopies);
    if (!copies)
        return Rejected(QStringLiteral("Fehler: Die Anzahl der Exemplare ist keine gültige natürliche Zahl "
                                       "zwischen %1 und %2.").arg(kMinCopies).arg(kMaxCopies));

    settings.questionCount = *questions;
    settings.optionCount = *options;
    settings.severalRightAnswers = texts.severalRightAnswers;
    settings.copies = *copies;
    return {settings, QString()};
}

} // namespace boegen
