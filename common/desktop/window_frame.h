#pragma once
// What every window of the suite shares: a fixed size with a title bar that
// has the system menu, minimise and close but no maximise; the place on the
// screen; the button face as the background of read-only fields.

#include <QPalette>
#include <QSize>

class QWidget;

namespace desktop {

// Fixed client size, no maximise button, no resizing.
void UseFixedFrame(QWidget* window, QSize clientSize);

// In the middle of the primary screen's free area.
void CentreOnScreen(QWidget* window);

// Fills the role with the button face colour, as the system draws that colour.
void UseButtonFace(QWidget* widget, QPalette::ColorRole role);

} // namespace desktop
