#pragma once
// How large a scanned page may be. Every page is read at a bounded number
// of pixels, so a huge image or PDF page costs no more memory than a
// normal scan; what cannot be a sheet is refused before it is decoded.

#include "page_refusal.h"

#include <QSize>
#include <QSizeF>
#include <QString>

namespace boegen::reading {

// Pages are decoded or rendered with at most this many pixels: an A4 page
// at 400 dpi, far finer than the 6 px/mm the boxes are measured at.
inline constexpr qint64 kMaxReadPixels = 16'000'000;
// Image files up to this size are read (A4 at 600 dpi has 34.8 million
// pixels, phone photos up to 50 million); larger ones are refused.
inline constexpr qint64 kMaxImagePixels = 64'000'000;
// A PDF page larger than this on either side is no scanned sheet (A2 has 594 mm).
inline constexpr double kMaxPdfPageSideMm = 600.0;

// Why an image of this size cannot be a scanned page (too large, too
// small, or not shaped like a page); no refusal when it can.
Refusal ImageSizeProblem(const QSize& pixels);
// An image whose decoding would take more memory than the reading of a
// page may have (a JPEG 2000 or progressive JPEG is decoded whole).
Refusal DecodingTooLarge(qint64 bytes, qint64 allowed);

// The same for a PDF page of this size in points (1/72 inch).
Refusal PdfPageSizeProblem(const QSizeF& points);
// The resolution at which a PDF page of this size is rendered: the wanted
// one, lowered so that the page keeps within kMaxReadPixels.
double PdfRenderDpi(const QSizeF& points, double wantedDpi);
// The size an image of this size is decoded at: itself, or scaled down
// to kMaxReadPixels with its proportions.
QSize ReadSizeOf(const QSize& pixels);

} // namespace boegen::reading
