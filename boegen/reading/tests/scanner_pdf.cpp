/*
 * Builds PDFs byte by byte in which each page is a single image, in a chosen coding and, on
 * request, damaged. WriteScannerPdf brings an image to grey or RGB, has one of the coders turn it
 * into stream data, spoils that data if asked, and wraps it in a page, a content and an image
 * object. PdfOf then numbers the objects by list position and adds the cross-reference table. The
 * numbers are written into references before the objects exist, so the order of appending must not
 * change. Coders that fail throw std::runtime_error.
 */
#include "scanner_pdf.h"

#include "testing/test_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <tiffio.h>

#include <stdexcept>

namespace boegen::reading::testing {

namespace {

// /DCTDecode takes a complete JPEG file as its stream, so the encoder's output is used unchanged.
QByteArray Jpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", quality))
        throw std::runtime_error("JPEG lässt sich nicht schreiben");
    return bytes;
}

// zlib's stream without Qt's four-byte length in front.
QByteArray Flate(const QByteArray& raw)
{
    return qCompress(raw, 6).mid(4);
}

// Leaves just two formats, which RawRows and the choice of /ColorSpace rely on. The pixels decide,
// not the format: an RGB image holding only greys becomes one channel.
QImage GreyOrColour(const QImage& image)
{
    return image.isGrayscale() ? image.convertToFormat(QImage::Format_Grayscale8)
                               : image.convertToFormat(QImage::Format_RGB888);
}

// QImage pads rows to four bytes but a PDF image has none of that, so only the used bytes are
// copied: an RGB row 827 pixels wide gives 2481 bytes of the 2484 stored.
QByteArray RawRows(const QImage& image)
{
    const int bytesPerRow = image.format() == QImage::Format_Grayscale8 ? image.width() : 3 * image.width();
    QByteArray raw;
    raw.reserve(static_cast<qsizetype>(bytesPerRow) * image.height());
    for (int y = 0; y < image.height(); ++y)
        raw.append(reinterpret_cast<const char*>(image.constScanLine(y)), bytesPerRow);
    return raw;
}

// 1 bit a pixel, rows padded to bytes, 1 = white (DeviceGray); inverted
// when the image says /Decode [1 0].
QByteArray BitRows(const QImage& grey, bool inverted)
{
    // Rounded up to whole bytes: 827 pixels take (827 + 7) / 8 = 104 bytes, whose last 5 bits are
    // padding and stay 0.
    const int bytesPerRow = (grey.width() + 7) / 8;
    QByteArray raw(static_cast<qsizetype>(bytesPerRow) * grey.height(), '\0');
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        char* out = raw.data() + static_cast<qsizetype>(y) * bytesPerRow;
        for (int x = 0; x < grey.width(); ++x) {
            const bool white = row[x] >= 140;
            // The comparison acts as an exclusive or: white sets the bit normally, black sets it
            // when inverted. The leftmost pixel is the highest bit, so x = 10 sets 0x20 in byte 1.
            if (white != inverted)
                out[x / 8] = static_cast<char>(out[x / 8] | (0x80 >> (x % 8)));
        }
    }
    return raw;
}

// CCITT group 4 data of the image, made by libtiff as the single strip of a
// temporary TIFF: 1 for black, or for white when inverted.
QByteArray CcittG4(const QImage& grey, bool inverted = false)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/boegen-g4-XXXXXX.tif"));
    if (!file.open())
        throw std::runtime_error("TIFF lässt sich nicht anlegen");
    const QString path = file.fileName();
    // Only the unique name is needed; libtiff opens the path itself. The file is removed when the
    // QTemporaryFile goes out of scope.
    file.close();
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tiff)
        throw std::runtime_error("TIFF lässt sich nicht schreiben");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, grey.width());
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, grey.height());
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    // With MINISWHITE a 0 bit is white, so the 1 bits set below are black, as fax coding expects.
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    // A strip as tall as the image keeps all rows in strip 0. With more strips, the raw read below
    // would return only the top part.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, grey.height());
    std::vector<unsigned char> row(static_cast<std::size_t>((grey.width() + 7) / 8));
    for (int y = 0; y < grey.height(); ++y) {
        std::fill(row.begin(), row.end(), 0);
        const uchar* pixels = grey.constScanLine(y);
        // Same threshold as in BitRows, with the opposite sense: here dark pixels set the bit
        // unless inverted.
        for (int x = 0; x < grey.width(); ++x)
            if ((pixels[x] < 140) != inverted)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0);
    }
    // Closing writes out the strip and the directory; only then can the file be opened for
    // reading.
    TIFFClose(tiff);
    tiff = TIFFOpen(path.toLocal8Bit().constData(), "r");
    QByteArray data;
    if (tiff) {
        // The raw calls return the strip still compressed, which is the bare group 4 data without
        // the TIFF around it.
        const tmsize_t size = TIFFRawStripSize(tiff, 0);
        data.resize(size);
        TIFFReadRawStrip(tiff, 0, data.data(), size);
        TIFFClose(tiff);
    }
    if (data.isEmpty())
        throw std::runtime_error("G4-Daten fehlen");
    return data;
}

