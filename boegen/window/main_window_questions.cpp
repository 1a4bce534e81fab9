// Datei → Fragen importieren …: the questions of a Moodle XML, GIFT or CSV
// file into the open test, whole or not at all; Fragen exportieren … writes
// them for Moodle.

#include "main_window.h"

#include "loss_question.h"

#include "desktop/message_boxes.h"
#include "output/safe_file_name.h"
#include "questionfiles/question_file.h"
#include "questionfiles/question_file_error.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace boegen::window {

namespace {

// Whether the imported questions take the place of the test's questions
// or come after them; none when the teacher cancels.
std::optional<store::ExamFile::QuestionPlacement> PlacementAsked(QWidget* owner, const QString& text, bool replaceFirst)
{
    // AskChoice gives back the index of the chosen button text, so the cases follow the order of
    // the list: 0 is „Ersetzen“, 1 is „Anfügen“. replaceFirst passes 0 instead of 1 ahead of the
    // 2, which is the index of „Abbrechen“. A new button changes these numbers too.
    switch (desktop::AskChoice(owner, text,
                               {QStringLiteral("Ersetzen"), QStringLiteral("Anfügen"), QStringLiteral("Abbrechen")},
                               replaceFirst ? 0 : 1, 2)) {
    case 0:
        return store::ExamFile::QuestionPlacement::Replace;
    case 1:
        return store::ExamFile::QuestionPlacement::Append;
    // Every other value counts as cancelled, not just 2, so nothing is replaced unless that button
    // was named.
    default:
        return std::nullopt;
    }
}

// The count with its noun in the right form: 1 gives "1 Frage", 0 gives "0 Fragen", 12 gives "12
// Fragen".
QString Questions(std::size_t count)
{
    return count == 1 ? QStringLiteral("1 Frage") : QStringLiteral("%1 Fragen").arg(count);
}

} // namespace

void MainWindow::ImportQuestionsAsked()
{
    // Checked from left to right: typed fields are committed only for an open test that can be
    // written, and a refused commit ends the import before a file is chosen.
    if (!document_->IsOpen() || document_->IsReadOnly() || !CommitTypedFields())
        return;
    const QString path = choosers_.questionFile(this, DocumentsFolder());
    if (!path.isEmpty())
        ImportQuestionFile(path);
}

