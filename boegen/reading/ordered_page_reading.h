#pragma once
// Reads the pages of scan files in parallel and hands each reading over in
// the order the pages were given, so that of two scans of one copy and
// page the one given first is stored first, whichever finishes first.

#include "page_reader.h"
#include "scan_files.h"

#include "model/exam_definition.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace boegen::reading {

struct PageTask {
    int fileIndex = 0;
    int page = 1; // of the file, from 1
};

// The scan files in the order given and their pages to read; files that
// cannot be read at all have their error set and no pages.
struct ScanPlan {
    std::vector<ScanFile> files;
    std::vector<PageTask> tasks;
};

ScanPlan PlanScanPages(const QStringList& scanFiles);

// Reads the plan's pages on `threads` threads, a bounded number ahead and
// within the loading's memory budget, and calls store in the calling
// thread for each page in the plan's order. Once cancelled is set no page
// is started and pages being drawn stop; a page stopped so is not handed to
// store. Returns how many pages were handed to store.
std::size_t ReadPagesInOrder(const ScanPlan& plan, const model::ExamDefinition& definition, const ScanLoading& loading,
                             int threads, const std::atomic<bool>& cancelled,
                             const std::function<void(const PageTask& task, const PageReading& reading)>& store);

} // namespace boegen::reading
