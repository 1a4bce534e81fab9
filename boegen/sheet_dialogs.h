#pragma once
// The system dialogs the window asks before anything is written or printed.

#include <QString>

class QPrinter;
class QWidget;

namespace boegen {

// The save dialog for a PDF file; empty when the user cancels.
QString AskPdfPath(QWidget* owner, const QString& suggestedPath);

// The print dialog; false when the user cancels.
bool AskPrinter(QWidget* owner, QPrinter& printer);

} // namespace boegen
