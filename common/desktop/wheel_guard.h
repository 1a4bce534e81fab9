#pragma once
// A combo or spin box changes its value on the mouse wheel only while it
// has the focus; otherwise the wheel scrolls what holds it, so a value is
// never changed by scrolling past it.

class QWidget;

namespace desktop {

void ChangeOnWheelOnlyWhenFocused(QWidget* control);

} // namespace desktop
