#pragma once
// The modal boxes of the programs: message, error and question.

#include <QString>
#include <QStringList>

class QWidget;

namespace desktop {

// The message window: program title, the text, one "OK", no icon.
void ShowMessage(QWidget* parent, const QString& text);

// The error box: program title, stop icon, one "OK", the failure's message
// with a full stop added when its last character comes after '.'.
void ShowErrorBox(QWidget* parent, const QString& message);

// The question box: program title, the text, "OK" and "Abbrechen", no icon;
// "Abbrechen" is the default and Esc. True for "OK".
bool AskOkOrCancel(QWidget* parent, const QString& text);

// The question box with a button for each text, in order, no icon; the
// button at defaultIndex is the default, the one at escapeIndex Esc (and
// the answer when the box is closed). The index of the button pressed.
int AskChoice(QWidget* parent, const QString& text, const QStringList& buttons, int defaultIndex, int escapeIndex);

QString WithFullStop(const QString& message);

} // namespace desktop
