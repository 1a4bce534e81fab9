#pragma once
// The files a teacher gives to the reader: PDFs (one page after another, as
// a copier writes them) and images (PNG, JPEG, multi-page TIFF).

#include "page_refusal.h"

#include <QImage>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

namespace boegen::reading {

enum class ScanFileKind { Pdf, Image };

// One input file with its number of pages, or why it cannot be read.
struct ScanFile {
    QString path;
    ScanFileKind kind = ScanFileKind::Image;
    int pageCount = 0;
    Refusal refusal; // none when the file is readable
};

ScanFile InspectScanFile(const QString& path);

// Loads single pages of inspected files; safe to use from several threads
// at once. Each thread renders PDF pages with a document of its own, so no
// more than one page per thread is held in memory.
class ScanPageLoader {
public:
    explicit ScanPageLoader(int pdfDpi);
    ~ScanPageLoader();
    ScanPageLoader(const ScanPageLoader&) = delete;
    ScanPageLoader& operator=(const ScanPageLoader&) = delete;

    // Page from 1, grey or (for a colour scan) RGB, with at most
    // kMaxReadPixels. A null image and the refusal when the page cannot be
    // loaded or cannot be a sheet (page_size_limits.h).
    QImage LoadPage(const ScanFile& file, int page, Refusal& refusal);

private:
    struct PdfDocuments;
    PdfDocuments& DocumentsOf(const QString& path);

    int pdfDpi_;
    std::mutex mutex_;
    std::map<QString, std::unique_ptr<PdfDocuments>> documents_;
};

} // namespace boegen::reading
