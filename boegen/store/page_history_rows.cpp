/*
 * Records changes to read pages as steps that can be undone and redone. A step is a row in
 * page_history with numbered parts, and the history tables keep the state of each part that is not
 * live at the moment. Running a part exchanges that state with the live one, so doing, undoing and
 * redoing share the same code. StepRecorder prepares a part and runs it at once; ExchangeStep runs
 * all parts of a step again. Both need the caller's transaction, because a part consists of
 * several writes.
 */
#include "page_history_rows.h"

#include "exam_file_check.h"
#include "page_rows.h"
#include "sql_access.h"

#include <QDateTime>

#include <algorithm>

namespace boegen::store {

namespace {

// These words are stored in history_parts and ExchangePart chooses by them. Changing one makes
// steps recorded earlier end as damaged.
const char* const kPage = "seite";
const char* const kSecondScan = "zweiter_scan";
const char* const kPupil = "person";
const char* const kDecisions = "entscheidungen";

QString KindName(PageStepKind kind)
{
    switch (kind) {
    case PageStepKind::Replaced:
        return QStringLiteral("ersetzt");
    case PageStepKind::Removed:
        return QStringLiteral("entfernt");
    case PageStepKind::Dropped:
        return QStringLiteral("verworfen");
    case PageStepKind::Taken:
        return QStringLiteral("genommen");
    case PageStepKind::OwnPupil:
        return QStringLiteral("eigene_person");
    }
    return {};
}

QVariant OptionalId(const std::optional<long long>& id)
{
    return id ? QVariant(*id) : QVariant();
}

std::optional<long long> IdOf(QSqlQuery& row)
{
    if (!row.next() || row.value(0).isNull())
        return std::nullopt;
    return row.value(0).toLongLong();
}

// One thing a step changes; with the step id, position is its key in the history tables. fileRow
// is the live page or second scan the part expects, empty when it expects none or the kind does
// not use it.
struct Part {
    int position = 0;
    QString kind;
    int copy = 0;
    int page = 0;
    std::optional<long long> fileRow;
};

// Position order is the order in which the parts were carried out. All rows are read into the list
// before a part runs, since running one can update history_parts.
std::vector<Part> PartsOf(const QSqlDatabase& database, const QString& path, long long stepId)
{
    std::vector<Part> parts;
    QSqlQuery rows = RunSql(database, path, Access::Read,
                            QStringLiteral("SELECT position, part, copy, page, file_row FROM history_parts WHERE "
                                           "step_id = ? ORDER BY position"),
                            {stepId});
    while (rows.next()) {
        Part part{rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toInt(), rows.value(3).toInt(), {}};
        if (!rows.value(4).isNull())
            part.fileRow = rows.value(4).toLongLong();
        parts.push_back(part);
    }
    return parts;
}

QString StepDescription(const QSqlDatabase& database, const QString& path, long long stepId)
{
    QSqlQuery row = RunSql(database, path, Access::Read,
                           QStringLiteral("SELECT description FROM page_history WHERE id = ?"), {stepId});
    return row.next() ? row.value(0).toString() : QString();
}

// Earlier parts of the step may have run already, so the promise in the message holds only when
// the exception makes the caller's transaction roll back.
[[noreturn]] void ThrowChangedSince(const QSqlDatabase& database, const QString& path, long long stepId,
                                    const QString& what)
{
    throw InvalidInput(QStringLiteral("„%1“ lässt sich nicht mehr zurücknehmen oder wiederholen: %2 Die Testdatei "
                                      "ist unverändert.")
                           .arg(StepDescription(database, path, stepId), what));
}

std::optional<long long> HistoryPageId(const QSqlDatabase& database, const QString& path, long long stepId,
                                       int position)
{
    QSqlQuery row =
        RunSql(database, path, Access::Read,
               QStringLiteral("SELECT id FROM history_pages WHERE step_id = ? AND position = ?"), {stepId, position});
    return IdOf(row);
}

std::optional<long long> StoredPageId(const QSqlDatabase& database, const QString& path, int copy, int page)
{
    QSqlQuery row = RunSql(database, path, Access::Read,
                           QStringLiteral("SELECT id FROM scanned_pages WHERE copy = ? AND page = ?"), {copy, page});
    return IdOf(row);
}

void SetFileRow(const QSqlDatabase& database, const QString& path, long long stepId, int position,
                const std::optional<long long>& row)
{
    RunSql(database, path, Access::Write,
           QStringLiteral("UPDATE history_parts SET file_row = ? WHERE step_id = ? AND position = ?"),
           {OptionalId(row), stepId, position});
}

void KeepInHistory(const QSqlDatabase& database, const QString& path, long long stepId, int position,
                   const model::ReadPage& page)
{
    InsertPageRow(database, path, kHistoryPages, "step_id, position", {stepId, position}, page);
}

// Swaps the live page with the kept one; either may be missing. With both present, the kept page
// becomes live and the former one takes its place in the history. With none kept, the live page
// only moves out and file_row becomes NULL.
void ExchangePage(const QSqlDatabase& database, const QString& path, long long stepId, const Part& part)
{
    const std::optional<long long> fileId = StoredPageId(database, path, part.copy, part.page);
    // Comparing the optionals covers absence too: a page that turned up where the part left none
    // is also a change.
    if (fileId != part.fileRow)
        ThrowChangedSince(
            database, path, stepId,
            QStringLiteral("Bogen %1, Seite %2 ist seitdem neu eingelesen worden.").arg(part.copy).arg(part.page));
    const std::optional<long long> keptId = HistoryPageId(database, path, stepId, part.position);
    std::optional<model::ReadPage> inFile;
    std::optional<model::ReadPage> kept;
    // Both pages are loaded and deleted before either is inserted, so two pages never share one
    // copy and page, or one step and position. The lookups by these keys read a single row.
    if (fileId) {
        inFile = LoadPageRow(database, path, kStoredPages, *fileId);
        DeletePageRow(database, path, kStoredPages, *fileId);
    }
    if (keptId) {
        kept = LoadPageRow(database, path, kHistoryPages, *keptId);
        DeletePageRow(database, path, kHistoryPages, *keptId);
    }
    std::optional<long long> nowInFile;
    if (kept)
        nowInFile = InsertPageRow(database, path, kStoredPages, "copy, page", {part.copy, part.page}, *kept);
    if (inFile)
        KeepInHistory(database, path, stepId, part.position, *inFile);
    // The next exchange compares the live row with this id; left at the old one, it could refuse a
    // page that nobody changed.
    SetFileRow(database, path, stepId, part.position, nowInFile);
}

// Moves one scan instead of swapping two: with a fileRow it goes from page_conflicts to the
// history, without one it comes back. A page can have several second scans, so the row id finds
// the scan, not copy and page.
void ExchangeSecondScan(const QSqlDatabase& database, const QString& path, long long stepId, const Part& part)
{
    if (part.fileRow) {
        QSqlQuery row = RunSql(database, path, Access::Read,
                               QStringLiteral("SELECT id FROM page_conflicts WHERE id = ?"), {*part.fileRow});
        if (!row.next())
            ThrowChangedSince(database, path, stepId,
                              QStringLiteral("Der zweite Scan von Bogen %1, Seite %2 ist seitdem entschieden worden.")
                                  .arg(part.copy)
                                  .arg(part.page));
        const model::ReadPage scan = LoadPageRow(database, path, kSecondScans, *part.fileRow);
        DeletePageRow(database, path, kSecondScans, *part.fileRow);
        KeepInHistory(database, path, stepId, part.position, scan);
        SetFileRow(database, path, stepId, part.position, std::nullopt);
        return;
    }
    const std::optional<long long> keptId = HistoryPageId(database, path, stepId, part.position);
    if (!keptId)
        ThrowDamaged(path, QStringLiteral("Ein zweiter Scan fehlt im Verlauf der Seiten."));
    const model::ReadPage scan = LoadPageRow(database, path, kHistoryPages, *keptId);
    DeletePageRow(database, path, kHistoryPages, *keptId);
    // The insert may give another id than the scan had before, so the returned one is stored for
    // the next exchange.
    SetFileRow(database, path, stepId, part.position,
               InsertPageRow(database, path, kSecondScans, "copy, page", {part.copy, part.page}, scan));
}

// Clears the copy's rows in three tables first, so fields missing in rows end up missing in the
// file too. Empty PupilRows therefore remove the pupil's name, origin and link to a second scan.
void WritePupilRows(const QSqlDatabase& database, const QString& path, int copy, const PupilRows& rows)
{
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM student_names WHERE copy = ?"), {copy});
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM extra_pupils WHERE copy = ?"), {copy});
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM second_scan_pupils WHERE copy = ?"), {copy});
    if (rows.name)
        RunSql(database, path, Access::Write, QStringLiteral("INSERT INTO student_names (copy, name) VALUES (?, ?)"),
               {copy, TextValue(*rows.name)});
    if (rows.origin)
        RunSql(database, path, Access::Write,
               QStringLiteral("INSERT INTO extra_pupils (copy, origin, join_note) VALUES (?, ?, ?)"),
               {copy, TextValue(*rows.origin), TextValue(rows.joinNote)});
    if (rows.from)
        RunSql(database, path, Access::Write,
               QStringLiteral("INSERT INTO second_scan_pupils (copy, from_copy, from_page) VALUES (?, ?, ?)"),
               {copy, rows.from->first, rows.from->second});
}

// Each exchange overwrites the kept state that has just gone live. NULL marks a field whose table
// had no row; joinNote needs no such mark, as it is used only with an origin.
void KeepPupilRows(const QSqlDatabase& database, const QString& path, long long stepId, int position,
                   const PupilRows& rows)
{
    RunSql(database, path, Access::Write,
           QStringLiteral("INSERT OR REPLACE INTO history_pupils (step_id, position, name, origin, join_note, "
                          "from_copy, from_page) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {stepId, position, rows.name ? TextValue(*rows.name) : QVariant(),
            rows.origin ? TextValue(*rows.origin) : QVariant(), TextValue(rows.joinNote),
            rows.from ? QVariant(rows.from->first) : QVariant(), rows.from ? QVariant(rows.from->second) : QVariant()});
}

void ExchangePupil(const QSqlDatabase& database, const QString& path, long long stepId, const Part& part)
{
    QSqlQuery row = RunSql(database, path, Access::Read,
                           QStringLiteral("SELECT name, origin, join_note, from_copy, from_page FROM history_pupils "
                                          "WHERE step_id = ? AND position = ?"),
                           {stepId, part.position});
    // PutPupil writes this row even for a pupil without any data, so a missing one is damage and
    // does not mean empty.
    if (!row.next())
        ThrowDamaged(path, QStringLiteral("Die Angaben zu Bogen %1 fehlen im Verlauf der Seiten.").arg(part.copy));
    PupilRows kept;
    if (!row.value(0).isNull())
        kept.name = row.value(0).toString();
    if (!row.value(1).isNull())
        kept.origin = row.value(1).toString();
    kept.joinNote = row.value(2).toString();
    if (!row.value(3).isNull() && !row.value(4).isNull())
        kept.from = std::pair{row.value(3).toInt(), row.value(4).toInt()};
    // Read before WritePupilRows deletes these rows; the other way round the history would receive
    // the state just written and the former one would be lost.
    const PupilRows inFile = PupilRowsOf(database, path, part.copy);
    WritePupilRows(database, path, part.copy, kept);
    KeepPupilRows(database, path, stepId, part.position, inFile);
}

using DecisionRow = std::tuple<int, int, int, int, QString>; // page, question, option, number column, decision

std::vector<DecisionRow> DecisionRows(QSqlQuery& rows)
{
    std::vector<DecisionRow> decisions;
    while (rows.next())
        decisions.emplace_back(rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(),
                               rows.value(3).toInt(), rows.value(4).toString());
    return decisions;
}

// Exchanges all decisions of the copy as one set, across its pages; both sets are read before the
// deletes. An empty kept set is valid and leaves the copy without decisions.
void ExchangeDecisions(const QSqlDatabase& database, const QString& path, long long stepId, const Part& part)
{
    QSqlQuery fileRows = RunSql(database, path, Access::Read,
                                QStringLiteral("SELECT page, question, option, id_column, decision FROM "
                                               "teacher_decisions WHERE copy = ?"),
                                {part.copy});
    const std::vector<DecisionRow> inFile = DecisionRows(fileRows);
    QSqlQuery keptRows = RunSql(database, path, Access::Read,
                                QStringLiteral("SELECT page, question, option, id_column, decision FROM "
                                               "history_decisions WHERE step_id = ? AND position = ?"),
                                {stepId, part.position});
    const std::vector<DecisionRow> kept = DecisionRows(keptRows);
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM teacher_decisions WHERE copy = ?"), {part.copy});
    RunSql(database, path, Access::Write,
           QStringLiteral("DELETE FROM history_decisions WHERE step_id = ? AND position = ?"), {stepId, part.position});
    PreparedSql toFile(database, path, Access::Write,
                       QStringLiteral("INSERT INTO teacher_decisions (copy, page, question, option, id_column, "
                                      "decision) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const auto& [page, question, option, column, decision] : kept)
        toFile.Run({part.copy, page, question, option, column, decision});
    PreparedSql toHistory(database, path, Access::Write,
                          QStringLiteral("INSERT INTO history_decisions (step_id, position, page, question, option, "
                                         "id_column, decision) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const auto& [page, question, option, column, decision] : inFile)
        toHistory.Run({stepId, part.position, page, question, option, column, decision});
}

// Recording, undo and redo all run a part through here. An unknown word stops the step instead of
// leaving a part out.
void ExchangePart(const QSqlDatabase& database, const QString& path, long long stepId, const Part& part)
{
    if (part.kind == QLatin1String(kPage))
        ExchangePage(database, path, stepId, part);
    else if (part.kind == QLatin1String(kSecondScan))
        ExchangeSecondScan(database, path, stepId, part);
    else if (part.kind == QLatin1String(kPupil))
        ExchangePupil(database, path, stepId, part);
    else if (part.kind == QLatin1String(kDecisions))
        ExchangeDecisions(database, path, stepId, part);
    else
        ThrowDamaged(path, QStringLiteral("Der Verlauf der Seiten enthält den unbekannten Teil „%1“.").arg(part.kind));
}

// StepRecorder reads the part back after preparing it, so that it runs with the file_row stored by
// then, just as a later undo would read it.
Part LastPart(const QSqlDatabase& database, const QString& path, long long stepId)
{
    const std::vector<Part> parts = PartsOf(database, path, stepId);
    if (parts.empty())
        ThrowDamaged(path, QStringLiteral("Ein Schritt des Verlaufs der Seiten hat keine Teile."));
    return parts.back();
}

} // namespace

StepRecorder::StepRecorder(const QSqlDatabase& database, const QString& path, PageStepKind kind,
                           const QString& description)
    : database_(database), path_(path)
{
    Begin(kind, description);
}

// Adds further parts to an existing step, so that undo takes them back together. Only the newest
// step that is not undone can be continued; otherwise a new one begins, and only then are kind and
// description used.
StepRecorder::StepRecorder(const QSqlDatabase& database, const QString& path, long long continuing, PageStepKind kind,
                           const QString& description)
    : database_(database), path_(path)
{
    QSqlQuery newest = RunSql(database_, path_, Access::Read,
                              QStringLiteral("SELECT id, undone FROM page_history ORDER BY id DESC LIMIT 1"));
    if (continuing > 0 && newest.next() && newest.value(0).toLongLong() == continuing && newest.value(1).toInt() == 0) {
        id_ = continuing;
        QSqlQuery last = RunSql(database_, path_, Access::Read,
                                QStringLiteral("SELECT max(position) FROM history_parts WHERE step_id = ?"), {id_});
        // Numbering goes on after the highest position: with parts 1 to 3, the next becomes 4. A
        // step without parts gives NULL, read as 0.
        parts_ = last.next() ? last.value(0).toInt() : 0;
        return;
    }
    Begin(kind, description);
}

void StepRecorder::Begin(PageStepKind kind, const QString& description)
{
    // Like an undo stack: a new step ends what redo could bring back.
    RunSql(database_, path_, Access::Write, QStringLiteral("DELETE FROM page_history WHERE undone = 1"));
    const QSqlQuery insert =
        RunSql(database_, path_, Access::Write,
               QStringLiteral("INSERT INTO page_history (kind, description, made_at, undone) VALUES (?, ?, ?, 0)"),
               {KindName(kind), TextValue(description), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    id_ = insert.lastInsertId().toLongLong();
}

void StepRecorder::SetDescription(const QString& description)
{
    RunSql(database_, path_, Access::Write, QStringLiteral("UPDATE page_history SET description = ? WHERE id = ?"),
           {TextValue(description), id_});
}

// Positions start at 1. The returned position is the key under which the caller puts the new state
// before running the part.
int StepRecorder::AddPart(const char* part, int copy, int page)
{
    ++parts_;
    std::optional<long long> fileRow;
    // The live row at this moment is what ExchangePage expects to find, so its first run passes
    // the check. For the other kinds file_row starts as NULL.
    if (qstrcmp(part, kPage) == 0)
        fileRow = StoredPageId(database_, path_, copy, page);
    RunSql(database_, path_, Access::Write,
           QStringLiteral("INSERT INTO history_parts (step_id, position, part, copy, page, file_row) VALUES "
                          "(?, ?, ?, ?, ?, ?)"),
           {id_, parts_, QString::fromLatin1(part), copy, page, OptionalId(fileRow)});
    return parts_;
}

// The new page goes into the history first; the exchange then makes it live and leaves the former
// page, if any, at the same position. Without content the page is only taken out.
void StepRecorder::PutPage(int copy, int page, const std::optional<model::ReadPage>& content)
{
    const int position = AddPart(kPage, copy, page);
    if (content)
        KeepInHistory(database_, path_, id_, position, *content);
    ExchangePart(database_, path_, id_, LastPart(database_, path_, id_));
}

// The id has to be set before the run: with an empty fileRow, ExchangeSecondScan would look for
// the scan in the history and report damage.
void StepRecorder::DropSecondScan(long long conflictId, int copy, int page)
{
    const int position = AddPart(kSecondScan, copy, page);
    SetFileRow(database_, path_, id_, position, conflictId);
    ExchangePart(database_, path_, id_, LastPart(database_, path_, id_));
}

// Page is 0 because the rows belong to the copy and not to one page. rows is the complete new
// state: a field left empty is removed, not kept.
void StepRecorder::PutPupil(int copy, const PupilRows& rows)
{
    const int position = AddPart(kPupil, copy, 0);
    KeepPupilRows(database_, path_, id_, position, rows);
    ExchangePart(database_, path_, id_, LastPart(database_, path_, id_));
}

// The list replaces everything stored for the copy, so decisions that should stay must be in it;
// an empty list clears them.
void StepRecorder::PutDecisions(int copy, const std::vector<TeacherDecision>& decisions)
{
    const int position = AddPart(kDecisions, copy, 0);
    PreparedSql insert(database_, path_, Access::Write,
                       QStringLiteral("INSERT INTO history_decisions (step_id, position, page, question, option, "
                                      "id_column, decision) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const TeacherDecision& decision : decisions)
        insert.Run({id_, position, decision.page, decision.question, decision.option, decision.idColumn,
                    model::DecisionName(decision.decision)});
    ExchangePart(database_, path_, id_, LastPart(database_, path_, id_));
}

// Undo starts with the last part, because a later part may have kept the state an earlier one
// made. If part 1 renamed a pupil from A to B and part 2 from B to C, undo gives B and then A; in
// forward order it would end with B.
void ExchangeStep(const QSqlDatabase& database, const QString& path, long long stepId, StepDirection direction)
{
    std::vector<Part> parts = PartsOf(database, path, stepId);
    if (direction == StepDirection::Undo)
        std::reverse(parts.begin(), parts.end());
    for (const Part& part : parts)
        ExchangePart(database, path, stepId, part);
    // Begin deletes the steps marked 1, so this mark decides what a new step discards.
    RunSql(database, path, Access::Write, QStringLiteral("UPDATE page_history SET undone = ? WHERE id = ?"),
           {direction == StepDirection::Undo ? 1 : 0, stepId});
}

// A field stays empty when its table has no row for the copy, and WritePupilRows turns that back
// into no row. joinNote is filled only together with origin.
PupilRows PupilRowsOf(const QSqlDatabase& database, const QString& path, int copy)
{
    PupilRows rows;
    QSqlQuery name =
        RunSql(database, path, Access::Read, QStringLiteral("SELECT name FROM student_names WHERE copy = ?"), {copy});
    if (name.next())
        rows.name = name.value(0).toString();
    QSqlQuery extra = RunSql(database, path, Access::Read,
                             QStringLiteral("SELECT origin, join_note FROM extra_pupils WHERE copy = ?"), {copy});
    if (extra.next()) {
        rows.origin = extra.value(0).toString();
        rows.joinNote = extra.value(1).toString();
    }
    QSqlQuery from =
        RunSql(database, path, Access::Read,
               QStringLiteral("SELECT from_copy, from_page FROM second_scan_pupils WHERE copy = ?"), {copy});
    if (from.next())
        rows.from = std::pair{from.value(0).toInt(), from.value(1).toInt()};
    return rows;
}

} // namespace boegen::store
