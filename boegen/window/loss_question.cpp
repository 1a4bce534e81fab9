#include "loss_question.h"

#include "desktop/program_title.h"

#include <QMessageBox>
#include <QPushButton>

namespace boegen::window {

bool AskBeforeLoss(QWidget* owner, const QString& text)
{
    QMessageBox box(owner);
    // Like the message window, without an icon: the text says what is at stake.
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(desktop::ProgramTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

} // namespace boegen::window
