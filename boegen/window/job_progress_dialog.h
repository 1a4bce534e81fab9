#pragma once
// The one progress dialog of the window's long work: the program's title,
// what is being done, page n of m, and "Abbrechen". It shows itself only for
// work that takes longer than a moment. Window thread only.

#include <QProgressDialog>
#include <QString>

class QWidget;

namespace boegen::window {

class JobProgressDialog {
public:
    // step holds %1 (done) and %2 (total), e.g. "Seite %1 von %2 …".
    JobProgressDialog(QWidget* owner, const QString& label, const QString& step);

    // Ignored once cancelled or finished.
    void Show(int done, int total);
    // Hidden, and it does not show itself later.
    void Finish();

    QProgressDialog& Dialog() { return dialog_; }

private:
    QString label_;
    QString step_;
    bool finished_ = false;
    QProgressDialog dialog_;
};

} // namespace boegen::window
