#pragma once
// Writes made-up scans the way copiers and phones deliver them: one PDF
// with a picture per page, PNG or JPEG images, a multi-page TIFF.

#include "filled_page.h"
#include "scan_distortion.h"

#include "model/exam_definition.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace boegen::scanmaker {

// One page to scan: how it is filled in and what the scan does to it.
struct ScanOrder {
    FilledPage filled;
    Distortion distortion;
};

// The filled page rendered at dpi and distorted: a grey scan.
QImage MakeScan(const model::ExamDefinition& definition, const ScanOrder& order, double dpi, std::mt19937& random);

// A PDF with one page per image, each page as large as its image at dpi.
// Images are made one at a time by pageImage(index), so a long file needs
// little memory. Throws std::runtime_error when the file cannot be written.
void WriteImagePdf(const QString& path, int pageCount, double dpi, const std::function<QImage(int)>& pageImage);

// A scanned PDF of the given pages, made with a generator seeded by seed.
void WriteScanPdf(const QString& path, const model::ExamDefinition& definition, const std::vector<ScanOrder>& pages,
                  double dpi, std::uint32_t seed);

// An uncompressed grey multi-page TIFF (Qt writes single pages only).
void WriteMultiPageTiff(const QString& path, const std::vector<QImage>& pages);

// A multi-page 1-bit TIFF, CCITT group 4 compressed, as copiers write in
// text mode: every pixel darker than threshold is black.
void WriteBilevelTiff(const QString& path, const std::vector<QImage>& pages, int threshold = 140);

// An image file whose format follows the suffix (png, jpg).
void WriteImage(const QString& path, const QImage& image, int jpegQuality = 85);

} // namespace boegen::scanmaker
