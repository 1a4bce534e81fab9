#include "exam_file_schema.h"

#include "sql_access.h"
#include "exam_file.h"

namespace boegen::store {

namespace {

// STRICT makes SQLite refuse values of the wrong type instead of storing them.
const char* const kTables[] = {
    // The single row of the test: id is always 1.
    R"(CREATE TABLE test (
        id INTEGER PRIMARY KEY CHECK (id = 1),
        test_id TEXT NOT NULL,
        title TEXT NOT NULL,
        question_count INTEGER NOT NULL CHECK (question_count BETWEEN 1 AND 200),
        option_count INTEGER NOT NULL CHECK (option_count BETWEEN 2 AND 10),
        answer_mode TEXT NOT NULL CHECK (answer_mode IN ('eine', 'mehrere')),
        copies INTEGER NOT NULL CHECK (copies BETWEEN 1 AND 500),
        id_digits INTEGER NOT NULL CHECK (id_digits BETWEEN 0 AND 10)
    ) STRICT)",
    // Bit i of right_options: option i (A = 0) is right; 0 = not given yet.
    R"(CREATE TABLE answer_key (
        question INTEGER PRIMARY KEY CHECK (question >= 1),
        right_options INTEGER NOT NULL CHECK (right_options BETWEEN 0 AND 1023)
    ) STRICT)",
    R"(CREATE TABLE class_list (
        position INTEGER PRIMARY KEY CHECK (position >= 1),
        name TEXT NOT NULL,
        student_number TEXT NOT NULL
    ) STRICT)",
    R"(CREATE TABLE grades (
        position INTEGER PRIMARY KEY CHECK (position BETWEEN 1 AND 6),
        grade TEXT NOT NULL,
        minimum_points REAL NOT NULL
    ) STRICT)",
    R"(CREATE TABLE scanned_pages (
        id INTEGER PRIMARY KEY,
        copy INTEGER NOT NULL,
        page INTEGER NOT NULL,
        source_file TEXT NOT NULL,
        source_page INTEGER NOT NULL,
        test_id TEXT NOT NULL,
        student_number TEXT NOT NULL,
        page_image BLOB NOT NULL,
        name_image BLOB NOT NULL,
        UNIQUE (copy, page)
    ) STRICT)",
    // question 0 with id_column >= 0: a box of the student number grid.
    R"(CREATE TABLE page_boxes (
        page_id INTEGER NOT NULL REFERENCES scanned_pages (id) ON DELETE CASCADE,
        question INTEGER NOT NULL,
        option INTEGER NOT NULL,
        id_column INTEGER NOT NULL,
        darkness REAL NOT NULL,
        decision TEXT NOT NULL,
        PRIMARY KEY (page_id, question, option, id_column)
    ) STRICT, WITHOUT ROWID)",
    // Kept by copy and page, not by scan, so a new reading keeps them.
    R"(CREATE TABLE teacher_decisions (
        copy INTEGER NOT NULL,
        page INTEGER NOT NULL,
        question INTEGER NOT NULL,
        option INTEGER NOT NULL,
        id_column INTEGER NOT NULL,
        decision TEXT NOT NULL,
        PRIMARY KEY (copy, page, question, option, id_column)
    ) STRICT, WITHOUT ROWID)",
    R"(CREATE TABLE student_names (
        copy INTEGER PRIMARY KEY,
        name TEXT NOT NULL
    ) STRICT)",
};

} // namespace

void CreateSchema(const QSqlDatabase& database, const QString& path)
{
    for (const char* table : kTables)
        RunSql(database, path, Access::Write, QString::fromUtf8(table));
    // PRAGMAs take no bound values; both numbers are constants of this program.
    RunSql(database, path, Access::Write, QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
    RunSql(database, path, Access::Write, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
}

QStringList SchemaProbes()
{
    return {
        QStringLiteral("SELECT id, test_id, title, question_count, option_count, answer_mode, copies, id_digits "
                       "FROM test LIMIT 0"),
        QStringLiteral("SELECT question, right_options FROM answer_key LIMIT 0"),
        QStringLiteral("SELECT position, name, student_number FROM class_list LIMIT 0"),
        QStringLiteral("SELECT position, grade, minimum_points FROM grades LIMIT 0"),
        QStringLiteral("SELECT id, copy, page, source_file, source_page, test_id, student_number, page_image, "
                       "name_image FROM scanned_pages LIMIT 0"),
        QStringLiteral("SELECT page_id, question, option, id_column, darkness, decision FROM page_boxes LIMIT 0"),
        QStringLiteral("SELECT copy, page, question, option, id_column, decision FROM teacher_decisions LIMIT 0"),
        QStringLiteral("SELECT copy, name FROM student_names LIMIT 0"),
    };
}

} // namespace boegen::store
