#pragma once
// Decides a box from its measurement: marked, empty, withdrawn or doubtful.

#include "box_measurement.h"

#include "model/box_decision.h"

namespace boegen::reading {

// The limits between the decisions (box_decider.cpp) are chosen from
// boegen_mark_statistics on generated scans; a box inside no clear range is
// doubtful and waits for the teacher.
model::BoxDecision DecideBox(const BoxMeasurement& measurement);

// A box doubtful only because its mark, a cross by its shape, is too pale
// to count by itself: a light pencil, or on a grey scan orange or another
// light ink, which a colour scan reads as dark as a ballpoint.
bool TooPaleCross(const BoxMeasurement& measurement);

} // namespace boegen::reading
