// The rows of a test file's definition as a damaged or forged file may hold
// them: reading never crashes, refuses with a German reason or returns a
// definition that keeps every rule, and that definition stored again reads
// back the same.
//
// Input: lines of tab-separated fields, the first for the test row (title,
// questions, options, mode, copies, id digits, test id), then rows marked
// K (question, options), C (name, number), G (position, grade, minimum) or
// S (question, options, mode: a question of its own shape).

#include "definition_rows.h"
#include "exam_file.h"
#include "exam_file_schema.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kPath = QStringLiteral(":memory:");

QSqlDatabase FreshDatabase(const QString& name)
{
    QSqlDatabase database = QSqlDatabase::contains(name) ? QSqlDatabase::database(name)
                                                         : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.close();
    database.setDatabaseName(kPath);
    if (!database.open())
        std::abort();
    boegen::store::CreateSchema(database, kPath);
    return database;
}

// A failed insert (a value of the wrong kind for a STRICT table) is skipped:
// only what a file can hold is read.
void Insert(const QSqlDatabase& database, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(database);
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    query.exec();
}

QVariant Number(const QString& field)
{
    bool ok = false;
    const qlonglong value = field.toLongLong(&ok);
    if (ok)
        return value;
    const double real = field.toDouble(&ok);
    return ok ? QVariant(real) : QVariant(field);
}

void Fill(const QSqlDatabase& database, const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QStringList test = lines.value(0).split(QLatin1Char('\t'));
    Insert(database,
           QStringLiteral("INSERT INTO test (id, title, question_count, option_count, answer_mode, copies, id_digits, "
                          "test_id) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"),
           {test.value(0), Number(test.value(1)), Number(test.value(2)), test.value(3), Number(test.value(4)),
            Number(test.value(5)), test.value(6)});
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList row = lines[i].split(QLatin1Char('\t'));
        const QString kind = row.value(0);
        if (kind == QStringLiteral("K"))
            Insert(database, QStringLiteral("INSERT INTO answer_key (question, right_options) VALUES (?, ?)"),
                   {Number(row.value(1)), Number(row.value(2))});
        else if (kind == QStringLiteral("C"))
            Insert(database, QStringLiteral("INSERT INTO class_list (position, name, student_number) VALUES (?, ?, ?)"),
                   {static_cast<int>(i), row.value(1), row.value(2)});
        else if (kind == QStringLiteral("S"))
            Insert(database,
                   QStringLiteral("INSERT INTO question_shapes (question, option_count, answer_mode) VALUES (?, ?, ?)"),
                   {Number(row.value(1)), Number(row.value(2)), row.value(3)});
        else if (kind == QStringLiteral("M"))
            Insert(database, QStringLiteral("INSERT INTO shuffling (id, mode, groups, seed) VALUES (1, ?, ?, ?)"),
                   {row.value(1), Number(row.value(2)), row.value(3)});
        else if (kind == QStringLiteral("O"))
            Insert(database, QStringLiteral("INSERT INTO sheet_orders (version, question_order) VALUES (?, ?)"),
                   {Number(row.value(1)), row.value(2)});
        else if (kind == QStringLiteral("G"))
            Insert(database, QStringLiteral("INSERT INTO grades (position, grade, minimum_points) VALUES (?, ?, ?)"),
                   {Number(row.value(1)), row.value(2), Number(row.value(3))});
    }
}

bool Same(const boegen::model::ExamDefinition& a, const boegen::model::ExamDefinition& b)
{
    if (a.testId != b.testId || a.title != b.title || a.questionCount != b.questionCount
        || a.optionCount != b.optionCount || a.mode != b.mode || a.shapes != b.shapes || a.key != b.key
        || a.copies != b.copies || a.idDigits != b.idDigits || a.classList.size() != b.classList.size()
        || a.shuffling != b.shuffling)
        return false;
    for (std::size_t i = 0; i < a.classList.size(); ++i) {
        if (a.classList[i].name != b.classList[i].name || a.classList[i].number != b.classList[i].number)
            return false;
    }
    if (a.grades.size() != b.grades.size())
        return false;
    for (std::size_t i = 0; i < a.grades.size(); ++i) {
        if (a.grades[i].grade != b.grades[i].grade || a.grades[i].minimumPoints != b.grades[i].minimumPoints)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QSqlDatabase forged = FreshDatabase(QStringLiteral("forged"));
    Fill(forged, text);
    boegen::model::ExamDefinition definition;
    try {
        definition = boegen::store::ReadDefinition(forged, kPath);
    } catch (const boegen::store::ExamFileError& error) {
        if (!error.Message().contains(kPath))
            std::abort(); // a refusal must name the file
        return 0;
    }
    if (!boegen::model::CheckDefinition(definition).isEmpty())
        std::abort(); // read a definition that breaks a rule

    const QSqlDatabase stored = FreshDatabase(QStringLiteral("stored"));
    boegen::store::WriteDefinition(stored, kPath, definition);
    if (!Same(boegen::store::ReadDefinition(stored, kPath), definition))
        std::abort(); // the definition does not survive being stored again
    return 0;
}
