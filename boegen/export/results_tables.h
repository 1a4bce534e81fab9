#pragma once
// The graded class as typed tables, one home for what the CSV and the
// spreadsheet (.xlsx) hold: the class (copy, student number, name, points,
// grade, chance of the best guesser, each question's points, then the
// pupils of the class list without a sheet, "fehlt") and the item table.

#include "evaluation/class_results.h"

#include <QString>

#include <vector>

namespace boegen::exporting {

enum class CellType {
    Empty,
    Integer,       // copy numbers, counts
    Number,        // points, discrimination: `decimals` places at most
    Share,         // a share of 1 (chances, right answers): per cent in the files
    Text,          // the program's own text
    TypedText,     // a name or grade someone typed
    StudentNumber, // digits as text, leading zeros kept
};

struct TableCell {
    CellType type = CellType::Empty;
    long double number = 0.0L;
    QString text;
    int decimals = 4;
};

struct ResultTable {
    QString name;                             // the spreadsheet's sheet: "Klasse", "Aufgaben"
    std::vector<QString> headings;            // the first row
    std::vector<std::vector<TableCell>> rows; // each as wide as the headings
};

TableCell IntegerValue(long long value);
TableCell NumberValue(long double value, int decimals);
TableCell ShareValue(long double share);
TableCell TextValue(const QString& text);
TableCell TypedTextValue(const QString& text);
TableCell StudentNumberValue(const QString& number);

ResultTable ClassTable(const evaluation::ClassResults& results);
ResultTable ItemTable(const evaluation::ClassResults& results);

// Pupils of the class list with no read sheet: neither their number nor
// their name belongs to a graded copy.
std::vector<model::Student> AbsentPupils(const evaluation::ClassResults& results);

} // namespace boegen::exporting
