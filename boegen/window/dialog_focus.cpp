/*
 * Watches every event of the application for dialogs of one window being shown and hidden, and
 * moves the focus back once the last of them is gone. The show of the first dialog saves the focus
 * widget, and the last hide or destruction queues Restore(). Restore() works from a timer, so
 * open_ and restorePending_ have to carry the state over that gap.
 */
#include "dialog_focus.h"

#include "desktop/handler_guard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

namespace boegen::window {

namespace {

bool TakesFocus(const QWidget* widget, const QWidget* window)
{
    return widget != nullptr && widget->isVisible() && widget->isEnabled() && window->isAncestorOf(widget)
        && widget->focusPolicy() != Qt::NoFocus;
}

} // namespace

DialogFocus::DialogFocus(QWidget* window, std::function<QWidget*()> home)
    : QObject(window), window_(window), home_(std::move(home))
{
    qApp->installEventFilter(this);
}

// A dialog opened from another dialog is not counted: its parent's window() is that dialog, not
// window_.
bool DialogFocus::IsDialogOfWindow(QObject* object) const
{
    const auto* dialog = qobject_cast<QDialog*>(object);
    return dialog != nullptr && dialog->isWindow() && dialog->parentWidget() != nullptr
        && dialog->parentWidget()->window() == window_;
}

bool DialogFocus::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && IsDialogOfWindow(watched)) {
        if (type == QEvent::Show && !open_.contains(watched)) {
            // A dialog that follows another keeps the place before the first.
            if (open_.isEmpty() && !restorePending_)
                before_ = window_->focusWidget();
            open_.insert(watched);
            // Covers a dialog destroyed while still in open_. The pointer serves as a set key here
            // and is not dereferenced.
            connect(watched, &QObject::destroyed, this, [this, watched] {
                if (open_.remove(watched) && open_.isEmpty())
                    Restore();
            });
        } else if (type == QEvent::Hide && open_.remove(watched) && open_.isEmpty()) {
            Restore();
        }
    }
    return QObject::eventFilter(watched, event);
}

void DialogFocus::Restore()
{
    if (restorePending_)
        return;
    restorePending_ = true;
    // After the dialog has gone and the window is active again.
    QTimer::singleShot(0, this, [this] {
        restorePending_ = false;
        // Another dialog opened before the timer fired. before_ was kept for it, and its closing
        // queues the next Restore().
        if (!open_.isEmpty())
            return;
        desktop::RunGuarded(window_, [this] {
            QWidget* target = before_.data();
            if (!TakesFocus(target, window_))
                target = home_ ? home_() : nullptr;
            if (TakesFocus(target, window_))
                target->setFocus(Qt::OtherFocusReason);
        });
    });
}

} // namespace boegen::window
