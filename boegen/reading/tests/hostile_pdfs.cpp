/*
 * Builds complete PDF files in memory for the tests, each function returning the bytes of one
 * file. Most of them collect object bodies in a list and hand it to PdfOf; an object's place in
 * that list is the number that references such as "5 0 R" use, so inserting or reordering an entry
 * means renumbering them. The catalog is always object 1 and the page tree object 2. Image data is
 * put together byte by byte by the helpers at the top, or encoded by TurboJPEG, and then wrapped
 * as a stream object. LyingPageCountPdf writes its file by hand, because its cross-reference table
 * has to be under its control.
 */
#include "hostile_pdfs.h"

#include "scanner_pdf.h"

#include <QList>

#include <turbojpeg.h>

#include <stdexcept>
#include <vector>

namespace boegen::reading::testing {

namespace {

// Wraps data as a PDF stream. The dictionary comes without its brackets and may be empty. /Length
// is taken from the data, so binary data with zero bytes passes whole; the line break before
// "endstream" is not counted.
QByteArray StreamObject(const QByteArray& dictionary, const QByteArray& data)
{
    return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Writes the low 32 bits of value, highest byte first, as JBIG2 and JPEG 2000 headers store sizes:
// 130000 (0x1FBD0) becomes 00 01 fb d0. Higher bits are dropped, so a side must stay below 2^32.
QByteArray BigEndian32(long long value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    return bytes;
}

// The inside of a page dictionary without its brackets, so that callers can append /Resources and
// /Contents. It names object 2 as parent, which fixes the place of the page tree in every list.
const QByteArray kA4Page = "/Type /Page /Parent 2 0 R /MediaBox [0 0 595 842]";

// A JBIG2 stream's page information (segment 0, type 48: width, height,
// resolutions, flags, striping; ITU T.88, 7.4.8) and an immediate generic
// region (type 38) covering it: its flags (template 0) and adaptive pixels,
// and no code.
QByteArray Jbig2PageOf(long long side)
{
    // Each segment header is number, type, references, page and data length, and the lengths must
    // match what follows: 19 = 4 × 4 + 1 + 2 for the page information, 26 = 4 × 4 + 1 + 1 + 8 for
    // the region. The literals are given their size because they contain zero bytes, at which a
    // plain conversion would stop.
    return BigEndian32(0) + QByteArray("\x30\x00\x01", 3) + BigEndian32(19) + BigEndian32(side) + BigEndian32(side)
        + BigEndian32(0) + BigEndian32(0) + QByteArray("\x00\x00\x00", 3) + BigEndian32(1)
        + QByteArray("\x26\x00\x01", 3) + BigEndian32(26) + BigEndian32(side) + BigEndian32(side) + BigEndian32(0)
        + BigEndian32(0) + QByteArray("\x00\x00", 2) + QByteArray("\x03\xff\xfd\xff\x02\xfe\xfe\xfe", 8);
}

// A JPEG 2000 code stream of side × side pixels (ITU T.800, A.5): SIZ with
// 8-bit components, COD without wavelet levels, one tile whose packets are
// all empty (a zero byte each), so that openjpeg decodes it to mid-grey.
QByteArray Jpeg2000CodeStream(long long side, int components)
{
    const auto big16 = [](int value) { return QByteArray(1, static_cast<char>(value >> 8)) + char(value & 0xff); };
    // The segment length counts itself but not the marker: 38 bytes plus 3 for each component, so
    // 41 for grey and 47 for colour. The tile gets the same side as the image, which makes it the
    // only tile.
    QByteArray siz = big16(38 + 3 * components) + big16(0) + BigEndian32(side) + BigEndian32(side) + BigEndian32(0)
        + BigEndian32(0) + BigEndian32(side) + BigEndian32(side) + BigEndian32(0) + BigEndian32(0) + big16(components);
    // For each component: 8 bits unsigned (stored as 7), and no subsampling in either direction.
    for (int component = 0; component < components; ++component)
        siz += QByteArray("\x07\x01\x01", 3);
    // Coding style: LRCP, one layer, no colour transform, no levels, 64 × 64 code blocks, 5-3 wavelet.
    const QByteArray cod = big16(12) + QByteArray("\x00\x00\x00\x01\x00\x00\x04\x04\x00\x01", 10);
    // No quantization and two guard bits. Without wavelet levels there is one subband, so one
    // exponent byte is enough.
    const QByteArray qcd = big16(4) + QByteArray("\x00\x40", 2);
    // A tile-part length of 0 means that the tile runs to the end marker, so it need not be worked
    // out.
    const QByteArray sot = big16(10) + big16(0) + BigEndian32(0) + QByteArray("\x00\x01", 2);
    // One layer and one resolution leave one packet per component, hence as many zero bytes as
    // components, for sides up to the default precinct of 32768.
    return QByteArray("\xff\x4f\xff\x51", 4) + siz + QByteArray("\xff\x52", 2) + cod + QByteArray("\xff\x5c", 2) + qcd
        + QByteArray("\xff\x90", 2) + sot + QByteArray("\xff\x93", 2) + QByteArray(components, '\0')
        + QByteArray("\xff\xd9", 2);
}

// pages A4 pages that each draw the image object (the last object).
QByteArray PagesDrawingOneImage(const QByteArray& image, int pages)
{
    QByteArray kids;
    for (int page = 0; page < pages; ++page)
        kids += QByteArray::number(3 + page) + " 0 R ";
    // Objects 3 to 2 + pages are the pages, followed by one content stream and the image that they
    // all share. With two pages: pages 3 and 4, content 5, image 6.
    const QByteArray content = QByteArray::number(3 + pages);
    const QByteArray imageNumber = QByteArray::number(4 + pages);
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                 "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>"};
    for (int page = 0; page < pages; ++page)
        objects.append("<< " + kA4Page + " /Resources << /XObject << /Im0 " + imageNumber + " 0 R >> >> /Contents "
                       + content + " 0 R >>");
    // An image fills the unit square, so this matrix stretches it over the whole A4 page.
    objects.append(StreamObject({}, "q 595 0 0 842 0 0 cm /Im0 Do Q"));
    objects.append(image);
    return PdfOf(objects);
}

} // namespace

// Forms follow from object 5 on, and each knows its successor as /F in its own resources. The page
// draws the first form once, so the last one is drawn 10^(levels - 1) times: 100 million times for
// nine levels. levels must be at least 1, as the page refers to object 5.
QByteArray NestedFormsPdf(int levels)
{
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< " + kA4Page + " /Resources << /XObject << /F 5 0 R >> >> /Contents 4 0 R >>",
        StreamObject({}, "/F Do"),
    };
    for (int level = 0; level < levels; ++level) {
        const bool last = level == levels - 1;
        QByteArray body;
        // q and Q undo the scaling after each copy, so the ten copies land on the same place
        // instead of shrinking one after another. The last form skips the loop and fills a unit
        // square, which ends the chain.
        for (int copy = 0; copy < 10 && !last; ++copy)
            body += "q 0.9 0 0 0.9 5 5 cm /F Do Q\n";
        if (last)
            body = "0 0 1 1 re f";
        // The form of this level is object 5 + level, so the next one is 6 + level. The last form
        // must not name a successor, since no such object is written.
        const QByteArray resources =
            last ? QByteArray() : "/Resources << /XObject << /F " + QByteArray::number(6 + level) + " 0 R >> >>";
        objects.append(StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 595 842] " + resources, body));
    }
    return PdfOf(objects);
}

