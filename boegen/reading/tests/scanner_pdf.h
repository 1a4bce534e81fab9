#pragma once
// PDFs as scanners and img2pdf write them: each page one image covering it,
// placed by a content stream of a single "cm … Do". Kinds of images and
// placements the reader meets, and pages that only look like that.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <vector>

namespace boegen::reading::testing {

enum class ScanCoding {
    Jpeg,     // DCTDecode, as grey or colour scanners write
    Flate,    // FlateDecode of the raw pixels (lossless scans)
    CcittG4,  // 1 bit, CCITTFaxDecode K -1 (copiers in text mode)
    Bilevel,  // 1 bit, FlateDecode
    Jbig2,    // 1 bit, JBIG2Decode: one generic region, MMR coded (as the G4 page), as compact scans write
    Jpeg2000, // JPXDecode, lossless (written by Pillow)
};

struct ScannerPdfPage {
    QImage image; // grey or colour; 1-bit codings threshold it at 140
    ScanCoding coding = ScanCoding::Jpeg;
    int jpegQuality = 85;
    double dpi = 200.0;          // the page is as large as the image at this resolution
    int rotate = 0;              // the page's /Rotate
    bool invertedDecode = false; // /Decode [1 0]: the image's samples stored inverted
    // Drawn after the image in the page's content (text over the image).
    QByteArray contentAfterImage;
    // Where the image is placed: its "cm" matrix in points; empty: over the whole page.
    QByteArray placement;
    // The page's size in points; empty: as large as the image at dpi.
    QSizeF pagePoints;
    // The image's data cut to this share (a damaged stream); 1: whole.
    double keptShare = 1.0;
    // The /Width and /Height written instead of the image's (a dictionary that disagrees with its data); empty: the
    // image's.
    QSize declaredPixels;
    // 40 bytes in the middle of the image's data garbled (a damaged stream of full length).
    bool garbled = false;
    // JBIG2: shared segments in /JBIG2Globals, cut to their share.
    bool jbig2Globals = false;
    double keptGlobalsShare = 1.0;
};

// The objects, numbered from 1 (the first the catalog), as one PDF with its
// cross-reference table; trailerExtra goes into the trailer.
QByteArray PdfOf(const QList<QByteArray>& objects, const QByteArray& trailerExtra = {});

// A scanner PDF of the pages. Throws std::runtime_error when it cannot be written.
void WriteScannerPdf(const QString& path, const std::vector<ScannerPdfPage>& pages);

} // namespace boegen::reading::testing
