#pragma once
// Brings a control to the front wherever it is: its tab and stacked page
// shown, scrolled into view, the focus in it.

class QWidget;

namespace boegen::window {

void RevealField(QWidget* field);

} // namespace boegen::window