// The two sides go to different places: declaredSide only into the image dictionary, dataSide only
// into the header of the data. With 100 and 130000 the dictionary looks harmless and only the data
// shows the size. The JPEG 2000 variant holds nothing but its size segment (0x29 = 41 bytes long)
// between start and end marker.
QByteArray ImageBombPdf(BombCoding coding, long long declaredSide, long long dataSide)
{
    QByteArray data;
    QByteArray filter;
    if (coding == BombCoding::Jbig2) {
        data = Jbig2PageOf(dataSide);
        filter = "/JBIG2Decode";
    } else {
        // A code stream's SOC and SIZ marker: one 8-bit component (ITU T.800, A.5.1).
        data = QByteArray("\xff\x4f\xff\x51\x00\x29\x00\x00", 8) + BigEndian32(dataSide) + BigEndian32(dataSide)
            + BigEndian32(0) + BigEndian32(0) + BigEndian32(dataSide) + BigEndian32(dataSide) + BigEndian32(0)
            + BigEndian32(0) + QByteArray("\x00\x01\x07\x01\x01", 5) + QByteArray("\xff\xd9", 2);
        filter = "/JPXDecode";
    }
    const QByteArray side = QByteArray::number(declaredSide);
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< " + kA4Page + " /Resources << /XObject << /Im0 5 0 R >> >> /Contents 4 0 R >>",
        StreamObject({}, "q 595 0 0 842 0 0 cm /Im0 Do Q"),
        StreamObject("/Type /XObject /Subtype /Image /Width " + side + " /Height " + side
                         + " /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter " + filter,
                     data),
    };
    return PdfOf(objects);
}

