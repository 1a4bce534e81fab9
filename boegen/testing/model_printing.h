#pragma once
// How GoogleTest shows the model's values when EXPECT_EQ finds them
// different: field by field, images by their size. Include it where the
// model's types are compared whole.

#include "model/exam_definition.h"
#include "model/question.h"
#include "model/read_page.h"

#include <ostream>

namespace boegen::model {

void PrintTo(const Student& student, std::ostream* out);
void PrintTo(const GradeLimit& limit, std::ostream* out);
void PrintTo(const ExamDefinition& definition, std::ostream* out);
void PrintTo(const ReadBox& box, std::ostream* out);
void PrintTo(const ReadPage& page, std::ostream* out);
void PrintTo(const Question& question, std::ostream* out);

} // namespace boegen::model
