#pragma once
// The kinds of pen marks the made-up scans draw, and what the reader has
// to decide for each.

#include "model/box_decision.h"

#include <QString>

namespace boegen::scanmaker {

enum class MarkKind {
    Cross,     // clear: marked
    Tick,      // clear: marked
    Filled,    // clear: withdrawn
    Faint,     // a cross in a light pencil: doubtful
    Half,      // half the box filled: doubtful
    StrayLine, // one straight line through the box: doubtful
    // Real pens and habits:
    BoldCross,     // a felt-tip cross, strokes 1.0–1.6 mm, white wedges between: marked
    PencilCross,   // a cross in ordinary pencil: marked
    ColouredCross, // a cross in red, green, orange or violet ink: marked
    Scribbled,     // the box scribbled over until solid: withdrawn
    Ring,          // a ring drawn around the box, the inside empty: doubtful
    Beside,        // a cross next to the box, not in it: doubtful
    ShadedCross,   // a cross shaded over with pencil (withdrawn that way): doubtful or withdrawn
    Hatching,      // parallel lines over the box: doubtful or withdrawn
    // Withdrawn as many pupils do it, and light traces:
    ZigzagOverCross, // a cross scribbled out with a dense zigzag of the same pen: doubtful or withdrawn
    PencilOverCross, // a cross filled over with pressed pencil strokes, grainy: doubtful or withdrawn
    HandHatching,    // a few parallel strokes by hand, any direction, spaced apart: doubtful or withdrawn
    HardPencilCross, // a thin cross of a hard pencil, hardly pressed: doubtful, never empty
    DryPenCross,     // a thin cross of a pen running dry, light and broken: marked or doubtful, never empty
};

inline constexpr MarkKind kAllMarkKinds[] = {MarkKind::Cross, MarkKind::Tick, MarkKind::Filled,
                                             MarkKind::Faint, MarkKind::Half, MarkKind::StrayLine};

// Every kind of real pen and habit, for the pen tests and statistics.
inline constexpr MarkKind kPenMarkKinds[] = {
    MarkKind::Cross,         MarkKind::BoldCross,       MarkKind::PencilCross,
    MarkKind::ColouredCross, MarkKind::Scribbled,       MarkKind::Ring,
    MarkKind::Beside,        MarkKind::ShadedCross,     MarkKind::Hatching,
    MarkKind::Faint,         MarkKind::ZigzagOverCross, MarkKind::PencilOverCross,
    MarkKind::HandHatching,  MarkKind::HardPencilCross, MarkKind::DryPenCross};
// The kinds a copier's 1-bit copy keeps: light pencil, pencil shading and
// orange ink are gone (or black) before any reader sees them.
inline constexpr MarkKind kOneBitMarkKinds[] = {MarkKind::Cross,
                                                MarkKind::BoldCross,
                                                MarkKind::PencilCross,
                                                MarkKind::Scribbled,
                                                MarkKind::Ring,
                                                MarkKind::Beside,
                                                MarkKind::Hatching,
                                                MarkKind::ZigzagOverCross,
                                                MarkKind::PencilOverCross,
                                                MarkKind::HandHatching};

model::BoxDecision ExpectedDecision(MarkKind kind);
// Whether the reader may decide so for this kind: the expected decision;
// a box shaded, scribbled or hatched over may also be withdrawn, a dry
// pen's cross also doubtful.
bool AcceptableDecision(MarkKind kind, model::BoxDecision decision);
// "Kreuz", "Haken", "gefüllt", "schwach", "halb", "Strich", "Filzstift", …
QString MarkKindName(MarkKind kind);

} // namespace boegen::scanmaker
