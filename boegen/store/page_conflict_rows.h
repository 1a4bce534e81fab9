#pragma once
// Rows of the second scans kept beside a stored page (page_conflicts and
// conflict_boxes), inside the caller's transaction.

#include "exam_file.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace boegen::store {

// Every box decided alike and the same student number, however dark the
// pen or whichever scan it came from.
bool SameMarks(const model::ReadPage& a, const model::ReadPage& b);

// The pupils beyond the numbered copies whose stored page of page.page has
// the same marks as page, by copy.
std::vector<int> ExtraPupilsWithSameMarks(const QSqlDatabase& database, const QString& path,
                                          const model::ReadPage& page);

void InsertConflict(const QSqlDatabase& database, const QString& path, const model::ReadPage& page);
// The id of a second scan of page's copy and page with the same marks kept
// already, or 0.
long long KeptConflictWithSameMarks(const QSqlDatabase& database, const QString& path, const model::ReadPage& page);

// All of them (conflictId 0) or the one with that id, by copy, page and id.
std::vector<PageConflict> ReadConflicts(const QSqlDatabase& database, const QString& path,
                                        ExamFile::PageImages images, long long conflictId = 0);

} // namespace boegen::store
