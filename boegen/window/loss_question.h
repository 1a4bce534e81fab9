#pragma once
// Asks before a change drops something the user entered, or before work
// goes on that the user may want to finish first.

#include <QString>

class QWidget;

namespace boegen::window {

// The question box with "OK" and "Abbrechen"; true for "OK".
bool AskBeforeLoss(QWidget* owner, const QString& text);

} // namespace boegen::window
