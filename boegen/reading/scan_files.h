#pragma once
// The files a teacher gives to the reader: PDFs (one page after another, as
// a copier writes them) and images (PNG, JPEG, multi-page TIFF).

#include "memory_budget.h"
#include "page_refusal.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace boegen::reading {

class PdfStructure;

enum class ScanFileKind { Pdf, Image };

// One input file with its number of pages, or why it cannot be read.
struct ScanFile {
    QString path;
    ScanFileKind kind = ScanFileKind::Image;
    int pageCount = 0;
    Refusal refusal; // none when the file is readable
    // A damage named once for the file whose pages are still read (a PDF
    // that claims more pages than it holds).
    Refusal damage;
    // A PDF's objects, parsed once and shared by the threads.
    std::shared_ptr<const PdfStructure> pdf;
};

ScanFile InspectScanFile(const QString& path);

// How pages are loaded.
struct ScanLoading {
    int pdfDpi = 200;
    // A PDF page still being drawn after this long is refused as drawn with
    // more work than any scan needs (a scanner's page takes a fraction of a
    // second).
    double drawSecondsLimit = 20.0;
    // What the pages decoded, drawn and read at once may take together.
    qint64 memoryBudgetBytes = 256LL * 1024 * 1024;
    // Once set, a page being drawn stops within a fraction of a second.
    const std::atomic<bool>* cancelled = nullptr;
    // A scanner's PDF page (one image over the page) is read by taking its
    // image out of the file; with this set every page is drawn by poppler
    // (to compare the two).
    bool renderEveryPdfPage = false;
};

// Loads single pages of inspected files; safe to use from several threads
// at once. Each thread renders PDF pages with a document of its own, so no
// more than one page per thread is held in memory.
class ScanPageLoader {
public:
    explicit ScanPageLoader(const ScanLoading& loading);
    explicit ScanPageLoader(int pdfDpi);
    ~ScanPageLoader();
    ScanPageLoader(const ScanPageLoader&) = delete;
    ScanPageLoader& operator=(const ScanPageLoader&) = delete;

    // Page from 1, grey or (for a colour scan) RGB, with at most
    // kMaxReadPixels. A null image and the refusal when the page cannot be
    // loaded or cannot be a sheet (page_size_limits.h). The page's share of
    // the memory budget goes to keep, when given, to be held while the page
    // is read; else it is given back on return.
    QImage LoadPage(const ScanFile& file, int page, Refusal& refusal, MemoryLease* keep = nullptr);

private:
    struct PdfDocuments;
    PdfDocuments& DocumentsOf(const QString& path);
    QImage LoadPdfPage(const ScanFile& file, int page, Refusal& refusal, MemoryLease& lease);
    // decodingBytes: what decoding the page's images takes beside drawing it.
    QImage DrawPdfPage(const ScanFile& file, int page, qint64 decodingBytes, Refusal& refusal, MemoryLease& lease);
    // Whether decoding that takes this much fits the budget at all; else the refusal.
    bool Affordable(qint64 decodingBytes, Refusal& refusal) const;
    QImage LoadImagePage(const ScanFile& file, int page, Refusal& refusal, MemoryLease& lease);

    ScanLoading loading_;
    MemoryBudget budget_;
    std::mutex mutex_;
    std::map<QString, std::unique_ptr<PdfDocuments>> documents_;
};

} // namespace boegen::reading
