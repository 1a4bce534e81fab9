#pragma once
// A class list from a CSV file: per line a name and optionally a student
// number, separated by ";" or ",", fields optionally in double quotes
// ("" inside quotes is one quote). An optional first line with headings
// ("Name;Nummer") is skipped, as are empty lines. UTF-8 is tried first,
// then Windows-1252 (what spreadsheet programs on Windows write); a file
// that mixes the two (UTF-8 lines and a line that is not UTF-8) is refused,
// naming both lines, rather than read as the wrong letters.

#include "files/file_error.h"
#include "model/exam_definition.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace boegen::store {

enum class ClassListFault {
    Unreadable,     // missing, unreadable or too large
    BrokenLine,     // a line against the rules (quotes, fields, a number taken …)
    MixedEncodings, // UTF-8 lines and a line in another encoding
    NoNames,        // not one name in the file
};

// The file cannot be read or has a broken line; German, names the file and
// the line. Nothing of the file is taken then.
class ClassListError : public common::FileError {
public:
    ClassListError(const QString& message, ClassListFault fault) : common::FileError(message), fault_(fault) {}
    ClassListFault Fault() const { return fault_; }

private:
    ClassListFault fault_;
};

std::vector<model::Student> ReadClassListCsv(const QString& path);
// The same for bytes already read; fileName is for the messages.
std::vector<model::Student> ParseClassListCsv(const QByteArray& bytes, const QString& fileName);

} // namespace boegen::store
