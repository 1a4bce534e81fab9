#pragma once
// What every column of every table of a test file may hold: the table that
// opening checks each stored row against. A table added in a schema step
// gets its entry here; a test compares these entries with the tables and
// columns a new file has.

#include "stored_row_error.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace boegen::store {

// When a table is checked: the test row first, the rest of the definition
// with the test row's counts, the scans and decisions once the whole
// definition is read (its option count of each question, its pages).
enum class RowStage { TestRow, Definition, Readings };

// What the checks know when they reach a stage; the later fields are
// filled only for the later stages.
struct RowLimits {
    int questions = 0;
    int copies = 0; // the highest numbered copy a row may name
    int idDigits = 0;
    // Readings only: the pages of a copy under any layout of the test, and
    // the options of each question (index question − 1).
    int pages = 0;
    std::vector<int> optionsOfQuestion;
    // Readings only: the groups of a shuffled test (0: none).
    int groups = 0;
};

// For Readings: the temporary table of the options each question has
// (question 0: the ten digits of the number grid), filled by the check.
inline constexpr char kOptionsTable[] = "temp.boegen_options_of_question";

struct ColumnType {
    QString column;
    QString type; // SQLite's typeof(): "integer", "real" (an integer too), "text", "blob"
    bool nullable = false;
};

// A condition every row must meet, in SQL over the row's columns; {table}
// stands for the table's name. Values in it are this program's constants
// and counts, never text from the file.
struct RowRule {
    QString column; // the column named when the rule fails
    QString goodWhen;
    RowFault fault;
    QString allowed; // German: what the column may hold ("eine ganze Zahl von 1 bis 20")
};

struct TableRules {
    QString table;
    QString title; // German, for the message ("Notentabelle")
    RowStage stage;
    QStringList keyColumns;          // name the row in the message
    QString rowInWords;              // SQL giving the row in German ("Frage 3, Antwort 2"); may be empty
    std::vector<ColumnType> columns; // every column of the table, in order
    std::vector<RowRule> rules;      // checked in order, after the types
};

// Every table of the current schema, a table that others refer to (the
// pupils beyond the copies, the pages of boxes) before them, so that the
// refusal names the row at fault rather than one that refers to it.
std::vector<TableRules> StoredTableRules(const RowLimits& limits);

} // namespace boegen::store
