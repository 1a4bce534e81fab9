#pragma once
// Decides a box from its measurement: marked, empty, withdrawn or doubtful.

#include "box_measurement.h"

#include "model/box_decision.h"

namespace boegen::reading {

// Limits between the decisions. Chosen from boegen_mark_statistics on
// generated scans (150–300 dpi, also 200 dpi rendered again at 150 as a PDF
// page is; turned, blurred, noisy, JPEG, photos): each lies in the gap
// between the kinds it separates, e.g. a single line has no stroke pixel
// 0.6 mm off its axis, a tick at least 5 %; a half-filled box is at least 0.33 solid, a heavy
// cross at most 0.13; a pencil mark has at most 0.01 dark over faint, a
// thin pen at least 0.2. A box inside no clear range is doubtful and waits
// for the teacher.
struct DecisionLimits {
    double emptyFaintMax = 0.03;     // empty: hardly a faint pixel (empty boxes: 0, faint marks: ≥ 0.13)
    double withdrawnDarkMin = 0.80;  // withdrawn: nearly all dark (filled: 1.0, half: ≤ 0.65) …
    double withdrawnSolidMin = 0.60; // … in solid areas
    double markedDarkMin = 0.03;     // marked: some dark ink (ticks ≥ 0.05, pencil ≤ 0.002) …
    double markedDarkMax = 0.62;     // … but far from filled (crosses ≤ 0.47),
    double markedSolidMax = 0.20;    // drawn in strokes (crosses ≤ 0.13, half ≥ 0.33),
    double markedCoverMin = 0.45;    // across the box both ways (ticks ≥ 0.52),
    double markedOffLineMin = 0.025; // not one single line (lines 0, ticks ≥ 0.05 off their axis),
    double markedStrongMin = 0.12;   // in dark ink: dark over faint share (pens ≥ 0.2, pencil ≤ 0.01)
};

model::BoxDecision DecideBox(const BoxMeasurement& measurement, const DecisionLimits& limits = {});

} // namespace boegen::reading
