/*
 * Two modal dialogs that hand the user's choice back to the caller; nothing is written or printed
 * here.
 */
#include "sheet_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace boegen {

QString AskPdfPath(QWidget* owner, const QString& suggestedPath)
{
    QFileDialog dialog(owner, QStringLiteral("Antwortbogen als PDF speichern"), suggestedPath,
                       QStringLiteral("PDF-Dateien (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an ending gets one: "klasse" comes back as "klasse.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool AskPrinter(QWidget* owner, QPrinter& printer)
{
    // The dialog works on the caller's printer object, so the choices made in it need no copying
    // back.
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Antwortbogen drucken"));
    // Every page of every copy is printed; there is no page range to pick.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                      | QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace boegen
