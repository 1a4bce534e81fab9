#pragma once
// Checks the texts of the input fields and turns them into sheet settings.

#include "answer_sheet_settings.h"

#include <QString>

#include <optional>

namespace boegen {

struct SheetInputTexts {
    QString title;
    QString questionCount;
    QString optionCount;
    bool severalRightAnswers = false;
    QString copies;
};

struct SheetInputCheck {
    std::optional<AnswerSheetSettings> settings; // set when every input is valid
    QString error;                               // otherwise the first "Fehler: ..." message
};

// Checks title, question count, option count and copies in this order and
// stops at the first invalid one. The title is taken without outer blanks.
SheetInputCheck CheckSheetInputs(const SheetInputTexts& texts);

} // namespace boegen
