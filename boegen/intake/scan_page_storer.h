#pragma once
// Stores each page read into the test file and says what happened: a
// numbered copy's page under its copy, a filled master's page as a pupil
// of its own (joined with its other pages), a second scan with other marks
// kept beside the stored one.

#include "scan_read_job.h"

#include "reading/page_reader.h"

#include "store/exam_file.h"

#include <QString>

#include <map>
#include <set>
#include <utility>

namespace boegen::intake {

class ScanPageStorer {
public:
    ScanPageStorer(store::ExamFile& examFile, bool replace);

    // Pages of this file without a mark are refused as the printed sheets.
    void TreatAsPrintedSheets(const QString& sourceFile);

    PageResult Store(const QString& sourceFile, int sourcePage, const reading::PageReading& reading);

    // The step of the page history that keeps what this run replaced, or 0.
    long long ReplacementStep() const { return replacementStep_; }

private:
    void StoreNumbered(const model::ReadPage& read, PageResult& result);
    void StoreMaster(const model::ReadPage& read, PageResult& result);
    // „file“, page n of the scan that holds copy and page in the test file.
    QString StoredSource(int copy, int page) const;
    // „file“, page n of a second scan kept in the test file.
    QString SecondScanSource(long long conflictId) const;

    store::ExamFile& examFile_;
    bool replace_;
    int previousMasterCopy_ = 0;
    long long replacementStep_ = 0;
    std::set<QString> printedSheets_;
    // Where each copy and page stored in this run came from.
    std::map<std::pair<int, int>, QString> storedNow_;
};

} // namespace boegen::intake
