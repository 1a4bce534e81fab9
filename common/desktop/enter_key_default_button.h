#pragma once
// The Enter key of a window: on a focused push button it presses that
// button; in an editable multi-line field it types a line break, as a memo
// that accepts returns does; in any other control it presses the window's
// default button (QPushButton::isDefault) that is visible and enabled. A
// hidden or disabled default button reacts to nothing.

class QPushButton;
class QWidget;

namespace desktop {

void InstallEnterKeyDefaultButton(QWidget* window);

// The default button that Enter would press now, or nullptr.
QPushButton* ActiveDefaultButton(QWidget* window);

} // namespace desktop
