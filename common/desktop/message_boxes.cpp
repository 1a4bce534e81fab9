#include "message_boxes.h"

#include "program_title.h"

#include <QMessageBox>
#include <QPushButton>

namespace desktop {

namespace {

void ShowModalBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(parent);
    box.setIcon(icon);
    box.setWindowTitle(ProgramTitle());
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

QString WithFullStop(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void ShowMessage(QWidget* parent, const QString& text)
{
    ShowModalBox(parent, QMessageBox::NoIcon, text);
}

bool AskOkOrCancel(QWidget* parent, const QString& text)
{
    QMessageBox box(parent);
    // Like the message window, without an icon: the text says what is at stake.
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(ProgramTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

void ShowErrorBox(QWidget* parent, const QString& message)
{
    ShowModalBox(parent, QMessageBox::Critical, WithFullStop(message));
}

} // namespace desktop