QByteArray Jbig2SymbolsPdf(long long symbols, bool inGlobals)
{
    // Symbol dictionary (type 0; 7.4.2): arithmetic coding, template 0 and its
    // four adaptive pixels, SDNUMEXSYMS, SDNUMNEWSYMS, then a little code.
    const QByteArray dictionary = QByteArray("\x00\x00\x03\xff\xfd\xff\x02\xfe\xfe\xfe", 10) + BigEndian32(symbols)
        + BigEndian32(symbols) + QByteArray(64, '\0');
    // Inside the image data the segment is number 2, because Jbig2PageOf uses 0 and 1, and belongs
    // to page 1. In the globals it belongs to page 0, which stands for all pages. The dictionary
    // takes 10 + 4 + 4 + 64 = 82 bytes however many symbols it declares.
    const QByteArray segment = BigEndian32(inGlobals ? 0 : 2) + QByteArray(1, '\0') + QByteArray(1, '\0')
        + QByteArray(1, inGlobals ? '\0' : '\x01') + BigEndian32(dictionary.size()) + dictionary;
    const QByteArray page = Jbig2PageOf(100);
    const QByteArray image = "/Type /XObject /Subtype /Image /Width 100 /Height 100 /ColorSpace /DeviceGray "
                             "/BitsPerComponent 1 /Filter /JBIG2Decode";
    // Object 6 is written in both cases, as an empty stream when the dictionary is in the image
    // data, so the list has the same length either way.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< " + kA4Page + " /Resources << /XObject << /Im0 5 0 R >> >> /Contents 4 0 R >>",
        StreamObject({}, "q 595 0 0 842 0 0 cm /Im0 Do Q"),
        inGlobals ? StreamObject(image + " /DecodeParms << /JBIG2Globals 6 0 R >>", page)
                  : StreamObject(image, segment + page),
        StreamObject({}, inGlobals ? segment : QByteArray()),
    };
    return PdfOf(objects);
}

