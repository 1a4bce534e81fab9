#include "decision_style.h"

#include <algorithm>

namespace boegen::review {

QColor DecisionColour(model::BoxDecision decision)
{
    switch (decision) {
    case model::BoxDecision::Marked:
        return {0, 90, 200};
    case model::BoxDecision::Withdrawn:
        return {150, 100, 0};
    case model::BoxDecision::Doubtful:
        return {220, 0, 0};
    case model::BoxDecision::Empty:
        break;
    }
    return {130, 130, 130};
}

model::BoxDecision NextInCycle(model::BoxDecision decision)
{
    const auto at = std::find(kDecisionCycle.begin(), kDecisionCycle.end(), decision);
    const auto next =
        at == kDecisionCycle.end() || std::next(at) == kDecisionCycle.end() ? kDecisionCycle.begin() : std::next(at);
    return *next;
}

} // namespace boegen::review
