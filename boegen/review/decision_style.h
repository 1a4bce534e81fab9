#pragma once
// How a decision looks in the review and the order a click walks through.

#include "model/box_decision.h"

#include <QColor>
#include <QString>

#include <array>

namespace boegen::review {

QColor DecisionColour(model::BoxDecision decision);
// The frame of a right answer left empty.
QColor MissedRightAnswerColour();

// The legend of the page view as rich text: every colour and frame named.
QString DecisionLegend();

// The order of the menu and of a click's cycle: a doubtful box becomes
// marked first, the most common answer of the teacher.
inline constexpr std::array<model::BoxDecision, 4> kDecisionCycle{
    model::BoxDecision::Marked, model::BoxDecision::Empty, model::BoxDecision::Withdrawn, model::BoxDecision::Doubtful};

model::BoxDecision NextInCycle(model::BoxDecision decision);

} // namespace boegen::review
