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
};

inline constexpr MarkKind kAllMarkKinds[] = {MarkKind::Cross, MarkKind::Tick, MarkKind::Filled,
                                             MarkKind::Faint, MarkKind::Half, MarkKind::StrayLine};

model::BoxDecision ExpectedDecision(MarkKind kind);
// "Kreuz", "Haken", "gefüllt", "schwach", "halb", "Strich".
QString MarkKindName(MarkKind kind);

} // namespace boegen::scanmaker
