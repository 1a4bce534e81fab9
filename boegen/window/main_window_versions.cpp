// The window's part of shuffled versions: the key of every copy or group,
// and the question before papers and sheets of such a test go apart.

#include "main_window.h"

#include "exam_document.h"
#include "pdf_file_name.h"
#include "version_keys_dialog.h"

#include "sheet/key_sheets.h"
#include "sheet/sheet_output.h"
#include "sheet/sheet_pdf_writer.h"

#include "desktop/message_boxes.h"
#include "desktop/program_title.h"
#include "files/file_error.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace boegen::window {

void MainWindow::ShowVersionKeys()
{
    // Typed fields are committed before the definition is taken, so the keys belong to what the
    // window shows. A read-only test is let through.
    if (!document_->IsOpen() || !CommitTypedFields())
        return;
    // A copy, not a reference: the dialog and the PDF saved from it start from the same state of
    // the test.
    const model::ExamDefinition definition = document_->Definition();
    const model::SheetKind kind = document_->File().KindOfSheets();
    // The owner is a parameter because the file chooser and the error box must lie above the
    // dialog of keys and not only above the main window. The suggested name joins the test's title
    // and the title of the key sheets, so it differs from one made from the test's title alone.
    const auto savePdf = [this, definition, kind](QWidget* owner) {
        const QString path =
            choosers_.sheetPdf(owner,
                               QDir(DocumentsFolder())
                                   .filePath(SuggestedPdfFileName(definition.title + QStringLiteral(" – ")
                                                                  + sheet::KeySheetsTitle(definition, kind))));
        if (path.isEmpty())
            return;
        // A failed write is reported and the handler returns normally, so the dialog stays open
        // and saving can be tried again under another path.
        try {
            sheet::WriteKeySheetPdf(definition, path, {}, kind);
            Status(QStringLiteral("Gespeichert: %1").arg(QFileInfo(path).fileName()));
        } catch (const common::FileError& failure) {
            desktop::ShowErrorBox(owner, failure.Message());
        }
    };
    VersionKeysDialog dialog(definition, kind, this);
    // The handler needs the dialog as its owner, so it can be set only after the dialog is made,
    // and must be set before exec. The plain pointer stays valid because exec returns before the
    // dialog leaves this scope.
    VersionKeysDialog* shown = &dialog;
    dialog.SetSavePdf([savePdf, shown] { savePdf(shown); });
    dialog.exec();
}

// True lets the caller go on printing, false means that the teacher cancelled. papersOnly only
// picks the wording, for question papers or for answer sheets.
bool MainWindow::MayPrintShuffledApart(bool papersOnly)
{
    // Three cases pass without a question: sheets that show no orders of their own, a test without
    // question texts, and the path for which the teacher has already agreed.
    const model::ExamDefinition& definition = document_->Definition();
    const model::SheetKind kind = document_->File().KindOfSheets();
    // Answer sheets of a test without texts have no papers from here to go with.
    if (!sheet::ShowsOwnOrders(definition, kind) || !document_->File().HasQuestionTexts()
        || shuffledApartAskedFor_ == document_->Path())
        return true;
    QMessageBox box(this);
    box.setObjectName(QStringLiteral("FrageGemischtGetrennt"));
    box.setWindowTitle(desktop::ProgramTitle());
    box.setIcon(QMessageBox::Question);
    box.setTextFormat(Qt::PlainText);
    box.setText(papersOnly
                    ? QStringLiteral("Die Aufgabenblätter dieses Tests sind gemischt: Jedes gehört zum Antwortbogen "
                                     "mit derselben Nummer (und Gruppe), und bewertet wird nach der Reihenfolge "
                                     "seines Aufgabenblatts. Getrennt gedruckt müssen beide Stapel Exemplar für "
                                     "Exemplar passend ausgeteilt werden; „Aufgabenblätter mit Antwortbögen als PDF …“ "
                                     "legt sie gleich zusammen.")
                    : QStringLiteral("Die Bögen dieses Tests sind gemischt: Jeder Antwortbogen gehört zum "
                                     "Aufgabenblatt mit derselben Nummer (und Gruppe), und bewertet wird nach dessen "
                                     "Reihenfolge. Getrennt gedruckt müssen beide Stapel Exemplar für Exemplar "
                                     "passend ausgeteilt werden; „Aufgabenblätter mit Antwortbögen als PDF …“ legt "
                                     "sie gleich zusammen."));
    QPushButton* apart = box.addButton(QStringLiteral("Trotzdem getrennt"), QMessageBox::AcceptRole);
    apart->setObjectName(QStringLiteral("BtTrotzdemGetrennt"));
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // Enter alone must not print the stacks apart, so „Abbrechen“ is the default.
    box.setDefaultButton(cancel);
    box.exec();
    // Compared with the one agreeing button, so Escape and closing the box count as cancelled too.
    if (box.clickedButton() != apart)
        return false;
    // Remembered only after a yes, so a cancelled question comes again. There is room for one
    // path: agreeing for a second test makes the first one ask again.
    shuffledApartAskedFor_ = document_->Path();
    return true;
}

} // namespace boegen::window
