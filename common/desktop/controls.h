#pragma once
// How the windows bind their handlers and set texts, with the behaviours the
// programs rely on:
// - setting a text that a control already holds changes nothing (no change
//   event, caret and selection kept);
// - a check box's click handler runs whenever its state really changes, by
//   the user or by the program;
// - a radio button's click handler runs only when the selection moves to it;
// - an edit field's change handler runs on every change of its text.
// Every handler runs through the guard.

#include <QString>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace desktop {

using Handler = std::function<void()>;

void SetTextIfChanged(QLineEdit* edit, const QString& text);
void SetTextIfChanged(QLabel* label, const QString& text);

void OnButtonClick(QAbstractButton* button, QWidget* owner, Handler handler);
void OnCheckBoxClick(QCheckBox* box, QWidget* owner, Handler handler);
void OnRadioButtonClick(QRadioButton* button, QWidget* owner, Handler handler);
void OnTextChange(QLineEdit* edit, QWidget* owner, Handler handler);

} // namespace desktop
