#include "new_test_offer.h"

#include "desktop/program_title.h"

#include <QMessageBox>
#include <QPushButton>

namespace boegen::window {

void OfferNewTest(QWidget* owner, const QString& refusal, const NewTestSaver& saver, const FileChange& change)
{
    QMessageBox box(owner);
    box.setObjectName(QStringLiteral("FrageNeuerTest"));
    box.setWindowTitle(desktop::ProgramTitle());
    box.setIcon(QMessageBox::Question);
    box.setTextFormat(Qt::PlainText);
    box.setText(refusal);
    QPushButton* saveAs = box.addButton(QStringLiteral("Als neuen Test speichern …"), QMessageBox::AcceptRole);
    saveAs->setObjectName(QStringLiteral("BtNeuerTest"));
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(saveAs);
    box.exec();
    if (box.clickedButton() == saveAs && saver)
        saver(change);
}

} // namespace boegen::window
