#pragma once
// After a dialog of the window closes (a message, a file choice, the
// progress of a long job, the second scans), the focus goes back where the
// teacher was before the first of them opened: a reload while a dialog was
// open may have moved it into a control that regrades the class. When that
// place is gone, the page in front gets it (the review: its list of sheets).

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

namespace boegen::window {

class DialogFocus : public QObject {
public:
    // home: where the focus goes when the place before is gone.
    DialogFocus(QWidget* window, std::function<QWidget*()> home);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsDialogOfWindow(QObject* object) const;
    void Restore();

    QWidget* window_;
    std::function<QWidget*()> home_;
    QSet<QObject*> open_;
    QPointer<QWidget> before_;
    bool restorePending_ = false;
};

} // namespace boegen::window