// Highest byte first: 827 is 0x33b and becomes 00 00 03 3b.
QByteArray BigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    return bytes;
}

// The header is 11 bytes long. The length is taken from data, so a segment's content must be
// complete before it is passed in.
QByteArray Jbig2Segment(quint32 number, char type, char page, const QByteArray& data)
{
    // Segment header (ITU T.88, 7.2): number, type, no segments referred to, page, data length.
    return BigEndian32(number) + QByteArray(1, type) + QByteArray(1, '\0') + QByteArray(1, page)
        + BigEndian32(static_cast<quint32>(data.size())) + data;
}

// An embedded JBIG2 stream of one page (ITU T.88, 7.4): the page
// information and one immediate lossless generic region over it coded as
// MMR, which is CCITT group 4 with 1 for black; inverted for /Decode [1 0].
// A PDF's stream has no end-of-page segment.
QByteArray Jbig2(const QImage& grey, double dpi, bool inverted)
{
    const quint32 width = static_cast<quint32>(grey.width());
    const quint32 height = static_cast<quint32>(grey.height());
    // Dots per inch to pixels per metre, rounded: 100 / 0.0254 + 0.5 gives 3937.
    const quint32 resolution = static_cast<quint32>(dpi / 0.0254 + 0.5);
    // Width, height, resolution x and y, flags (white background, OR), no striping.
    const QByteArray information = BigEndian32(width) + BigEndian32(height) + BigEndian32(resolution)
        + BigEndian32(resolution) + QByteArray("\x00\x00\x00", 3);
    // Region: width, height, x, y, combination OR; then the generic region's flags: MMR.
    const QByteArray region = BigEndian32(width) + BigEndian32(height) + BigEndian32(0) + BigEndian32(0)
        + QByteArray("\x00\x01", 2) + CcittG4(grey, inverted);
    // Type 48 is the page information and must precede the region, type 39, that draws on the
    // page. Both belong to page 1; segment number 0 is left for the globals.
    return Jbig2Segment(1, 48, 1, information) + Jbig2Segment(2, 39, 1, region);
}

// Globals for a JBIG2 page: a comment extension (7.4.15), as encoders put
// their name there; it belongs to no page.
QByteArray Jbig2Globals()
{
    // Page 0 means no particular page. The text is a name and a value, each ended by a zero, and
    // one more zero closes the list; the explicit length 16 keeps those zeros.
    return Jbig2Segment(0, 62, 0, BigEndian32(0x20000000) + QByteArray("Scanner\0Boegen\0\0", 16));
}

// A lossless JPEG 2000 file of the image, written by Pillow (with openjpeg).
QByteArray Jpeg2000(const QImage& image)
{
    // Holds both files and deletes them on return, after readAll has taken the bytes.
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("seite.png"));
    const QString jp2 = folder.filePath(QStringLiteral("seite.jp2"));
    if (!image.save(png))
        throw std::runtime_error("PNG lässt sich nicht schreiben");
    QProcess python;
    python.start(QStringLiteral(SUITE_PYTHON3),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2])"), png,
                  jp2});
    // Also false when Python cannot be started or takes longer than two minutes.
    if (!python.waitForFinished(120000) || python.exitCode() != 0)
        throw std::runtime_error("JPEG 2000 lässt sich nicht schreiben: "
                                 + python.readAllStandardError().toStdString());
    QFile file(jp2);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("JPEG 2000 fehlt");
    return file.readAll();
}

// Fixed notation, since PDF numbers may not have an exponent: 595.44 becomes "595.440".
QByteArray Num(double value)
{
    return QByteArray::number(value, 'f', 3);
}

} // namespace

// Entry i becomes object i + 1, and the first must be the catalog because /Root points to object
// 1. trailerExtra goes into the trailer dictionary as it is, so it needs its own leading space.
QByteArray PdfOf(const QList<QByteArray>& objects, const QByteArray& trailerExtra)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at the object's number; the first is
        // 9, the length of the header line.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count is one higher than the objects because entry 0 heads the free list. Every entry
    // must be exactly 20 bytes, hence the space before the line break and the padding to ten
    // digits.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R" + trailerExtra
        + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

