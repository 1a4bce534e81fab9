/*
 * Sets a label's text and then fits its size to it; an unchanged text causes neither step.
 */
#include "label_text.h"

#include "desktop/controls.h"

#include <QLabel>

namespace wahlfix {

void SetLabelText(QLabel* label, const QString& text)
{
    if (label->text() == text)
        return;
    desktop::SetTextIfChanged(label, text);
    label->adjustSize();
}

void SetLabelText(QLabel* label, const std::string& text)
{
    SetLabelText(label, QString::fromStdString(text));
}

} // namespace wahlfix
