#pragma once
// The sheet program: the teacher enters title, questions, options, the kind
// of right answers and the copies, sees the first page, and saves the sheets
// as a PDF file or prints them.

#include "answer_sheet_settings.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace boegen {

namespace Ui {
class TForm1;
}

struct SheetInputTexts;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Asks for the PDF file; empty means cancelled.
    using PdfPathChooser = std::function<QString(QWidget* owner, const QString& suggestedPath)>;
    // Sets up the printer; false means cancelled.
    using PrinterChooser = std::function<bool(QWidget* owner, QPrinter& printer)>;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The system dialogs by default; tests put their own answers in.
    void SetPdfPathChooser(PdfPathChooser chooser) { choosePdfPath_ = std::move(chooser); }
    void SetPrinterChooser(PrinterChooser chooser) { choosePrinter_ = std::move(chooser); }

    void EdTitelChange(); // every input field and both radio buttons: the preview follows
    void BtPdfClick();
    void BtDruckenClick();

private:
    SheetInputTexts InputTexts() const;
    // The settings, or the first input error in the message window and nothing.
    std::optional<AnswerSheetSettings> CheckedSettings();
    void UpdatePreview();

    std::unique_ptr<Ui::TForm1> ui;
    PdfPathChooser choosePdfPath_;
    PrinterChooser choosePrinter_;
};

} // namespace boegen
