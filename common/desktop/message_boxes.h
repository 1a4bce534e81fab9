#pragma once
// The two modal boxes of the programs.

#include <QString>

class QWidget;

namespace desktop {

// The message window: program title, the text, one "OK", no icon.
void ShowMessage(QWidget* parent, const QString& text);

// The error box: program title, stop icon, one "OK", the failure's message
// with a full stop added when its last character comes after '.'.
void ShowErrorBox(QWidget* parent, const QString& message);

QString WithFullStop(const QString& message);

} // namespace desktop
