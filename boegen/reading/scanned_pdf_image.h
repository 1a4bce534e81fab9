#pragma once
// The one image a scanner's or copier's PDF page is made of, taken out of
// the file instead of drawing the page, and decoded straight to what the
// reader reads: JPEG by libjpeg-turbo scaled while it is decoded to the
// smallest size that keeps the wanted resolution, CCITT fax (G4, G3) by
// libtiff, JBIG2 by jbig2dec, Flate by zlib; its /Decode, placement, turn
// and mirror and the page's /Rotate applied as poppler would draw them.

#include "page_refusal.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace boegen::reading {

struct ScannedPdfImage {
    enum class Coding {
        Dct,   // data is the JPEG
        Ccitt, // data is the fax code
        Jbig2, // data is the embedded JBIG2 stream, globals its /JBIG2Globals
        Flate, // data is zlib's stream of the samples
        Raw,   // data is the samples (no filter)
    };
    Coding coding = Coding::Raw;
    QByteArray data;
    int width = 0;
    int height = 0;
    int bitsPerComponent = 8; // 8, or 1 for grey
    int components = 1;       // 1 grey, 3 RGB (a JPEG's own header decides for Dct)
    bool inverted = false;    // /Decode [1 0]
    // CCITTFaxDecode's parameters.
    int k = 0;
    bool blackIs1 = false;
    bool byteAligned = false;
    QByteArray globals; // JBIG2's segments shared by the pages
    // How the image's columns and rows run on the page as shown (after its
    // /Rotate): transposed first, then mirrored along x and y.
    bool transposed = false;
    bool mirrorX = false;
    bool mirrorY = false;
    QSizeF pagePoints; // the page as shown, in points
};

// The image at no less than dpi where its own resolution allows (JPEG by
// its scaling, others reduced by averaging when finer), grey
// (Format_Grayscale8) or colour (Format_RGB32), turned as the page shows
// it; null with the refusal when its data is damaged.
QImage DecodeScannedImage(const ScannedPdfImage& image, double dpi, Refusal& refusal);

// The decoding's memory, in bytes, at that resolution.
qint64 ScannedImageDecodingBytes(const ScannedPdfImage& image, double dpi);

} // namespace boegen::reading
