#include "wheel_guard.h"

#include <QEvent>
#include <QWidget>

namespace desktop {

namespace {

class WheelGuard : public QObject {
public:
    explicit WheelGuard(QWidget* control) : QObject(control), control_(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == control_ && event->type() == QEvent::Wheel && !control_->hasFocus()) {
            // Ignored, the event goes on to the parent (a scroll area scrolls).
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* control_;
};

} // namespace

void ChangeOnWheelOnlyWhenFocused(QWidget* control)
{
    // Not by the wheel: that would give it the focus and then change it.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelGuard(control));
}

} // namespace desktop
