#pragma once
// Questions in Moodle's GIFT format: [html] texts with every special
// character escaped, images carried in the text as data: URLs, "=" for the
// right answer of a one-right question and weights ("~%50%") where Moodle
// needs them, notes as $CATEGORY lines.

#include "model/question.h"

#include <QString>

#include <vector>

namespace boegen::questionfiles {

QString GiftOf(const std::vector<model::Question>& questions);

} // namespace boegen::questionfiles
