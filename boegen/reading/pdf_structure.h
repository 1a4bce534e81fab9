#pragma once
// A PDF's objects as qpdf reads them, parsed once per file and shared by
// the reading threads: the pages the file really holds (not what its page
// tree claims), and what each page draws, checked before poppler draws it.

#include "page_refusal.h"
#include "pdf_drawing_check.h"
#include "scanned_pdf_image.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

namespace boegen::reading {

class PdfStructure {
public:
    // Null, with the refusal, when the file cannot be parsed at all.
    static std::unique_ptr<PdfStructure> Open(const QString& path, Refusal& refusal);
    ~PdfStructure();
    PdfStructure(const PdfStructure&) = delete;
    PdfStructure& operator=(const PdfStructure&) = delete;

    // Pages that exist in the file, and the count its page tree states.
    int PageCount() const;
    long long DeclaredPageCount() const;

    // The program that wrote the file, as its /Info names it.
    QString Creator() const;

    // What poppler draws the pages from: empty for the file itself; a copy
    // written again, its pages in one tree and its objects numbered without
    // gaps, when the page tree's count lies (poppler would find no page) or
    // the cross-reference claims far more objects than the file holds
    // (poppler reserves memory for each in every document it opens).
    QByteArray DrawingCopy() const;

    // Whether page (from 1) may be drawn, and what decoding its images
    // takes (pdf_drawing_check.h): no image is decoded that would take
    // gigabytes, no pattern or Type 3 text drawn that poppler could not stop.
    // Thread-safe.
    PageDrawing CheckDrawing(int page, const std::atomic<bool>* cancelled = nullptr) const;

    // The image a scanner's page is made of, when the page draws exactly
    // one image over the whole page and nothing else that shows (only state
    // changes around it): JPEG, CCITT fax or Flate of 8-bit grey or RGB or
    // 1-bit grey, placed by a turn of a quarter, a mirror or none. Anything
    // else (text, paths, masks, several images, JBIG2, JPEG 2000, CMYK,
    // indexed colours) gives nullopt: the page is drawn. Thread-safe.
    std::optional<ScannedPdfImage> ScannedImage(int page) const;

private:
    struct Parsed;
    explicit PdfStructure(std::unique_ptr<Parsed> parsed);
    std::unique_ptr<Parsed> parsed_;
};

} // namespace boegen::reading
