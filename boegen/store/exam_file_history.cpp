// The page history of a test file: replaced, removed and decided pages
// kept so that each such step can be taken back, and the removal of a sheet.

#include "exam_file.h"

#include "exam_file_check.h"
#include "exam_file_connection.h"
#include "page_history_rows.h"
#include "sql_access.h"

#include <algorithm>
#include <functional>

namespace boegen::store {

namespace {

// Matches the stored text exactly and ends in ThrowDamaged for a word the table lacks, so no
// caller gets a guessed kind. "entfernt", for instance, becomes PageStepKind::Removed.
PageStepKind KindFromName(const QString& name, const QString& path)
{
    const std::pair<const char*, PageStepKind> kinds[] = {
        {"ersetzt", PageStepKind::Replaced},       {"entfernt", PageStepKind::Removed},
        {"verworfen", PageStepKind::Dropped},      {"genommen", PageStepKind::Taken},
        {"eigene_person", PageStepKind::OwnPupil},
    };
    for (const auto& [text, kind] : kinds)
        if (name == QLatin1String(text))
            return kind;
    ThrowDamaged(path, QStringLiteral("Der Verlauf der Seiten enthält die unbekannte Art „%1“.").arg(name));
}

// Ordering by id is part of the contract: the checks for undoing and redoing take the position in
// this list as the order in which the steps were made.
std::vector<PageStep> ReadHistory(const QSqlDatabase& database, const QString& path)
{
    std::vector<PageStep> steps;
    QSqlQuery rows = RunSql(database, path, Access::Read,
                            QStringLiteral("SELECT id, kind, description, undone FROM page_history ORDER BY id"));
    while (rows.next())
        steps.push_back({rows.value(0).toLongLong(), KindFromName(rows.value(1).toString(), path),
                         rows.value(2).toString(), rows.value(3).toInt() != 0});
    return steps;
}

// The result points into steps, so it holds only while that vector lives unchanged. The checks
// below compare this address with those of other elements, so pass on the same vector, not a copy.
const PageStep* StepWithId(const std::vector<PageStep>& steps, long long id)
{
    for (const PageStep& step : steps)
        if (step.id == id)
            return &step;
    return nullptr;
}

[[noreturn]] void ThrowNotInHistory()
{
    throw InvalidInput(QStringLiteral("Dieser Schritt ist nicht mehr im Verlauf der Seiten (vielleicht wurde der "
                                      "Verlauf geleert). Die Testdatei ist unverändert."));
}

} // namespace

std::vector<PageStep> ExamFile::PageHistory() const
{
    return ReadHistory(connection_->Database(), connection_->path);
}

namespace {

// Undoes or redoes the step in one transaction once allowed says it may.
void ExchangeAllowedStep(
    const QSqlDatabase& database, const QString& path, long long stepId, StepDirection direction,
    const std::function<void(const std::vector<PageStep>& steps, const PageStep& step)>& refuseUnlessAllowed)
{
    // The history is read inside the transaction that also makes the exchange, so the step is
    // judged by what the file holds now and not by a list a window read earlier.
    Transaction transaction(database, path);
    const std::vector<PageStep> steps = ReadHistory(database, path);
    const PageStep* step = StepWithId(steps, stepId);
    if (step == nullptr)
        ThrowNotInHistory();
    // A refusal is an InvalidInput thrown from here, which skips both the exchange and the commit.
    refuseUnlessAllowed(steps, *step);
    ExchangeStep(database, path, stepId, direction);
    transaction.Commit();
}

} // namespace

// Steps are taken back strictly from the newest to the oldest, because a later step may have
// changed the same pages. With steps 1 and 2 done and 3 undone, only 2 may be undone; asking for 1
// is refused with the description of 2.
void ExamFile::UndoPageStep(long long stepId)
{
    ExchangeAllowedStep(connection_->Database(), connection_->path, stepId, StepDirection::Undo,
                        [](const std::vector<PageStep>& steps, const PageStep& step) {
                            // Each step that still stands overwrites the one before, so the last
                            // one in id order remains; it stays null when all steps are undone.
                            const PageStep* newest = nullptr;
                            for (const PageStep& each : steps)
                                if (!each.undone)
                                    newest = &each;
                            // The addresses can be compared because step and newest both point
                            // into steps. When all steps are undone newest is null, hence the
                            // empty text in the message.
                            if (step.undone || newest != &step)
                                throw InvalidInput(
                                    QStringLiteral("„%1“ lässt sich jetzt nicht zurücknehmen: Danach wurde „%2“ "
                                                   "gemacht, vielleicht in einem anderen Fenster oder auf der "
                                                   "Kommandozeile. Die Testdatei ist unverändert.")
                                        .arg(step.description, newest != nullptr ? newest->description : QString()));
                        });
}

// The mirror of undoing: steps come back in the order they were made. With 1 done and 2 and 3
// undone, only 2 may be redone; 3 has to wait until 2 stands again.
void ExamFile::RedoPageStep(long long stepId)
{
    ExchangeAllowedStep(connection_->Database(), connection_->path, stepId, StepDirection::Redo,
                        [](const std::vector<PageStep>& steps, const PageStep& step) {
                            // The first undone entry in id order is the oldest one. If nothing is
                            // undone the search gives end(), which must be tested before it is
                            // dereferenced.
                            const auto oldestUndone = std::find_if(steps.begin(), steps.end(),
                                                                   [](const PageStep& each) { return each.undone; });
                            if (oldestUndone == steps.end() || &*oldestUndone != &step)
                                throw InvalidInput(QStringLiteral("„%1“ lässt sich jetzt nicht wiederholen. Die "
                                                                  "Testdatei ist unverändert.")
                                                       .arg(step.description));
                        });
}

// Pages, names and decisions now in force are not touched by this statement. Step ids a caller
// still holds are no longer found afterwards, and undoing or redoing them ends in
// ThrowNotInHistory.
void ExamFile::ClearPageHistory()
{
    Transaction transaction(connection_->Database(), connection_->path);
    // Parts, kept pages and their boxes go with their step.
    RunSql(connection_->Database(), connection_->path, Access::Write, QStringLiteral("DELETE FROM page_history"));
    transaction.Commit();
}

// Takes the stored pages of the copy, the second scans beside them, the pupil's rows and the
// teacher's decisions out as one step, and returns the id that UndoPageStep needs to bring them
// back together. A copy with neither a page nor a second scan is refused, so no empty step gets
// into the history.
long long ExamFile::RemoveSheet(int copy)
{
    const QSqlDatabase database = connection_->Database();
    const QString& path = connection_->path;
    Transaction transaction(database, path);
    // Pages and second scans are collected before anything is written, as the step below changes
    // the very tables these queries read.
    std::vector<int> pages;
    QSqlQuery pageRows = RunSql(database, path, Access::Read,
                                QStringLiteral("SELECT page FROM scanned_pages WHERE copy = ? ORDER BY page"), {copy});
    while (pageRows.next())
        pages.push_back(pageRows.value(0).toInt());
    std::vector<std::pair<long long, int>> secondScans;
    QSqlQuery scanRows =
        RunSql(database, path, Access::Read,
               QStringLiteral("SELECT id, page FROM page_conflicts WHERE copy = ? ORDER BY page, id"), {copy});
    while (scanRows.next())
        secondScans.emplace_back(scanRows.value(0).toLongLong(), scanRows.value(1).toInt());
    if (pages.empty() && secondScans.empty())
        throw InvalidInput(
            QStringLiteral("Von Bogen %1 ist nichts eingelesen; es gibt nichts zu entfernen.").arg(copy));

    // Read before the step is recorded: the name goes into the description, and PutPupil empties
    // these rows further down.
    const PupilRows pupil = PupilRowsOf(database, path, copy);
    QString description = QStringLiteral("Bogen %1 entfernt").arg(copy);
    if (pupil.name)
        description += QStringLiteral(" (%1)").arg(*pupil.name);
    StepRecorder step(database, path, PageStepKind::Removed, description);
    for (const int page : pages)
        step.PutPage(copy, page, std::nullopt);
    for (const auto& [id, page] : secondScans)
        step.DropSecondScan(id, copy, page);
    // Names and decisions are stored by copy number and not by page row. Left in place, they would
    // be applied to the next sheet read in under the same number.
    step.PutPupil(copy, {});
    step.PutDecisions(copy, {});
    transaction.Commit();
    return step.Id();
}

// Finds the copies that carry a number on at least one page. DISTINCT matters because the number
// can stand on several pages of a sheet: copy 7 with two such pages is listed once. More than one
// result means that several sheets carry the same number.
std::vector<int> ExamFile::CopiesWithStudentNumber(const QString& number) const
{
    std::vector<int> copies;
    // A number with an unreadable digit identifies nobody. Two sheets both read as "12?4" may
    // belong to different pupils, so no match is reported.
    if (number.isEmpty() || number.contains(u'?'))
        return copies;
    QSqlQuery rows = RunSql(connection_->Database(), connection_->path, Access::Read,
                            QStringLiteral("SELECT DISTINCT copy FROM scanned_pages WHERE student_number = ? "
                                           "ORDER BY copy"),
                            {TextValue(number)});
    while (rows.next())
        copies.push_back(rows.value(0).toInt());
    return copies;
}

} // namespace boegen::store
