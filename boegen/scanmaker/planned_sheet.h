#pragma once
// A pupil's sheet filled from a plan of answers to the test as written: on
// a shuffled copy (or a group's master) each answer is crossed where that
// sheet shows it, as a pupil reading the copy's own paper would.

#include "filled_page.h"

#include "model/exam_definition.h"

#include <QString>

#include <vector>

namespace boegen::scanmaker {

// plan[q]: the options of question q (from 0) of the test as written the
// pupil ticks, 0 left open; one clear cross per box. The sheet of numbered
// copy `copy`, or of the master (model::kMasterCopy) of group `group`, every
// page of it, the student number on each page with the number grid.
std::vector<FilledPage> PlannedPages(const model::ExamDefinition& definition, int copy, int group,
                                     const std::vector<model::OptionSet>& plan, const QString& studentNumber = {});

} // namespace boegen::scanmaker
