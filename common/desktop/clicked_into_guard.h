#pragma once
// A choice whose change does much (regrading a class, renaming a pupil)
// takes the mouse wheel and the arrow keys only after it was clicked into:
// focus that came by Tab, by a dialog closing or by the program leaves it
// as it is, and the wheel scrolls what holds it. The guard ends when the
// focus leaves.

class QComboBox;

namespace desktop {

enum class ClosedArrowKeys {
    IgnoredUnlessClickedInto, // then they step through the choices
    OpenTheList,              // never a silent change: the list opens, Enter picks
};

void ChangeOnlyWhenClickedInto(QComboBox* choice, ClosedArrowKeys arrows = ClosedArrowKeys::IgnoredUnlessClickedInto);

} // namespace desktop
