#include "handler_guard.h"

#include "message_boxes.h"

#include "files/file_error.h"

#include <exception>

namespace desktop {

std::optional<QString> FailureOf(const std::function<void()>& handler) noexcept
{
    try {
        handler();
        return std::nullopt;
    } catch (const common::FileError& failure) {
        return failure.Message();
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

void RunGuarded(QWidget* owner, const std::function<void()>& handler) noexcept
{
    const std::optional<QString> failure = FailureOf(handler);
    if (!failure)
        return;
    try {
        ShowErrorBox(owner, *failure);
    } catch (...) {
        // Nothing left to tell the user with; the window stays usable.
    }
}

} // namespace desktop
