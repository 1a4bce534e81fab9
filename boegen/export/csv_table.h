#pragma once
// A table as German spreadsheets open it without asking: UTF-8 with a byte
// order mark, semicolons between fields, CRLF line ends, numbers with a
// decimal comma. Every text and every number with a comma is in quotes, so
// an import that also splits at commas or tabs (LibreOffice's default)
// keeps each column in its place.

#include <QByteArray>
#include <QString>

#include <vector>

namespace boegen::exporting {

enum class CsvCellKind {
    Number,        // plain digits, a sign and a decimal comma
    ProgramText,   // headings, decisions, strategy texts
    TypedText,     // a name or title someone typed: never starts a formula
    StudentNumber, // digits kept as text: "0864" stays 0864
};

struct CsvCell {
    QString text;
    CsvCellKind kind = CsvCellKind::ProgramText;
};

using CsvRow = std::vector<CsvCell>;

CsvCell NumberCell(double value, int decimals = 2);
CsvCell IntegerCell(long long value);
CsvCell TextCell(const QString& text);  // text of the program (headings, decisions)
CsvCell TypedCell(const QString& text); // text from a user or a file (names, grade names)
// A student number as read (digits, maybe "?"): written as ="0864", the
// one form a spreadsheet's CSV import keeps as text with its leading zeros.
CsvCell StudentNumberCell(const QString& number);

// The field as it stands in the file, quotes and all.
QString CsvField(const CsvCell& cell);
QByteArray CsvText(const std::vector<CsvRow>& rows);

// Writes the whole file or nothing (an existing file stays until the new
// one is complete). Throws common::FileError naming the file.
void WriteCsvFile(const QString& path, const std::vector<CsvRow>& rows);

} // namespace boegen::exporting
