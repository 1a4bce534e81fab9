#pragma once
// The handbook of the sheet program (F1): from test to grade, what the
// chance and the flags mean, the keys. Shipped inside the program.

class QWidget;

namespace boegen::window {

// Shows the handbook beside the window; a second call brings it to the front.
void ShowHandbook(QWidget* owner);

} // namespace boegen::window
