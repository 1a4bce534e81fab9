#pragma once
// Pages as the reader stores them, made up for tests of what comes after
// reading: the page image drawn from the project's own sheet.

#include "model/exam_definition.h"
#include "model/read_page.h"

#include <QString>

#include <vector>

namespace boegen::testsupport {

// Decisions of a copy's answer boxes, one text per question with a letter
// per option: 'x' marked, '.' empty, 'z' withdrawn, '?' doubtful.
// {"x..", ".?x"} is question 1 marked A, question 2 doubtful B and marked C.
// studentNumber fills the number grid; '?' is a doubtful column.
model::ReadPage ReadPageOf(const model::ExamDefinition& definition, int copy, const std::vector<QString>& answers,
                           const QString& studentNumber = {});

} // namespace boegen::testsupport
