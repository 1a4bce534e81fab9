// Filled master sheets: each one a pupil of its own, its pages joined by
// the student number (printed on every page of a master since its second
// layout) or, where none is read, by the order of the scans.

#include "exam_file.h"

#include "exam_file_connection.h"
#include "extra_copy_numbers.h"
#include "page_conflict_rows.h"
#include "page_history_rows.h"
#include "sql_access.h"

#include "model/shuffling.h"

#include <map>
#include <set>

namespace boegen::store {

namespace {

struct ExtraPupil {
    std::set<int> pages;
    QString number; // a complete number read on one of its pages, or empty
};

bool CompleteNumber(const QString& number)
{
    return !number.isEmpty() && !number.contains(u'?');
}

// The pupils of the group's range: a page joins only a pupil of its own group.
std::map<int, ExtraPupil> ExtraPupilPages(const QSqlDatabase& database, const QString& path, int group)
{
    std::map<int, ExtraPupil> pupils;
    QSqlQuery rows = RunSql(database, path, Access::Read,
                            QStringLiteral("SELECT copy, page, student_number FROM scanned_pages WHERE copy BETWEEN ? "
                                           "AND ? ORDER BY copy, page"),
                            {model::FirstCopyOfGroup(group), model::LastCopyOfGroup(group)});
    while (rows.next()) {
        ExtraPupil& pupil = pupils[rows.value(0).toInt()];
        pupil.pages.insert(rows.value(1).toInt());
        if (CompleteNumber(rows.value(2).toString()))
            pupil.number = rows.value(2).toString();
    }
    return pupils;
}

// The copy of the same scan page stored before, or 0.
int CopyOfSameScan(const QSqlDatabase& database, const QString& path, const model::ReadPage& page)
{
    QSqlQuery row = RunSql(database, path, Access::Read,
                           QStringLiteral("SELECT copy FROM scanned_pages WHERE copy >= ? AND page = ? AND "
                                          "source_file = ? AND source_page = ?"),
                           {kFirstExtraCopy, page.page, TextValue(page.sourceFile), page.sourcePage});
    return row.next() ? row.value(0).toInt() : 0;
}

struct Join {
    int copy = 0; // 0: a new pupil
    QString note;
};

Join JoinOf(const model::ReadPage& page, int previousCopy, const std::map<int, ExtraPupil>& pupils)
{
    // The pupil the order of the scans suggests: the one of the page stored
    // just before, when it has the page before this one and not this one.
    const auto previous = pupils.find(previousCopy);
    const bool orderFits = page.page > 1 && previous != pupils.end() && !previous->second.pages.contains(page.page)
        && previous->second.pages.contains(page.page - 1);
    if (CompleteNumber(page.studentNumber)) {
        int takenBy = 0;
        for (const auto& [copy, pupil] : pupils) {
            if (pupil.number != page.studentNumber)
                continue;
            if (!pupil.pages.contains(page.page))
                return {copy, {}};
            if (takenBy == 0)
                takenBy = copy;
        }
        if (takenBy > 0)
            return {0,
                    QStringLiteral("Die Schülernummer %1 steht schon auf Seite %2 von Bogen %3; als eigene "
                                   "Person gezählt – bitte prüfen.")
                        .arg(page.studentNumber)
                        .arg(page.page)
                        .arg(takenBy)};
        // A number no pupil has yet: the pupil's first page to come, unless
        // the page before in the scans had no readable number (the same
        // pupil, one number misread or left blank).
        if (orderFits && previous->second.number.isEmpty())
            return {previousCopy, QStringLiteral("Seite %1 trägt die Schülernummer %2, Seite %3 davor keine lesbare; "
                                                 "nach der Reihenfolge der Scans zusammengelegt – bitte prüfen.")
                                      .arg(page.page)
                                      .arg(page.studentNumber)
                                      .arg(page.page - 1)};
        return {};
    }
    if (page.page == 1)
        return {};
    if (orderFits)
        return {previousCopy, QStringLiteral("Seite %1 ohne lesbare Schülernummer; nach der Reihenfolge der Scans zu "
                                             "Seite %2 davor gelegt – bitte prüfen.")
                                  .arg(page.page)
                                  .arg(page.page - 1)};
    return {0, QStringLiteral("Seite %1 ohne lesbare Schülernummer und ohne passende Seite %2 davor; als eigene "
                              "Person gezählt – bitte prüfen.")
                   .arg(page.page)
                   .arg(page.page - 1)};
}

} // namespace

ExamFile::MasterPageStoring ExamFile::StoreMasterPage(const model::ReadPage& page, int previousCopy)
{
    const QSqlDatabase database = connection_->Database();
    const QString& path = connection_->path;
    // The page and its pupil's row together: a pupil's page is never stored
    // without the row that makes it a pupil of the test.
    Transaction transaction(database, path);
    MasterPageStoring storing;
    if (const int same = CopyOfSameScan(database, path, page); same > 0) {
        storing.copy = same;
        storing.outcome = PageOutcome::Unchanged;
        return storing;
    }
    // The same sheet scanned again: a pupil with the same complete number
    // has this page with the same marks.
    const std::vector<int> sameMarks = ExtraPupilsWithSameMarks(database, path, page);
    if (CompleteNumber(page.studentNumber) && !sameMarks.empty()) {
        storing.copy = sameMarks.front();
        storing.outcome = PageOutcome::Unchanged;
        return storing;
    }
    const std::map<int, ExtraPupil> pupils = ExtraPupilPages(database, path, page.group);
    Join join = JoinOf(page, previousCopy, pupils);
    // Without a number two pupils may well have ticked alike: counted, but named.
    if (join.copy == 0 && !sameMarks.empty())
        join.note = (join.note
                     + QStringLiteral(" Die Seite hat dieselben Kreuze wie Bogen %1 und keine lesbare "
                                      "Schülernummer; als eigene Person gezählt – doppelt eingelesen? "
                                      "Dann einen der beiden Bögen entfernen.")
                           .arg(sameMarks.front()))
                        .trimmed();
    model::ReadPage pupilPage = page;
    pupilPage.copy = join.copy > 0
        ? join.copy
        : NextExtraCopy(database, path, page.group, QStringLiteral("Personen aus Kopiervorlagen"));
    // A second sheet with the same number and page is kept as a conflict there.
    const PageStoring stored = StoreReadPage(pupilPage, false);
    storing.outcome = stored.outcome;
    storing.sameMarksSecondScan = stored.sameMarksSecondScan;
    storing.copy = pupilPage.copy;
    storing.joinNote = join.note;
    if (storing.outcome == PageOutcome::Stored) {
        RunSql(database, path, Access::Write,
               QStringLiteral("INSERT INTO extra_pupils (copy, origin, join_note) VALUES (?, 'kopiervorlage', ?) "
                              "ON CONFLICT (copy) DO UPDATE SET join_note = trim(join_note || ' ' || excluded.join_note)"),
               {storing.copy, TextValue(join.note)});
    }
    transaction.Commit();
    return storing;
}

std::map<int, QString> ExamFile::ExtraPupils() const
{
    std::map<int, QString> pupils;
    QSqlQuery rows = RunSql(connection_->Database(), connection_->path, Access::Read,
                            QStringLiteral("SELECT copy, join_note FROM extra_pupils ORDER BY copy"));
    while (rows.next())
        pupils[rows.value(0).toInt()] = rows.value(1).toString();
    return pupils;
}

} // namespace boegen::store
