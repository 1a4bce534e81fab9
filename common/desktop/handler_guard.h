#pragma once
// Every event handler runs through the guard: a conversion failure, an
// arithmetic fault, a failure of the user's file (common::FileError) or a
// platform failure ends the handler at that point and shows the error box
// with its message; nothing reaches Qt's event loop.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace desktop {

void RunGuarded(QWidget* owner, const std::function<void()>& handler) noexcept;

// Runs the handler; the message of the failure that ended it, if any.
std::optional<QString> FailureOf(const std::function<void()>& handler) noexcept;

} // namespace desktop