QByteArray LyingPageCountPdf(long long claimedPages, bool tableLiesToo)
{
    const QByteArray claimed = QByteArray::number(claimedPages);
    QByteArray pdf = "%PDF-1.4\n";
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count " + claimed + " >>",
        "<< " + kA4Page + " >>",
    };
    // A table entry must be exactly 20 bytes: ten digits of offset and ten more characters. The
    // offset is read before the object is appended; the first object follows the 9-byte header
    // line and gets 0000000009.
    QByteArray entries;
    int number = 1;
    for (const QByteArray& object : objects) {
        entries += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(number++) + " 0 obj\n" + object + "\nendobj\n";
    }
    // Taken before the table is appended, as startxref must point to the word "xref".
    const qsizetype xref = pdf.size();
    // The table claims claimedPages entries and holds four.
    const QByteArray entryCount = tableLiesToo ? claimed : QByteArray("4");
    pdf += "xref\n0 " + entryCount + "\n0000000000 65535 f \n" + entries + "trailer\n<< /Size " + entryCount
        + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray LyingObjectCountPdf(long long claimedObjects, int pages)
{
    QByteArray kids;
    for (int page = 0; page < pages; ++page)
        kids += QByteArray::number(3 + page) + " 0 R ";
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                 "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>"};
    for (int page = 0; page < pages; ++page)
        objects.append("<< " + kA4Page + " /Contents " + QByteArray::number(3 + pages) + " 0 R >>");
    objects.append(StreamObject({}, "0 0 m 100 100 l S"));
    QByteArray pdf = PdfOf(objects);
    // The trailer's /Size as PdfOf wrote it, replaced by the claim.
    const QByteArray honest = "/Size " + QByteArray::number(objects.size() + 1) + " ";
    // Searched from the end, where the trailer is. The closing space keeps "/Size 1" from matching
    // the start of "/Size 12"; three pages give 6 objects and so "/Size 7 ".
    const qsizetype at = pdf.lastIndexOf(honest);
    if (at < 0)
        throw std::runtime_error("Kein /Size im Trailer");
    // The claim may be longer than the honest number; everything before it keeps its offset.
    return pdf.replace(at, honest.size(), "/Size " + QByteArray::number(claimedObjects) + " ");
}

QByteArray HiddenImagePdf(HiddenImage where, long long side)
{
    const QByteArray size = QByteArray::number(side);
    // The data of an inline image ends at the first "EI" after white space.
    QByteArray inlineImage;
    // Fills inlineImage for the four inline kinds. Type3Glyph leaves it empty and uses an image
    // object of its own further down.
    switch (where) {
    case HiddenImage::Inline:
    case HiddenImage::InlineInForm:
        inlineImage = "BI /W " + size + " /H " + size + " /BPC 8 /CS /G ID " + QByteArray(64, '\x80') + " EI";
        break;
    case HiddenImage::InlineJbig2:
        // The inline dictionary says 100 × 100; side is only in the data, as in the JPEG 2000 case
        // below.
        inlineImage = "BI /W 100 /H 100 /BPC 1 /CS /G /F /JBIG2Decode ID " + Jbig2PageOf(side) + " EI";
        break;
    case HiddenImage::InlineJpx:
        inlineImage = "BI /W 100 /H 100 /BPC 8 /CS /G /F /JPXDecode ID " + Jpeg2000CodeStream(side, 1) + " EI";
        break;
    case HiddenImage::Type3Glyph:
        break;
    }
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"};
    if (where == HiddenImage::InlineInForm) {
        objects.append("<< " + kA4Page + " /Resources << /XObject << /F 5 0 R >> >> /Contents 4 0 R >>");
        objects.append(StreamObject({}, "/F Do"));
        objects.append(StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 595 842]",
                                    "q 595 0 0 842 0 0 cm " + inlineImage + " Q"));
    } else if (where == HiddenImage::Type3Glyph) {
        // The image is reached only through page, font (5), glyph (6) and image (7): it is listed
        // in the font's resources, not in the page's.
        objects.append("<< " + kA4Page + " /Resources << /Font << /T 5 0 R >> >> /Contents 4 0 R >>");
        objects.append(StreamObject({}, "BT /T 100 Tf 100 400 Td (a) Tj ET"));
        // The matrix maps 1000 glyph units to 1, so at size 100 the glyph is 100 points wide. Code
        // 97 is the "a" that the page shows.
        objects.append("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
                       "/CharProcs << /a 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> /FirstChar 97 "
                       "/LastChar 97 /Widths [1000] /Resources << /XObject << /Im0 7 0 R >> >> >>");
        objects.append(StreamObject({}, "1000 0 d0 q 1000 0 0 1000 0 0 cm /Im0 Do Q"));
        objects.append(StreamObject("/Type /XObject /Subtype /Image /Width 100 /Height 100 /ColorSpace /DeviceGray "
                                    "/BitsPerComponent 1 /Filter /JBIG2Decode",
                                    Jbig2PageOf(side)));
    } else {
        objects.append("<< " + kA4Page + " /Contents 4 0 R >>");
        objects.append(StreamObject({}, "q 595 0 0 842 0 0 cm " + inlineImage + " Q"));
    }
    return PdfOf(objects);
}

