#include "handler_guard.h"

#include "message_boxes.h"

#include <QString>

#include <exception>

namespace desktop {

void RunGuarded(QWidget* owner, const std::function<void()>& handler) noexcept
{
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception& failure) {
        message = QString::fromUtf8(failure.what());
    } catch (...) {
        message = QStringLiteral("Unbekannter Fehler");
    }
    try {
        ShowErrorBox(owner, message);
    } catch (...) {
        // Nothing left to tell the user with; the window stays usable.
    }
}

} // namespace desktop
