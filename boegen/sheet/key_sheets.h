#pragma once
// "Lösung je Exemplar/Gruppe": the key of every copy (or group) of a
// shuffled test as its sheet shows it, for checking a sheet by hand. The key
// of the test as written stands first. A4 pages with the sheets' head and
// fonts, on a painter in millimetres.

#include "sheet_output.h"

#include "model/exam_definition.h"
#include "model/sheet_kind.h"

#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace boegen::sheet {

// One key to print: what it is ("Exemplar 3", "Gruppe B (Exemplare 2, 4)",
// "Test wie geschrieben") and the entry of each place ("B", "AD", "–" for
// none given yet), from place 1.
struct PrintedKey {
    QString heading;
    QStringList entries;
};

// The test's own key, then one per version printed as kind: each numbered
// copy, or each group (numbered copies with groups: the group and its copies).
std::vector<PrintedKey> KeysToPrint(const model::ExamDefinition& definition, model::SheetKind kind);

// "Lösung je Exemplar", "Lösung je Gruppe" or "Lösung" for a test not shuffled.
QString KeySheetsTitle(const model::ExamDefinition& definition, model::SheetKind kind);

int TotalKeySheetPages(const model::ExamDefinition& definition, model::SheetKind kind);

SheetOutcome PaintKeySheets(QPainter& painter, QPagedPaintDevice& device, const model::ExamDefinition& definition,
                            const SheetProgress& progress = {},
                            model::SheetKind kind = model::SheetKind::NumberedCopies);

} // namespace boegen::sheet
