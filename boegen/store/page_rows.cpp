/*
 * Reads, inserts and deletes one scanned page together with its boxes in whichever set of tables
 * the given PageTable names, so one piece of SQL serves the stored pages, the second scans and the
 * history. Table and column names are put into the statement text, while values are bound. The
 * page row's id ties both halves together: inserting takes it from the new page row for the box
 * rows, loading finds the boxes by it.
 */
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

// ThrowDamaged does not return, so the start value Empty never stands in for a name that is
// unknown.
model::BoxDecision StoredDecision(const QVariant& name, const QString& path)
{
    model::BoxDecision decision = model::BoxDecision::Empty;
    if (!model::DecisionFromName(name.toString(), decision))
        ThrowDamaged(path, QStringLiteral("Die Entscheidung „%1“ ist unbekannt.").arg(name.toString()));
    return decision;
}

// The five columns must stand together in this order in the caller's SELECT. With firstColumn 2,
// for example, the question is column 2 and the decision column 6.
model::ReadBox BoxFromRow(const QSqlQuery& row, int firstColumn, const QString& path)
{
    model::ReadBox box;
    box.question = row.value(firstColumn).toInt();
    box.option = row.value(firstColumn + 1).toInt();
    box.idColumn = row.value(firstColumn + 2).toInt();
    box.darkness = row.value(firstColumn + 3).toDouble();
    box.decision = StoredDecision(row.value(firstColumn + 4), path);
    return box;
}

// Fills only these six fields of page; whatever else it holds stays. The columns are found by
// position, so a SELECT that uses this must keep their order.
void ScanColumnsFromRow(const QSqlQuery& row, int firstColumn, model::ReadPage& page)
{
    page.sourceFile = row.value(firstColumn).toString();
    page.sourcePage = row.value(firstColumn + 1).toInt();
    page.testId = row.value(firstColumn + 2).toString();
    page.studentNumber = row.value(firstColumn + 3).toString();
    page.pageImagePng = row.value(firstColumn + 4).toByteArray();
    page.nameImagePng = row.value(firstColumn + 5).toByteArray();
}

model::ReadPage LoadPageRow(const QSqlDatabase& database, const QString& path, const PageTable& table, long long id,
                            RowImages images)
{
    // Constant text only: which columns, never values.
    const QString imageColumns =
        images == RowImages::Included ? QStringLiteral("page_image, name_image") : QStringLiteral("X'', X''");
    // Without images, two empty blobs take the place of the image columns, so the row still has
    // six columns and ScanColumnsFromRow reads both cases alike.
    QSqlQuery row = RunSql(database, path, Access::Read,
                           QStringLiteral("SELECT source_file, source_page, test_id, student_number, %2 FROM %1 "
                                          "WHERE id = ?")
                               .arg(Name(table.pages), imageColumns),
                           {id});
    if (!row.next())
        ThrowDamaged(path, QStringLiteral("Eine gespeicherte Seite (Nr. %1) fehlt.").arg(id));
    model::ReadPage page;
    ScanColumnsFromRow(row, 0, page);
    // The fixed order makes the box list independent of the order in which the rows were inserted,
    // so two pages can be compared box by box.
    QSqlQuery boxes = RunSql(database, path, Access::Read,
                             QStringLiteral("SELECT question, option, id_column, darkness, decision FROM %1 WHERE "
                                            "%2 = ? ORDER BY question, id_column, option")
                                 .arg(Name(table.boxes), Name(table.owner)),
                             {id});
    while (boxes.next())
        page.boxes.push_back(BoxFromRow(boxes, 0, path));
    return page;
}

// leadingColumns must name at least one column, as a comma follows it in the statement, and as
// many columns as leadingValues has entries.
long long InsertPageRow(const QSqlDatabase& database, const QString& path, const PageTable& table,
                        const char* leadingColumns, const QVariantList& leadingValues, const model::ReadPage& page)
{
    QVariantList values = leadingValues;
    values << TextValue(page.sourceFile) << page.sourcePage << TextValue(page.testId) << TextValue(page.studentNumber)
           << BlobValue(page.pageImagePng) << BlobValue(page.nameImagePng);
    // One question mark for each value: "copy, page" with its two values and the six scan columns
    // give eight.
    QString marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    const QSqlQuery insert =
        RunSql(database, path, Access::Write,
               QStringLiteral("INSERT INTO %1 (%2, source_file, source_page, test_id, student_number, page_image, "
                              "name_image) VALUES (%3)")
                   .arg(Name(table.pages), Name(leadingColumns), marks),
               values);
    // The page row has to go in first, because each box row carries its id.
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
