#pragma once
// Check boxes and radio buttons that react to a click anywhere in their
// bounds, also on the blank part right of the caption, as the check boxes of
// the desktop the layouts come from do. Qt alone reacts only on the mark and
// the caption.

class QWidget;

namespace desktop {

// For every check box and radio button in the window at the time of the call.
void ClickAnywhereInBounds(QWidget* window);

} // namespace desktop
