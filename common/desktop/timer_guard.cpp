#include "timer_guard.h"

#include "message_boxes.h"

#include <QString>
#include <QTimer>

#include <exception>

namespace desktop {

GuardedTick::GuardedTick(QTimer* timer, QWidget* owner, std::function<void()> handler)
    : QObject(timer), owner_(owner), handler_(std::move(handler))
{
    connect(timer, &QTimer::timeout, this, &GuardedTick::Tick);
}

void GuardedTick::Tick()
{
    if (errorBoxOpen_)
        return;
    QString message;
    try {
        handler_();
        return;
    } catch (const std::exception& failure) {
        message = QString::fromUtf8(failure.what());
    } catch (...) {
        message = QStringLiteral("Unbekannter Fehler");
    }
    errorBoxOpen_ = true;
    try {
        ShowErrorBox(owner_, message);
    } catch (...) {
    }
    errorBoxOpen_ = false;
}

} // namespace desktop
