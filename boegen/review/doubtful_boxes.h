#pragma once
// The answer boxes that still wait for the teacher, in the order the
// review walks through them: by copy, page, question and option.

#include "page_boxes.h"

#include "model/read_page.h"

#include <compare>
#include <optional>
#include <vector>

namespace boegen::review {

struct BoxPosition {
    int copy = 1;
    int page = 1;
    BoxId box;

    auto operator<=>(const BoxPosition&) const = default;
};

// Doubtful answer boxes of the pages, sorted.
std::vector<BoxPosition> DoubtfulAnswerBoxes(const std::vector<const model::ReadPage*>& pages);

// The doubtful box after (or before) `from`, wrapping around at the end;
// the first (or last) one without a start; none when no box is doubtful.
enum class Direction { Forward, Backward };
std::optional<BoxPosition> NextDoubtful(const std::vector<BoxPosition>& doubtful,
                                        const std::optional<BoxPosition>& from, Direction direction);

} // namespace boegen::review
