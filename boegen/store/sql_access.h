#pragma once
// Statements with bound values and transactions on an open test file;
// every failure becomes a ExamFileError that names the file.

#include "exam_file.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace boegen::store {

enum class Access { Read, Write };

// Prepares sql, binds values in order and runs it. Values never go into the
// text of the statement.
QSqlQuery RunSql(const QSqlDatabase& database, const QString& path, Access access, const QString& sql,
                 const QVariantList& values = {});

// One statement prepared once and run for many rows (the boxes of a page).
class PreparedSql {
public:
    PreparedSql(const QSqlDatabase& database, QString path, Access access, const QString& sql);
    void Run(const QVariantList& values);

private:
    QSqlQuery query_;
    QString path_;
    Access access_;
};

// Failure of a read or a change of the file at path, in German.
[[noreturn]] void ThrowAccessError(const QString& path, Access access, const QString& reason,
                                   ExamFileFault fault = ExamFileFault::Other);
// The same for a failed statement: ExamFileFault::InUse when another
// program held the file's lock all the time SQLite waits for it.
[[noreturn]] void ThrowAccessError(const QString& path, Access access, const QSqlError& error);

// Text for a TEXT NOT NULL column: Qt would bind a null QString as NULL.
QVariant TextValue(const QString& text);
// Bytes for a BLOB NOT NULL column, for the same reason.
QVariant BlobValue(const QByteArray& bytes);

// One write transaction; rolled back unless committed (also when a check or
// a statement throws in between). Inside another one it is a savepoint of
// it: its work is kept or undone by itself and stored with the outer one.
class Transaction {
public:
    Transaction(QSqlDatabase database, QString path);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    QSqlDatabase database_;
    QString path_;
    bool nested_ = false;
    bool open_ = false;
};

} // namespace boegen::store
