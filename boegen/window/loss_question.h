#pragma once
// Asks before a change drops something the user entered, or before work
// goes on that the user may want to finish first.

#include <QString>

class QWidget;

namespace boegen::store {
class ExamFile;
}

namespace boegen::window {

// The question box with "OK" and "Abbrechen"; true for "OK".
bool AskBeforeLoss(QWidget* owner, const QString& text);

// What a change does to the sheets already printed or saved as PDF.
enum class PrintedSheetsChange {
    Layout,  // the boxes move: every sheet must be printed again
    Order,   // questions or options in another order: the question papers no longer fit the key
    Shuffle, // every copy's order drawn anew: sheets and papers must be printed again
};
// Asks first when sheets of the file's layout were written and no page is
// read yet (under read pages the file refuses such a change itself).
// True: go on with the change.
bool AskBeforeChangingPrintedSheets(QWidget* owner, const store::ExamFile& file, PrintedSheetsChange change);

} // namespace boegen::window
