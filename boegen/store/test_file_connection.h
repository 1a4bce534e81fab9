#pragma once
// The open database behind a TestFile and the definition it holds (kept in
// memory; every change goes to the file first).

#include "test_file.h"

#include <QSqlDatabase>

namespace boegen::store {

struct TestFile::Connection {
    // Opens path read-write; the file must have passed CheckTestFile.
    explicit Connection(QString path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase Database() const;

    // Which tables a definition change writes.
    enum Tables { TestRow = 1, Key = 2, ClassList = 4, Grades = 8, All = 15 };
    // Checks changed (InvalidInput) and stores the given tables in one transaction.
    void StoreDefinition(const model::TestDefinition& changed, int tables);

    QString path;
    QString name; // of the Qt connection
    model::TestDefinition definition;
};

} // namespace boegen::store
