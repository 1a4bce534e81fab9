#include "page_rows.h"

#include "exam_file_check.h"
#include "sql_access.h"

namespace boegen::store {

namespace {

QString Name(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

model::ReadPage LoadPageRow(const QSqlDatabase& database, const QString& path, const PageTable& table, long long id)
{
    QSqlQuery row = RunSql(database, path, Access::Read,
                           QStringLiteral("SELECT source_file, source_page, test_id, student_number, page_image, "
                                          "name_image FROM %1 WHERE id = ?")
                               .arg(Name(table.pages)),
                           {id});
    if (!row.next())
        ThrowDamaged(path, QStringLiteral("Eine gespeicherte Seite (Nr. %1) fehlt.").arg(id));
    model::ReadPage page;
    page.sourceFile = row.value(0).toString();
    page.sourcePage = row.value(1).toInt();
    page.testId = row.value(2).toString();
    page.studentNumber = row.value(3).toString();
    page.pageImagePng = row.value(4).toByteArray();
    page.nameImagePng = row.value(5).toByteArray();
    QSqlQuery boxes = RunSql(database, path, Access::Read,
                             QStringLiteral("SELECT question, option, id_column, darkness, decision FROM %1 WHERE "
                                            "%2 = ? ORDER BY question, id_column, option")
                                 .arg(Name(table.boxes), Name(table.owner)),
                             {id});
    while (boxes.next()) {
        model::ReadBox box;
        box.question = boxes.value(0).toInt();
        box.option = boxes.value(1).toInt();
        box.idColumn = boxes.value(2).toInt();
        box.darkness = boxes.value(3).toDouble();
        if (!model::DecisionFromName(boxes.value(4).toString(), box.decision))
            ThrowDamaged(path, QStringLiteral("Die Entscheidung „%1“ ist unbekannt.").arg(boxes.value(4).toString()));
        page.boxes.push_back(box);
    }
    return page;
}

long long InsertPageRow(const QSqlDatabase& database, const QString& path, const PageTable& table,
                        const char* leadingColumns, const QVariantList& leadingValues, const model::ReadPage& page)
{
    QVariantList values = leadingValues;
    values << TextValue(page.sourceFile) << page.sourcePage << TextValue(page.testId) << TextValue(page.studentNumber)
           << BlobValue(page.pageImagePng) << BlobValue(page.nameImagePng);
    QString marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    const QSqlQuery insert =
        RunSql(database, path, Access::Write,
               QStringLiteral("INSERT INTO %1 (%2, source_file, source_page, test_id, student_number, page_image, "
                              "name_image) VALUES (%3)")
                   .arg(Name(table.pages), Name(leadingColumns), marks),
               values);
    const long long id = insert.lastInsertId().toLongLong();
    PreparedSql box(database, path, Access::Write,
                    QStringLiteral("INSERT INTO %1 (%2, question, option, id_column, darkness, decision) VALUES "
                                   "(?, ?, ?, ?, ?, ?)")
                        .arg(Name(table.boxes), Name(table.owner)));
    for (const model::ReadBox& read : page.boxes)
        box.Run({id, read.question, read.option, read.idColumn, read.darkness, model::DecisionName(read.decision)});
    return id;
}

void DeletePageRow(const QSqlDatabase& database, const QString& path, const PageTable& table, long long id)
{
    // The box tables follow their page through ON DELETE CASCADE.
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(Name(table.pages)), {id});
}

} // namespace boegen::store
