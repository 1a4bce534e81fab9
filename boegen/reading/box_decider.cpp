#include "box_decider.h"

namespace boegen::reading {

model::BoxDecision DecideBox(const BoxMeasurement& m, const DecisionLimits& limits)
{
    if (m.darkShare >= limits.withdrawnDarkMin && m.solidShare >= limits.withdrawnSolidMin)
        return model::BoxDecision::Withdrawn;
    if (m.faintShare <= limits.emptyFaintMax)
        return model::BoxDecision::Empty;
    const bool strokes = m.darkShare >= limits.markedDarkMin && m.darkShare <= limits.markedDarkMax
        && m.solidShare <= limits.markedSolidMax;
    const bool across = m.rowCover >= limits.markedCoverMin && m.columnCover >= limits.markedCoverMin
        && m.offLine >= limits.markedOffLineMin;
    const bool strong = m.darkShare >= limits.markedStrongMin * m.faintShare;
    if (strokes && across && strong)
        return model::BoxDecision::Marked;
    return model::BoxDecision::Doubtful;
}

} // namespace boegen::reading
