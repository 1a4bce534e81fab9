#pragma once
// An edit field's click handler: runs on a mouse click into the field, not
// when the field receives the focus by keyboard.

#include <functional>

class QLineEdit;
class QWidget;

namespace desktop {

void OnEditClick(QLineEdit* edit, QWidget* owner, std::function<void()> handler);

} // namespace desktop
