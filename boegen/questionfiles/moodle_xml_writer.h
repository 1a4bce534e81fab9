#pragma once
// Questions as Moodle's XML import takes them: multiple choice, HTML texts
// with their images carried beside them (@@PLUGINFILE@@), each answer's
// grade, "Antworten nicht mischen" as shuffleanswers, notes as categories.

#include "model/question.h"

#include <QByteArray>

#include <vector>

namespace boegen::questionfiles {

QByteArray MoodleXmlOf(const std::vector<model::Question>& questions);

// The name Moodle shows for question number (from 1): its own, else the
// start of its text, else "Frage N".
QString MoodleQuestionName(const model::Question& question, int number);

// A grade as Moodle writes it: "100", "33.33333", "-50".
QString MoodleGradeText(double percent);

} // namespace boegen::questionfiles