QByteArray TilingPatternPdf(double step)
{
    // This format switches to exponents below 0.0001, which PDF numbers do not allow, so step / 2
    // must not be smaller than that.
    const QByteArray cell = QByteArray::number(step, 'g', 10);
    const QByteArray dot = QByteArray::number(step / 2, 'g', 10);
    // The number of cells grows with the inverse square of step: about 1250 for 20 points, 50
    // million for 0.1 and 5 billion for 0.01. The dot fills a quarter of its cell.
    return PdfOf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< " + kA4Page + " /Resources << /Pattern << /P 5 0 R >> >> /Contents 4 0 R >>",
        StreamObject({}, "/Pattern cs /P scn 0 0 595 842 re f"),
        StreamObject("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 " + cell + " " + cell
                         + "] /XStep " + cell + " /YStep " + cell + " /Resources << >>",
                     "0 0 " + dot + " " + dot + " re f"),
    });
}

// The work is characters × paths: 100000 glyphs of 50 squares make 5 million fills from one text
// operator. At size 1 each glyph advances one point, so a long text runs past the page edge.
QByteArray Type3TextPdf(int characters, int paths)
{
    QByteArray glyph = "1000 0 d0";
    // The remainder keeps each square inside the font's box of 1000 units: it starts at 899 at
    // most and ends at 999.
    for (int path = 0; path < paths; ++path)
        glyph += " " + QByteArray::number(path % 900) + " 0 100 100 re f";
    return PdfOf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< " + kA4Page + " /Resources << /Font << /T 5 0 R >> >> /Contents 4 0 R >>",
        StreamObject({}, "BT /T 1 Tf 10 400 Td (" + QByteArray(characters, 'a') + ") Tj ET"),
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << "
        "/a 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> /FirstChar 97 /LastChar 97 /Widths [1000] "
        ">>",
        StreamObject({}, glyph),
    });
}

QByteArray Jpeg2000Pdf(int side, int components, int pages)
{
    const QByteArray size = QByteArray::number(side);
    // Any count other than 1 is declared as RGB, so components should be 1 or 3 to agree with the
    // code stream.
    return PagesDrawingOneImage(StreamObject("/Type /XObject /Subtype /Image /Width " + size + " /Height " + size
                                                 + " /ColorSpace " + (components == 1 ? "/DeviceGray" : "/DeviceRGB")
                                                 + " /BitsPerComponent 8 /Filter /JPXDecode",
                                             Jpeg2000CodeStream(side, components)),
                                pages);
}

QByteArray ProgressiveJpegPdf(int side, int pages)
{
    // White RGB, three bytes a pixel. The factors are widened before multiplying, as the product
    // passes the range of int from a side of about 26800 on.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 3, 255);
    // Blackens the square from a quarter to half of each side: for 2000, rows 500 to 999 and 500
    // pixels (1500 bytes) in each.
    for (int y = side / 4; y < side / 2; ++y)
        std::fill_n(pixels.begin() + (static_cast<std::ptrdiff_t>(y) * side + side / 4) * 3, side / 4 * 3, 0);
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // With a null buffer TurboJPEG allocates the output itself, which is why tjFree releases it.
    // The pitch of 0 means rows without padding.
    const int failed =
        tjCompress2(encoder, pixels.data(), side, 0, side, TJPF_RGB, &jpeg, &size, TJSAMP_444, 90, TJFLAG_PROGRESSIVE);
    const QByteArray data(reinterpret_cast<const char*>(jpeg), static_cast<qsizetype>(size));
    tjFree(jpeg);
    tjDestroy(encoder);
    // Checked only after buffer and encoder are released, so the exception leaks neither; data is
    // already a copy of its own.
    if (failed != 0)
        throw std::runtime_error("JPEG lässt sich nicht schreiben");
    const QByteArray length = QByteArray::number(side);
    return PagesDrawingOneImage(StreamObject("/Type /XObject /Subtype /Image /Width " + length + " /Height " + length
                                                 + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode",
                                             data),
                                pages);
}

} // namespace boegen::reading::testing
