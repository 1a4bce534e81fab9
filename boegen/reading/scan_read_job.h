#pragma once
// Reads scan files into a test file: every page in parallel, each page
// stored in its own transaction as soon as it is read, with progress and
// cancellation. Used by the window and by the command line.

#include "box_decider.h"

#include "store/exam_file.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace boegen::reading {

enum class PageOutcome {
    Stored,       // a new page of a copy
    Unchanged,    // this scan page was stored before; nothing changed
    Replaced,     // replaced another scan of that copy and page (replace asked)
    KeptExisting, // another scan of that copy and page is stored and stays
    Rejected,     // no readable page of this test; see reason
};

struct PageResult {
    QString sourceFile;
    int sourcePage = 0; // from 1; 0 when the whole file cannot be read
    PageOutcome outcome = PageOutcome::Rejected;
    int copy = 0; // copy and page found, from 1; 0 when rejected
    int page = 0;
    int doubtfulBoxes = 0;
    QString studentNumber; // as read, "?" for a doubtful column
    QString reason;        // German: why rejected or not stored
};

// One German line for a list: file, page and what happened, e.g.
// "„scan.pdf“, Seite 3: Die Seite gehört zu einem anderen Test (…)."
QString PageResultText(const PageResult& result);

struct ReadProgress {
    int done = 0;  // pages read or rejected
    int total = 0; // pages in all readable files
};

struct ScanReadSummary {
    std::vector<PageResult> pages; // in the order of the files given, then by page
    bool cancelled = false;        // pages not yet read when cancelled are not listed

    int Count(PageOutcome outcome) const;
};

struct ScanReadOptions {
    bool replace = false; // replace a stored page of a copy by another scan of it
    // PDF pages are rendered at this resolution: the boxes are measured at
    // 152 dpi anyway, and rendering costs as much as reading.
    int pdfDpi = 150;
    int threads = 0; // 0: one per core
    DecisionLimits limits;
};

class ScanReadJob {
public:
    // Opens the test file at the start of Run(), in the thread that runs it.
    ScanReadJob(const QString& examFilePath, const QStringList& scanFiles, const ScanReadOptions& options = {});
    // Uses an open test file; Run() must then be called in the thread that
    // opened it.
    ScanReadJob(store::ExamFile& examFile, const QStringList& scanFiles, const ScanReadOptions& options = {});

    // Called in the thread that runs the job after each page.
    void SetProgressCallback(std::function<void(const ReadProgress&)> callback);
    // From any thread: no new page is started; the pages being read are
    // still stored, and Run() returns soon.
    void Cancel();
    bool Cancelled() const;

    // Reads every page. Throws store::ExamFileError when the test file
    // cannot be opened; a page that cannot be stored is listed with the reason.
    ScanReadSummary Run();

private:
    ScanReadSummary RunWith(store::ExamFile& examFile);

    QString examFilePath_;
    store::ExamFile* examFile_ = nullptr;
    QStringList scanFiles_;
    ScanReadOptions options_;
    std::function<void(const ReadProgress&)> progress_;
    std::atomic<bool> cancelled_{false};
};

} // namespace boegen::reading
