#pragma once
// A stored row this program cannot have written (a hand-edited file, or one
// damaged in a way SQLite does not see): the file is refused, naming the
// table, the row and the column.

#include "exam_file.h"

#include <QString>

namespace boegen::store {

enum class RowFault {
    WrongType,    // a value of another type, or none (NULL)
    OutOfRange,   // a number or text outside what the test allows (option 40 of four, darkness −7.5)
    UnknownName,  // a name the program does not know (a decision, a kind of sheets)
    MissingRow,   // names a page, a second scan or a pupil the file does not hold
    OtherTest,    // a scan of another test
    OutsideGroup, // a master pupil's number outside the range of every group of the test (3001 with groups A and B)
};

class StoredRowError : public ExamFileError {
public:
    StoredRowError(const QString& message, RowFault fault, QString table, QString column, QString row)
        : ExamFileError(message, ExamFileFault::StoredRow), rowFault_(fault), table_(std::move(table)),
          column_(std::move(column)), row_(std::move(row))
    {
    }
    RowFault Kind() const { return rowFault_; }
    const QString& Table() const { return table_; }
    const QString& Column() const { return column_; }
    // The row's key as the message names it ("page_id 3, question 5, option 40, id_column -1").
    const QString& Row() const { return row_; }

private:
    RowFault rowFault_;
    QString table_;
    QString column_;
    QString row_;
};

} // namespace boegen::store