// Expects an open, writable test whose typed fields are committed, as ImportQuestionsAsked makes
// sure. Returns true only once the questions are in the test; an unknown format, a refused file, a
// cancelled question and a refused change all give false.
bool MainWindow::ImportQuestionFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // The format is settled from the path before anything is read, and ReadQuestionFile is told
    // which one to use.
    const std::optional<questionfiles::QuestionFileFormat> format = questionfiles::FormatOfPath(path);
    if (!format) {
        desktop::ShowMessage(this,
                             QStringLiteral("An „%1“ ist nicht zu erkennen, wie die Fragen gespeichert sind. "
                                            "Gelesen werden Moodle-XML (.xml), GIFT (.gift oder .txt) und "
                                            "CSV-Tabellen (.csv).")
                                 .arg(name));
        return false;
    }
    questionfiles::QuestionFileReading reading;
    try {
        // The whole file is read into memory before the teacher is asked anything and before the
        // test is touched. A file refused here therefore leaves nothing to take back.
        reading = questionfiles::ReadQuestionFile(path, *format);
    } catch (const questionfiles::QuestionFileError& refused) {
        desktop::ShowMessage(this,
                             refused.Message()
                                 + QStringLiteral("\n\nEs wurde keine Frage übernommen; der Test "
                                                  "ist unverändert."));
        return false;
    }

    // Append stands whenever the question below is skipped, so a test with read pages does not get
    // its questions replaced from here.
    auto placement = store::ExamFile::QuestionPlacement::Append;
    // Once a page is read the questions stay; the file says so when asked to add.
    if (document_->File().ReadPageCount() == 0) {
        const model::ExamDefinition& definition = document_->Definition();
        // Decides both the wording and which placement is put first: „Anfügen“ when there are
        // written texts that replacing would remove, „Ersetzen“ when the questions have no texts
        // yet.
        const bool texts = document_->File().HasQuestionTexts();
        // For 12 questions in the file and a test of 20 without texts, the message says that 12
        // Fragen could replace the 20 Fragen des Tests (noch ohne Text). One arg call fills all
        // five places in a single pass, so a file name containing "%2" is not filled in again.
        const auto asked = PlacementAsked(
            this,
            QStringLiteral("„%1“ enthält %2 (%3). Sollen sie die %4 des Tests%5 ersetzen oder hinten angefügt "
                           "werden?")
                .arg(name, Questions(reading.questions.size()), questionfiles::FormatName(*format),
                     Questions(static_cast<std::size_t>(definition.questionCount)),
                     texts ? QString() : QStringLiteral(" (noch ohne Text)")),
            !texts);
        if (!asked)
            return false;
        placement = *asked;
    }
    // New questions move the boxes of sheets already printed.
    if (!AskBeforeChangingPrintedSheets(this, document_->File(), PrintedSheetsChange::Layout))
        return false;
    // The test changes only here, after both questions have been answered. The lambda refers to
    // the local reading and placement, so it may run only while this method is still running.
    const bool imported = document_->ChangeQuestionsUndoably(
        this, QStringLiteral("Fragen aus „%1“").arg(name),
        [&](store::ExamFile& file) { file.ImportQuestions(reading.questions, placement); });
    if (!imported)
        return false;
    // The count is asked of the document again because the import has changed it: 12 questions
    // appended to 20 are reported as 32, and 12 that replace them as 12.
    Status(QStringLiteral("%1 aus „%2“ %3; der Test hat jetzt %4.")
               .arg(Questions(reading.questions.size()), name,
                    placement == store::ExamFile::QuestionPlacement::Replace ? QStringLiteral("übernommen")
                                                                             : QStringLiteral("angefügt"),
                    Questions(static_cast<std::size_t>(document_->Definition().questionCount))));
    // Skipped questions and notes are shown only after the import succeeded, since the message
    // says that the questions are saved. Without remarks there is no box, just the status text.
    QStringList remarks;
    if (const QString skipped = questionfiles::SkippedText(reading.skipped); !skipped.isEmpty())
        remarks << skipped;
    remarks << reading.notes;
    if (!remarks.isEmpty())
        desktop::ShowMessage(this,
                             QStringLiteral("Gespeichert: %1 aus „%2“.\n\n%3")
                                 .arg(Questions(reading.questions.size()), name, remarks.join(QStringLiteral("\n\n"))));
    return true;
}

void MainWindow::ExportQuestionsAsked()
{
    // A read-only test may be exported as well, since the test is not changed by it. Typed fields
    // are committed first, so the written file holds what the teacher sees.
    if (!document_->IsOpen() || !CommitTypedFields())
        return;
    // The suggestion is made from the title, so "Optik" becomes "Optik.xml" in the documents
    // folder; "Fragen" is handed over as the substitute name.
    const QString path = choosers_.questionExport(
        this,
        QDir(DocumentsFolder())
            .filePath(output::SafeFileName(document_->Definition().title, QStringLiteral("Fragen"))
                      + QStringLiteral(".xml")));
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    // The name finally chosen decides the format, not the suggested ".xml": the same questions
    // saved under a name ending in ".gift" are written as GIFT.
    const std::optional<questionfiles::QuestionFileFormat> format = questionfiles::FormatOfPath(path);
    if (!format) {
        desktop::ShowMessage(this,
                             QStringLiteral("„%1“: Fragen werden als Moodle-XML (.xml) oder GIFT (.gift) "
                                            "geschrieben; bitte einen dieser Namen wählen.")
                                 .arg(name));
        return;
    }
    // Declared outside the try block because the status text after it still needs the number.
    std::size_t count = 0;
    try {
        const std::vector<model::Question> questions = document_->File().Questions();
        count = questions.size();
        questionfiles::WriteQuestionFile(path, questions, *format);
    } catch (const questionfiles::QuestionFileError& refused) {
        // Both handlers return, so „Gespeichert“ appears only when WriteQuestionFile came back
        // without an exception.
        desktop::ShowMessage(this, refused.Message());
        return;
    } catch (const common::FileError& failure) {
        desktop::ShowErrorBox(this, failure.Message());
        return;
    }
    Status(QStringLiteral("Gespeichert: %1 als %2 in „%3“.")
               .arg(Questions(count), questionfiles::FormatName(*format), name));
}

} // namespace boegen::window
