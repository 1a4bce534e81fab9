#pragma once
// A scanned page's row and its boxes in any of the tables that hold one:
// the stored pages, the second scans beside them and the page history.
// Inside the caller's transaction.

#include "model/read_page.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace boegen::store {

// Names of a page table, its box table and the box table's column naming
// the page; constants of this program, never values.
struct PageTable {
    const char* pages;
    const char* boxes;
    const char* owner;
};

inline constexpr PageTable kStoredPages{"scanned_pages", "page_boxes", "page_id"};
inline constexpr PageTable kSecondScans{"page_conflicts", "conflict_boxes", "conflict_id"};
inline constexpr PageTable kHistoryPages{"history_pages", "history_boxes", "history_page_id"};

// A decision as the file names it; another name means a damaged file.
model::BoxDecision StoredDecision(const QVariant& name, const QString& path);
// The box in the columns question, option, id_column, darkness, decision
// from firstColumn on.
model::ReadBox BoxFromRow(const QSqlQuery& row, int firstColumn, const QString& path);
// The scan columns source_file, source_page, test_id, student_number,
// page_image, name_image from firstColumn on, into page.
void ScanColumnsFromRow(const QSqlQuery& row, int firstColumn, model::ReadPage& page);

// The scan columns and the boxes (as the reader decided) of row id; copy
// and page are left as they are in the result.
// Without images the PNGs stay empty, for comparing marks.
enum class RowImages { Included, Left };
model::ReadPage LoadPageRow(const QSqlDatabase& database, const QString& path, const PageTable& table, long long id,
                            RowImages images = RowImages::Included);

// Inserts page with the leading columns (constant names, e.g. "copy, page")
// and their values; returns the new row's id.
long long InsertPageRow(const QSqlDatabase& database, const QString& path, const PageTable& table,
                        const char* leadingColumns, const QVariantList& leadingValues, const model::ReadPage& page);

// The boxes go with it.
void DeletePageRow(const QSqlDatabase& database, const QString& path, const PageTable& table, long long id);

} // namespace boegen::store
