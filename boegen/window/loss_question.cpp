/*
 * Asks for consent before a change drops input or makes written sheets useless.
 * AskBeforeChangingPrintedSheets first settles whether there is anything to lose, then picks the
 * warning for the kind of change and passes it to AskBeforeLoss, whose answer it returns.
 */
#include "loss_question.h"

#include "desktop/message_boxes.h"
#include "store/exam_file.h"

namespace boegen::window {

bool AskBeforeLoss(QWidget* owner, const QString& text)
{
    return desktop::AskOkOrCancel(owner, text);
}

bool AskBeforeChangingPrintedSheets(QWidget* owner, const store::ExamFile& file, PrintedSheetsChange change)
{
    // Three cases go on unasked: a read-only file, a file with pages already read, and a file for
    // whose layout no sheets were written, so that no paper can stop fitting.
    if (file.IsReadOnly() || file.ReadPageCount() > 0 || !file.SheetsWrittenForLayout())
        return true;
    const QString printed = QStringLiteral("Die Bögen dieses Tests sind schon gedruckt oder als PDF gespeichert.");
    switch (change) {
    case PrintedSheetsChange::Layout:
        return AskBeforeLoss(owner,
                             printed
                                 + QStringLiteral(" Nach dieser Änderung passen sie nicht mehr: Sie müssen "
                                                  "neu gedruckt werden, und die alten Bögen werden beim "
                                                  "Einlesen abgelehnt."));
    case PrintedSheetsChange::Order:
        return AskBeforeLoss(owner,
                             printed
                                 + QStringLiteral(" Danach stehen Fragen oder Antworten in anderer "
                                                  "Reihenfolge: Schon gedruckte Aufgabenblätter passen "
                                                  "nicht mehr zur Lösung."));
    case PrintedSheetsChange::Shuffle:
        return AskBeforeLoss(owner,
                             printed
                                 + QStringLiteral(" Danach wird der Test neu gemischt: Bögen und "
                                                  "Aufgabenblätter müssen neu gedruckt werden, und die alten "
                                                  "Bögen werden beim Einlesen abgelehnt."));
    }
    // Each enumerator returns from its own case, so this is reached only by a value outside the
    // enum, which goes on without a question.
    return true;
}

} // namespace boegen::window
