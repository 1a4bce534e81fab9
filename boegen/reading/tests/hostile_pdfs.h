#pragma once
// Small PDFs made to hang, flood or mislead a reader, as an attacker or a
// broken writer makes them.

#include <QByteArray>

namespace boegen::reading::testing {

// One page whose form draws the next form ten times, levels deep: drawing
// it takes ten times as long with each level.
QByteArray NestedFormsPdf(int levels);

enum class BombCoding { Jbig2, Jpx };
// One page with an image whose dictionary declares declaredSide × declaredSide
// pixels and whose data (JBIG2 page information, JPEG 2000 SIZ marker)
// declares dataSide × dataSide: a few hundred bytes that would decode to
// gigabytes.
QByteArray ImageBombPdf(BombCoding coding, long long declaredSide, long long dataSide);

// One A4 page drawing a 100 × 100 JBIG2 image whose symbol dictionary, in
// its data or in its /JBIG2Globals, declares `symbols` new symbols and as
// many exported, in a hundred bytes: decoders allocate for each first.
QByteArray Jbig2SymbolsPdf(long long symbols, bool inGlobals);

// One real page whose page tree's /Count claims claimedPages, and with
// tableLiesToo its cross-reference table as many entries.
QByteArray LyingPageCountPdf(long long claimedPages, bool tableLiesToo = true);

// pages pages that each draw a line, whose trailer claims claimedObjects
// objects (the file holds a few).
QByteArray LyingObjectCountPdf(long long claimedObjects, int pages);

// Where a page hides an image whose data declares side × side pixels from
// a look at its resources: an inline image of the page's content (grey
// samples, JBIG2 or JPEG 2000 data), one inside a form, or an image drawn
// by the glyph of a Type 3 font.
enum class HiddenImage { Inline, InlineJbig2, InlineJpx, InlineInForm, Type3Glyph };
QByteArray HiddenImagePdf(HiddenImage where, long long side);

// One page filled with a tiling pattern whose square cells are step points
// wide, each drawing a dot.
QByteArray TilingPatternPdf(double step);

// One page with a text of `characters` glyphs of a Type 3 font whose glyph
// draws `paths` small squares.
QByteArray Type3TextPdf(int characters, int paths);

// pages pages that each draw the same JPEG 2000 image of side × side pixels
// and `components` components (1 grey, 3 colour), which openjpeg decodes
// (every code block empty: mid-grey), and poppler with it at 4 bytes a sample.
QByteArray Jpeg2000Pdf(int side, int components, int pages);

// pages pages that each draw the same progressive colour JPEG of side ×
// side pixels without subsampling (4:4:4), white but for a square.
QByteArray ProgressiveJpegPdf(int side, int pages);

} // namespace boegen::reading::testing
