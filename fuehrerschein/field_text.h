#pragma once
// Writing a field from the program.

#include <QString>

class QLineEdit;

namespace fuehrerschein {

// Sets the text only when it differs; a field whose text is replaced shows
// it from the beginning (caret at the start), a field left alone keeps caret
// and selection.
void SetFieldText(QLineEdit* field, const QString& text);

} // namespace fuehrerschein
