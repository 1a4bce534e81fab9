#pragma once
// Boxes that any program of the suite may show for a failure.

#include "testing/modal_box_answerer.h"

namespace testing_support {

// The error box of an arithmetic fault or a failed reading, full stop included.
bool IsNumericErrorBox(const ShownBox& box);

} // namespace testing_support
