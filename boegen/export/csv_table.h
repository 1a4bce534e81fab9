#pragma once
// A table as German spreadsheets open it without asking: UTF-8 with a byte
// order mark, semicolons between fields, CRLF line ends, quotes only where
// a field needs them, numbers with a decimal comma.

#include <QByteArray>
#include <QString>

#include <vector>

namespace boegen::exporting {

struct CsvCell {
    QString text;
    // Text a person typed (a name, a title): a leading = + - @ would make a
    // spreadsheet run it as a formula, so such text gets a leading apostrophe.
    bool typedText = false;
};

using CsvRow = std::vector<CsvCell>;

CsvCell NumberCell(double value, int decimals = 2);
CsvCell IntegerCell(long long value);
CsvCell TextCell(const QString& text);  // text of the program (headings, decisions)
CsvCell TypedCell(const QString& text); // text from a user or a file (names, grade names)

QByteArray CsvText(const std::vector<CsvRow>& rows);

// Writes the whole file or nothing (an existing file stays until the new
// one is complete). Throws common::FileError naming the file.
void WriteCsvFile(const QString& path, const std::vector<CsvRow>& rows);

} // namespace boegen::exporting
