/*
 * Replaces a field's text and puts the caret at the start, skipping equal text.
 */
#include "field_text.h"

#include "desktop/controls.h"

#include <QLineEdit>

namespace fuehrerschein {

void SetFieldText(QLineEdit* field, const QString& text)
{
    if (field->text() == text)
        return;
    desktop::SetTextIfChanged(field, text);
    field->setCursorPosition(0);
}

} // namespace fuehrerschein
