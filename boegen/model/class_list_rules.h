#pragma once
// The rules of a class list, the same for names typed in the window and
// names imported from a CSV file: a name, not too long, without control
// characters; a number of digits only that fits the number grid and names
// one student.

#include "exam_definition.h"

#include <QString>

#include <vector>

namespace boegen::model {

inline constexpr int kMaxNameLength = 200;

// The first rule one student breaks as a German sentence ("Der Name
// fehlt."), or empty.
QString CheckStudent(const Student& student);

// "Die Schülernummer „7“ steht schon in Zeile 3."
QString NumberTakenText(const QString& number, int earlierLine);

// Every rule of a whole class list; the first one broken as a German
// message naming the line ("Klassenliste, Zeile 2: …"), or empty.
QString CheckClassList(const std::vector<Student>& students);

// "Namen aufdrucken": numbered copy n carries the n-th pupil of the class
// list; one entry per copy that gets a name (at most the copies).
std::vector<Student> NamesOnCopies(const ExamDefinition& definition);

} // namespace boegen::model
