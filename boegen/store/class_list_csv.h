#pragma once
// A class list from a CSV file: per line a name and optionally a student
// number, separated by ";" or ",", fields optionally in double quotes
// ("" inside quotes is one quote). An optional first line with headings
// ("Name;Nummer") is skipped, as are empty lines. UTF-8 is tried first,
// then Windows-1252 (what spreadsheet programs on Windows write).

#include "files/file_error.h"
#include "model/exam_definition.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace boegen::store {

// The file cannot be read or has a broken line; German, names the file and
// the line. Nothing of the file is taken then.
class ClassListError : public common::FileError {
public:
    using common::FileError::FileError;
};

std::vector<model::Student> ReadClassListCsv(const QString& path);
// The same for bytes already read; fileName is for the messages.
std::vector<model::Student> ParseClassListCsv(const QByteArray& bytes, const QString& fileName);

} // namespace boegen::store
