/*
 * Finds copy numbers for pupils beyond the numbered copies and reads which copy a second scan's
 * pupil came from. A number is one above the highest in use in its range, so gaps below stay
 * unused. Nothing is reserved here: the caller has to store the pupil before asking for the next
 * number.
 */
#include "extra_copy_numbers.h"

#include "exam_file.h"
#include "sql_access.h"

#include "model/shuffling.h"

namespace boegen::store {

int NextExtraCopy(const QSqlDatabase& database, const QString& path, int group, const QString& kind)
{
    const int first = model::FirstCopyOfGroup(group);
    const int last = model::LastCopyOfGroup(group);
    // A removed pupil's number stays his while the history can bring him back.
    QSqlQuery row = RunSql(database, path, Access::Read,
                           QStringLiteral("SELECT max(copy) FROM (SELECT copy FROM extra_pupils UNION ALL "
                                          "SELECT copy FROM scanned_pages UNION ALL SELECT copy FROM history_parts) "
                                          "WHERE copy BETWEEN ? AND ?"),
                           {first, last});
    // max() over no rows still returns one row, holding NULL; first - 1 then leads to the first
    // number of the range. In 1001 … 9999, none gives 1001, highest 1004 gives 1005, and 9999 is
    // refused.
    const int highest = row.next() && !row.value(0).isNull() ? row.value(0).toInt() : first - 1;
    if (highest >= last) {
        const QString where = group > 0 ? QStringLiteral(" in Gruppe %1").arg(model::GroupLetter(group)) : QString();
        throw InvalidInput(QStringLiteral("Es gibt schon %1 %2%3; mehr fasst eine Testdatei nicht.")
                               .arg(last - first + 1)
                               .arg(kind, where));
    }
    return highest + 1;
}

std::map<int, int> SecondScanOrigins(const QSqlDatabase& database, const QString& path)
{
    std::map<int, int> origins;
    QSqlQuery rows =
        RunSql(database, path, Access::Read, QStringLiteral("SELECT copy, from_copy FROM second_scan_pupils"));
    while (rows.next())
        origins[rows.value(0).toInt()] = rows.value(1).toInt();
    return origins;
}

} // namespace boegen::store