void WriteScannerPdf(const QString& path, const std::vector<ScannerPdfPage>& pages)
{
    // 1 catalog, 2 pages, then per page: page, content, image.
    QByteArray kids;
    // Three objects a page, so the pages themselves are 3, 6, 9 and so on.
    for (std::size_t i = 0; i < pages.size(); ++i)
        kids += QByteArray::number(3 + 3 * i) + " 0 R ";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>",
    };
    // JBIG2's globals follow the pages.
    QList<QByteArray> trailing;
    // First number after the page objects: with two pages these end at 8, so the globals start at
    // 9.
    int globalsNumber = 3 + 3 * static_cast<int>(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const ScannerPdfPage& page = pages[i];
        const QImage image = GreyOrColour(page.image);
        const bool colour = image.format() == QImage::Format_RGB888;
        // A point is 1/72 inch: 827 pixels at 100 dpi are 595.44 points. A given pagePoints
        // replaces this size.
        const double width = page.pagePoints.isEmpty() ? image.width() * 72.0 / page.dpi : page.pagePoints.width();
        const double height = page.pagePoints.isEmpty() ? image.height() * 72.0 / page.dpi : page.pagePoints.height();
        const int number = 3 + 3 * static_cast<int>(i);
        // Changes only what the dictionary claims; the data keeps the image's real size.
        const QSize declared = page.declaredPixels.isEmpty() ? image.size() : page.declaredPixels;
        QByteArray dictionary = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(declared.width())
            + " /Height " + QByteArray::number(declared.height());
        QByteArray data;
        bool oneBit = false;
        switch (page.coding) {
        case ScanCoding::Jpeg:
            data = Jpeg(image, page.jpegQuality);
            dictionary += " /Filter /DCTDecode";
            break;
        case ScanCoding::Flate:
            data = Flate(RawRows(image));
            dictionary += " /Filter /FlateDecode";
            break;
        case ScanCoding::CcittG4:
            oneBit = true;
            data = CcittG4(image.convertToFormat(QImage::Format_Grayscale8));
            // Fax codes say 1 for black; /BlackIs1 false (the default) maps 0 bits to black.
            dictionary += " /Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns " + QByteArray::number(image.width())
                + " /Rows " + QByteArray::number(image.height()) + " >>";
            break;
        case ScanCoding::Bilevel:
            oneBit = true;
            data = Flate(BitRows(image.convertToFormat(QImage::Format_Grayscale8), page.invertedDecode));
            dictionary += " /Filter /FlateDecode";
            break;
        case ScanCoding::Jbig2:
            oneBit = true;
            data = Jbig2(image.convertToFormat(QImage::Format_Grayscale8), page.dpi, page.invertedDecode);
            dictionary += " /Filter /JBIG2Decode";
            if (page.jbig2Globals) {
                QByteArray globals = Jbig2Globals();
                // Cut before /Length is written, so the shortened stream is still a well-formed
                // object.
                globals.truncate(static_cast<qsizetype>(globals.size() * page.keptGlobalsShare));
                dictionary += " /DecodeParms << /JBIG2Globals " + QByteArray::number(globalsNumber) + " 0 R >>";
                trailing.append("<< /Length " + QByteArray::number(globals.size()) + " >>\nstream\n" + globals
                                + "\nendstream");
                ++globalsNumber;
            }
            break;
        case ScanCoding::Jpeg2000:
            data = Jpeg2000(image);
            dictionary += " /Filter /JPXDecode";
            break;
        }
        // Damage is done to the coded data, and /Length below counts what is left, so the PDF
        // around it stays intact.
        data.truncate(static_cast<qsizetype>(data.size() * page.keptShare));
        if (page.garbled)
            for (qsizetype at = data.size() / 2; at < data.size() / 2 + 40 && at < data.size(); ++at)
                data[at] = static_cast<char>(data[at] ^ 0x5a);
        dictionary += oneBit ? QByteArray(" /ColorSpace /DeviceGray /BitsPerComponent 1")
                             : (colour ? QByteArray(" /ColorSpace /DeviceRGB /BitsPerComponent 8")
                                       : QByteArray(" /ColorSpace /DeviceGray /BitsPerComponent 8"));
        if (page.invertedDecode)
            dictionary += " /Decode [1 0]";
        // An image fills the unit square, so this matrix stretches it over the whole page unless a
        // placement is given.
        const QByteArray placement =
            page.placement.isEmpty() ? Num(width) + " 0 0 " + Num(height) + " 0 0 cm" : page.placement;
        // Q restores the page's own coordinates, so contentAfterImage is drawn in points and on
        // top of the image.
        const QByteArray content = "q " + placement + " /Im0 Do Q\n" + page.contentAfterImage;
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Num(width) + " " + Num(height) + "] /Rotate "
                       + QByteArray::number(page.rotate) + " /Resources << /XObject << /Im0 "
                       + QByteArray::number(number + 2)
                       + " 0 R >> /Font << /F1 << /Type /Font /Subtype /Type1 "
                         "/BaseFont /Helvetica >> >> >> /Contents "
                       + QByteArray::number(number + 1) + " 0 R >>");
        objects.append("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");
        objects.append("<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data
                       + "\nendstream");
    }
    // The globals come last, in the order their numbers were given out.
    testsupport::WriteBytes(path, PdfOf(objects + trailing));
}

} // namespace boegen::reading::testing
