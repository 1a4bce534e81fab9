#pragma once
// Boxes of one question written as text for test tables:
// 'x' marked, '.' empty, 'w' withdrawn, '?' doubtful; one character per option.

#include "model/box_decision.h"

#include <string_view>
#include <vector>

namespace boegen::grading::testing {

inline std::vector<model::BoxDecision> Boxes(std::string_view text)
{
    std::vector<model::BoxDecision> boxes;
    for (char c : text) {
        switch (c) {
        case 'x':
            boxes.push_back(model::BoxDecision::Marked);
            break;
        case 'w':
            boxes.push_back(model::BoxDecision::Withdrawn);
            break;
        case '?':
            boxes.push_back(model::BoxDecision::Doubtful);
            break;
        default:
            boxes.push_back(model::BoxDecision::Empty);
            break;
        }
    }
    return boxes;
}

} // namespace boegen::grading::testing
