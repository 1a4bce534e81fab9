/*
 * Turns one page reading into a PageResult and stores the page in the test file. Store sorts out
 * refusals, copies what the reading found, then hands the page to StoreNumbered or StoreMaster,
 * which add copy, outcome and the sources of earlier scans. One storer serves a whole run and
 * takes its pages in scan order, because the copy of the last master page and the step of the
 * replacements are carried from one call to the next. Files of printed sheets must be announced
 * before their pages arrive.
 */
#include "scan_page_storer.h"

#include "printed_sheets.h"

#include <QFileInfo>

#include <algorithm>

namespace boegen::intake {

namespace {

QString ScanSourceText(const QString& file, int page)
{
    return QStringLiteral("„%1“, Seite %2").arg(QFileInfo(file).fileName()).arg(page);
}

} // namespace

ScanPageStorer::ScanPageStorer(store::ExamFile& examFile, bool replace) : examFile_(examFile), replace_(replace) {}

void ScanPageStorer::TreatAsPrintedSheets(const QString& sourceFile)
{
    printedSheets_.insert(sourceFile);
}

PageResult ScanPageStorer::Store(const QString& sourceFile, int sourcePage, const reading::PageReading& reading)
{
    // A new result has the outcome Rejected, so the early returns below need to set just the kind
    // and the reason.
    PageResult result;
    result.sourceFile = sourceFile;
    result.sourcePage = sourcePage;
    if (!reading.page) {
        result.refusal = reading.refusal.kind;
        result.reason = reading.refusal.reason;
        return result;
    }
    const model::ReadPage& read = *reading.page;
    // Both tests are needed: a sheet with a mark is stored even from the announced file, and a
    // blank page of another file is stored with noMark set.
    if (printedSheets_.contains(sourceFile) && IsPrintedSheet(read)) {
        result.refusal = reading::RefusalKind::PrintedSheets;
        result.reason = PrintedSheetReason();
        return result;
    }
    result.page = read.page;
    result.noMark = !model::HasAnyMark(read);
    result.master = read.master;
    result.studentNumber = read.studentNumber;
    result.doubtfulBoxes = static_cast<int>(std::count_if(read.boxes.begin(), read.boxes.end(), [](const model::ReadBox& box) {
        return box.decision == model::BoxDecision::Doubtful;
    }));
    result.paleCrosses = reading.paleCrosses;
    result.colourScan = reading.colourScan;
    // A file error costs this one page: it is listed as rejected with the message, and the caller
    // can go on with the next.
    try {
        if (read.master)
            StoreMaster(read, result);
        else
            StoreNumbered(read, result);
    } catch (const common::FileError& failure) {
        result.outcome = store::PageOutcome::Rejected;
        result.refusal = reading::RefusalKind::NotStored;
        result.reason = QStringLiteral("Nicht gespeichert: %1").arg(failure.Message());
    }
    // Conflict and Unchanged leave the map alone, since the page stored then still comes from the
    // earlier scan.
    if (result.outcome == store::PageOutcome::Stored || result.outcome == store::PageOutcome::Replaced)
        storedNow_[{result.copy, result.page}] = ScanSourceText(sourceFile, sourcePage);
    return result;
}

void ScanPageStorer::StoreNumbered(const model::ReadPage& read, PageResult& result)
{
    result.copy = read.copy;
    // The earlier scan's source, before a replacement hides it.
    if (replace_)
        result.keptSource = StoredSource(read.copy, read.page);
    // The step is 0 until something is replaced; handing the known step back in gathers the later
    // replacements of the run under it.
    const store::PageStoring storing = examFile_.StoreReadPage(read, replace_, replacementStep_);
    result.outcome = storing.outcome;
    result.sameMarksCopy = storing.sameMarksCopy;
    result.blankNotReplacing = storing.blankNotReplacing;
    if (storing.step > 0)
        replacementStep_ = storing.step;
    // Here the stored page has stayed as it was, so looking up its source after the call still
    // finds the earlier scan.
    if (result.outcome == store::PageOutcome::Conflict || result.outcome == store::PageOutcome::Unchanged)
        result.keptSource = StoredSource(read.copy, read.page);
    if (storing.sameMarksSecondScan > 0)
        result.sameMarksSecondScan = SecondScanSource(storing.sameMarksSecondScan);
}

void ScanPageStorer::StoreMaster(const model::ReadPage& read, PageResult& result)
{
    // The copy of the master page before this one goes in, 0 for the first, as the hint for
    // joining pages of one pupil.
    const store::ExamFile::MasterPageStoring storing = examFile_.StoreMasterPage(read, previousMasterCopy_);
    result.copy = storing.copy;
    result.outcome = storing.outcome;
    result.joinNote = storing.joinNote;
    if (result.outcome == store::PageOutcome::Conflict || storing.sameMarksSecondScan > 0)
        result.keptSource = StoredSource(storing.copy, read.page);
    if (storing.sameMarksSecondScan > 0)
        result.sameMarksSecondScan = SecondScanSource(storing.sameMarksSecondScan);
    // Not reached when storing throws, so the next master page is then still joined by the last
    // one that went through.
    previousMasterCopy_ = storing.copy;
}

QString ScanPageStorer::StoredSource(int copy, int page) const
{
    const auto now = storedNow_.find({copy, page});
    // Pages stored in this run are answered from memory; the test file is asked just for those
    // from before.
    if (now != storedNow_.end())
        return now->second;
    const std::optional<store::StoredPage> stored = examFile_.PageOf(copy, page);
    return stored ? ScanSourceText(stored->page.sourceFile, stored->page.sourcePage) : QString();
}

QString ScanPageStorer::SecondScanSource(long long conflictId) const
{
    for (const store::PageConflict& kept : examFile_.Conflicts(store::ExamFile::PageImages::Left)) {
        if (kept.id == conflictId)
            return ScanSourceText(kept.second.sourceFile, kept.second.sourcePage);
    }
    // With an empty source PageResultText leaves out the sentence about the second scan and uses
    // the plain one for equal marks.
    return {};
}

} // namespace boegen::intake
