#pragma once
// The open database behind a ExamFile and the definition it holds (kept in
// memory; every change goes to the file first).

#include "exam_file.h"

#include "output/protected_files.h"

#include <QSqlDatabase>

#include <functional>

namespace boegen::store {

struct ExamFile::Connection {
    // Opens path; the file must have passed CheckExamFile.
    Connection(QString path, OpenMode mode);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase Database() const;

    // Which tables a definition change writes.
    enum Tables { TestRow = 1, Key = 2, ClassList = 4, Grades = 8, Shapes = 16, All = 31 };
    // In one transaction: reads the definition as the file holds it (another
    // window may have changed it), applies change, checks the result
    // (InvalidInput) and stores the given tables.
    void ChangeDefinition(const std::function<void(model::ExamDefinition&)>& change, int tables);

    QString path;
    QString name; // of the Qt connection
    OpenMode mode = OpenMode::ReadWrite;
    // No output may replace the file while it is open.
    output::ProtectedFile protection;
    model::ExamDefinition definition;
};

} // namespace boegen::store
