#pragma once
// Every page of every copy of a sheet onto a paged device: a PDF writer or
// a printer.

#include "model/exam_definition.h"
#include "model/sheet_kind.h"

#include <QString>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace boegen::sheet {

// Called after each page with the pages done so far and the total; returns
// false to stop.
using SheetProgress = std::function<bool(int pagesDone, int pagesTotal)>;

enum class SheetOutcome {
    Finished,
    Cancelled,   // the progress callback asked to stop
    PageRefused, // the device could not start a new page
};

// One sheet to print: numbered copy `copy`, or the master
// (model::kMasterCopy) of group `group` (from 1; 0 in a test without groups).
struct SheetToPrint {
    int copy = 1;
    int group = 0;
    bool operator==(const SheetToPrint&) const = default;
};
// Copies 1 … N, or the master once, or once per group of a test in groups.
std::vector<SheetToPrint> SheetsToPrint(const model::ExamDefinition& definition, model::SheetKind kind);
// The order a sheet shows (nothing: the test as written).
const model::SheetOrder* OrderOfSheet(const model::ExamDefinition& definition, const SheetToPrint& sheet);

// Whether the sheets printed as kind show orders of their own (a shuffled
// test's copies, a master in groups): their question papers and answer
// sheets then belong together copy by copy.
bool ShowsOwnOrders(const model::ExamDefinition& definition, model::SheetKind kind);

// Why a master is shuffled only in groups, in German, without a full stop:
// it is copied for everyone.
QString MasterShuffledInGroupsText();
// What a shuffled test printed as a master without groups would not say:
// the master shows the test as written. Empty for every other test and kind.
QString UnshuffledMasterNote(const model::ExamDefinition& definition, model::SheetKind kind);

// Pages of all copies (copies × pages of one copy), or of the master (once per group).
int TotalSheetPages(const model::ExamDefinition& definition, model::SheetKind kind = model::SheetKind::NumberedCopies);

// Why the definition cannot be printed as a master, in German, or empty: a
// master of more than one page needs the student number grid, which joins
// the pages of one pupil.
QString MasterProblem(const model::ExamDefinition& definition);

// Copies 1…N (or the master's pages), each page on a new page of the device. The painter must be
// active on the device; its transform is set to millimetres from the
// device's top left corner, so a printer should be set to full page
// (QPrinter::setFullPage). The definition must pass model::CheckDefinition.
// printedNames[n - 1] stands on copy n (none on the master).
SheetOutcome PaintAllSheets(QPainter& painter, QPagedPaintDevice& device, const model::ExamDefinition& definition,
                            const SheetProgress& progress = {},
                            model::SheetKind kind = model::SheetKind::NumberedCopies,
                            const std::vector<QString>& printedNames = {});

} // namespace boegen::sheet
