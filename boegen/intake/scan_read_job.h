#pragma once
// Reads scan files into a test file: every page in parallel, each page
// stored in its own transaction as soon as it is read, with progress and
// cancellation. Used by the window and by the command line.

#include "reading/page_refusal.h"
#include "reading/scan_files.h"

#include "store/exam_file.h"
#include "store/page_outcome.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace boegen::intake {

struct PageResult {
    QString sourceFile;
    int sourcePage = 0; // from 1; 0 when the whole file cannot be read
    store::PageOutcome outcome = store::PageOutcome::Rejected;
    int copy = 0; // copy and page found, from 1; 0 when rejected
    int page = 0;
    int doubtfulBoxes = 0;
    // Of them, crosses too pale to count by themselves (light pencil; on a
    // grey scan also orange or light ink), and whether the scan was in colour.
    int paleCrosses = 0;
    bool colourScan = false;
    QString studentNumber; // as read, "?" for a doubtful column
    QString reason;        // German: why rejected or not stored
    // The kind of that reason when rejected.
    reading::RefusalKind refusal = reading::RefusalKind::None;
    bool master = false; // a page of a filled master; copy is the pupil's
    QString joinNote;    // German: why joining this master page to its pupil is doubtful
    // „file“, page n of the scan that stays stored for this copy and page
    // (Conflict, Unchanged) or that was replaced (Replaced); empty if unknown.
    QString keptSource;
    // Unchanged: the pupil (a second scan made one of its own) whose page
    // has these marks; 0 when it is copy itself.
    int sameMarksCopy = 0;
    // Unchanged: „file“, page n of the second scan kept beside the stored
    // page whose marks this scan has (not those of the stored page); empty
    // when it has the stored page's.
    QString sameMarksSecondScan;
    // Conflict although replacing was asked: the scan has no mark at all
    // and the stored page has marks.
    bool blankNotReplacing = false;
    // The page read has no box marked at all.
    bool noMark = false;
};

// One German line for a list: file, page and what happened, e.g.
// "„scan.pdf“, Seite 3: Die Seite gehört zu einem anderen Test (…)."
QString PageResultText(const PageResult& result);

// The refusal of this program's own PDFs picked as scans: the sheets' PDF
// in one sentence, naming each such file and how many of its pages were
// refused, and the results' PDFs in another; empty when there were none.
QString OwnPdfsText(const std::vector<PageResult>& pages);
// The pages stored without any box marked, named with howToRemove (the
// menu entry or the verb that removes a sheet); empty when there were none.
// A pupil may have left everything blank, but unfilled sheets in the stack
// of scans would count as pupils with no points.
QString StoredWithoutMarkText(const std::vector<PageResult>& pages, const QString& howToRemove);
// Whether the page or file was refused as one of those.
bool RefusedAsOwnPdf(const PageResult& page);

// With this many crosses too pale to count a page says so, and a grey
// scan's suggests scanning in colour.
inline constexpr int kManyPaleCrosses = 3;
// Whether the page is one of those.
bool HasManyPaleCrosses(const PageResult& result);
// One German sentence on the pages with many pale crosses: how many, and
// for grey scans to scan in colour, where orange and light ink are read
// as dark as a ballpoint; empty when there are none.
QString PaleCrossesText(const std::vector<PageResult>& pages);

struct ReadProgress {
    int done = 0;  // pages read or rejected
    int total = 0; // pages in all readable files
    // The page just stored or refused, or a file refused as a whole (only
    // during the call); null when nothing new is finished.
    const PageResult* finished = nullptr;
};

struct ScanReadSummary {
    // In the order of the files given, then by page: the order they are
    // stored in, so that of two scans of one copy and page the first given
    // is the stored one.
    std::vector<PageResult> pages;
    bool cancelled = false; // pages not yet read when cancelled are not listed
    // The step of the page history that keeps the readings this run
    // replaced; 0 when it replaced none.
    long long replacementStep = 0;

    int Count(store::PageOutcome outcome) const;
    // The kinds of refusal among the pages and files rejected, each with
    // how often, in the order they first came; e.g. "3 leer, 1 anderer Test".
    QString RefusalKindsText() const;
};

struct ScanReadOptions {
    bool replace = false; // replace a stored page of a copy by another scan of it
    // PDF pages are rendered at this resolution. The boxes are measured at
    // 152 dpi, but a page rendered at 150 and then straightened is resampled
    // twice, and a thin pencil cross gets as pale as a light one (3 % of
    // them went to review); at 200 dpi they are read like a ballpoint.
    int pdfDpi = 200;
    int threads = 0; // 0: one per core
    // A PDF page still being drawn after this long is refused as too complex.
    double drawSecondsLimit = reading::ScanLoading{}.drawSecondsLimit;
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
    // Calls the progress callback, if any, with the page just finished (or
    // a file refused as a whole), or null.
    void ReportProgress(ReadProgress& progress, const PageResult* finished) const;

    QString examFilePath_;
    store::ExamFile* examFile_ = nullptr;
    QStringList scanFiles_;
    ScanReadOptions options_;
    std::function<void(const ReadProgress&)> progress_;
    std::atomic<bool> cancelled_{false};
};

} // namespace boegen::intake
