#include "job_progress_dialog.h"

namespace boegen::window {

JobProgressDialog::JobProgressDialog(QWidget* owner, const QString& label, int pages)
    : dialog_(label, QStringLiteral("Abbrechen"), 0, pages, owner)
{
    dialog_.setObjectName(QStringLiteral("Fortschritt"));
    dialog_.setWindowTitle(QStringLiteral("Bögen"));
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(500);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setValue(0);
}

std::function<bool(int done, int total)> JobProgressDialog::Callback()
{
    return [this](int done, int total) {
        dialog_.setMaximum(total);
        dialog_.setLabelText(QStringLiteral("Seite %1 von %2 …").arg(done).arg(total));
        dialog_.setValue(done);
        return !dialog_.wasCanceled();
    };
}

} // namespace boegen::window
