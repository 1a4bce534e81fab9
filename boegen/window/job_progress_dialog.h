#pragma once
// The progress of long work (sheets, reports) page by page, with a Cancel
// button; it shows itself only for work that takes longer than a moment.

#include <QProgressDialog>
#include <QString>

#include <functional>

class QWidget;

namespace boegen::window {

class JobProgressDialog {
public:
    JobProgressDialog(QWidget* owner, const QString& label, int pages);

    // Fits sheet::SheetProgress and exporting::ReportProgress: false once
    // the user cancelled.
    std::function<bool(int done, int total)> Callback();

private:
    QProgressDialog dialog_;
};

} // namespace boegen::window
