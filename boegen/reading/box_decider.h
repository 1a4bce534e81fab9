#pragma once
// Decides a box from its measurement: marked, empty, withdrawn or doubtful.

#include "box_measurement.h"

#include "model/box_decision.h"

namespace boegen::reading {

// Limits between the decisions, measured on generated scans of every kind
// of mark (see boegen_mark_statistics); a box inside no clear range is
// doubtful and waits for the teacher.
struct DecisionLimits {
    double emptyFaintMax = 0.03;     // empty: hardly a faint pixel
    double withdrawnDarkMin = 0.70;  // withdrawn: nearly all dark …
    double withdrawnSolidMin = 0.50; // … in solid areas
    double markedDarkMin = 0.06;     // marked: enough ink …
    double markedDarkMax = 0.62;     // … but far from filled,
    double markedSolidMax = 0.15;    // drawn in strokes,
    double markedCoverMin = 0.55;    // across the box both ways,
    double markedSpreadMin = 0.25;   // not one single line,
    double markedStrongMin = 0.60;   // and most of it in dark ink (dark over faint share)
};

model::BoxDecision DecideBox(const BoxMeasurement& measurement, const DecisionLimits& limits = {});

} // namespace boegen::reading
