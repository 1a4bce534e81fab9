#pragma once
// What poppler would do with a PDF page, judged from the page's objects
// before any of it is drawn: every image it would decode (the size its
// dictionary, an inline image or a JBIG2 or JPEG 2000 header declares,
// and the memory decoding takes), through forms, patterns, soft masks and
// the glyphs of Type 3 fonts; and the work poppler cannot stop once it has
// begun, as it stops between operators: the cells of a tiling pattern and
// the glyphs of a Type 3 text, each drawn one after another inside one
// operator.

#include "page_refusal.h"

#include <QtGlobal>

#include <atomic>

class QPDFPageObjectHelper;

namespace boegen::reading {

struct PageDrawing {
    Refusal refusal; // none when poppler may draw the page
    // What decoding the page's images takes beside the page's bitmap:
    // poppler decodes JPEG 2000 images and progressive JPEGs whole.
    qint64 decodingBytes = 0;
};

// Once cancelled is set the check stops with a refusal of kind Cancelled.
PageDrawing CheckPageDrawing(QPDFPageObjectHelper& page, const std::atomic<bool>* cancelled);

} // namespace boegen::reading
