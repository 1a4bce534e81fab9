/*
 * Connects widget signals to handlers run through RunGuarded, and sets texts only when they
 * differ. The owner is also the connection's context object, so Qt drops the connection when the
 * owner is destroyed and the captured pointer is not used afterwards.
 */
#include "controls.h"

#include "handler_guard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace desktop {

void SetTextIfChanged(QLineEdit* edit, const QString& text)
{
    // Even for equal text, setText would move the cursor to the end and clear the selection and
    // undo history.
    if (edit->text() != text)
        edit->setText(text);
}

void SetTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

void OnButtonClick(QAbstractButton* button, QWidget* owner, Handler handler)
{
    QObject::connect(button, &QAbstractButton::clicked, owner,
                     [owner, handler = std::move(handler)] { RunGuarded(owner, handler); });
}

void OnCheckBoxClick(QCheckBox* box, QWidget* owner, Handler handler)
{
    // Unlike clicked, toggled also fires when code changes the check state.
    QObject::connect(box, &QAbstractButton::toggled, owner,
                     [owner, handler = std::move(handler)] { RunGuarded(owner, handler); });
}

void OnRadioButtonClick(QRadioButton* button, QWidget* owner, Handler handler)
{
    QObject::connect(button, &QAbstractButton::toggled, owner, [owner, handler = std::move(handler)](bool checked) {
        // The button that loses the check emits toggled too; only the one gaining it runs its
        // handler.
        if (checked)
            RunGuarded(owner, handler);
    });
}

void OnTextChange(QLineEdit* edit, QWidget* owner, Handler handler)
{
    QObject::connect(edit, &QLineEdit::textChanged, owner,
                     [owner, handler = std::move(handler)] { RunGuarded(owner, handler); });
}

} // namespace desktop
