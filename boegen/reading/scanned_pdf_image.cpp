#include "scanned_pdf_image.h"

#include "image_file_decoding.h"
#include "jbig2_segments.h"
#include "page_size_limits.h"

#include <jbig2.h>
#include <tiffio.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace boegen::reading {

namespace {

// The image's columns and rows as shown: transposed when turned a quarter.
QSize ShownSize(const ScannedPdfImage& image)
{
    return image.transposed ? QSize(image.height, image.width) : QSize(image.width, image.height);
}

// The pixels the page has at dpi, as shown.
QSize TargetSize(const ScannedPdfImage& image, double dpi)
{
    return {std::max(1, static_cast<int>(image.pagePoints.width() / 72.0 * dpi + 0.5)),
            std::max(1, static_cast<int>(image.pagePoints.height() / 72.0 * dpi + 0.5))};
}

// ---- CCITT fax through libtiff, the code wrapped as the one strip of a TIFF held in memory ----

struct MemoryTiff {
    QByteArray bytes;
    toff_t at = 0;
};

tmsize_t TiffRead(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* file = static_cast<MemoryTiff*>(handle);
    const tmsize_t left = std::max<tmsize_t>(0, file->bytes.size() - static_cast<tmsize_t>(file->at));
    const tmsize_t count = std::min(size, left);
    std::memcpy(buffer, file->bytes.constData() + file->at, static_cast<std::size_t>(count));
    file->at += static_cast<toff_t>(count);
    return count;
}

tmsize_t TiffWrite(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t TiffSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryTiff*>(handle);
    const toff_t base = whence == SEEK_CUR ? file->at : (whence == SEEK_END ? file->bytes.size() : 0);
    file->at = base + offset;
    return file->at;
}

int TiffClose(thandle_t)
{
    return 0;
}

toff_t TiffSize(thandle_t handle)
{
    return static_cast<toff_t>(static_cast<MemoryTiff*>(handle)->bytes.size());
}

int TiffMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void TiffUnmap(thandle_t, void*, toff_t) {}

// A little-endian TIFF of one strip holding the fax code: G4 (K < 0) or
// G3 one- or two-dimensional (K = 0, K > 0), black runs as 1 bits.
QByteArray FaxTiff(const ScannedPdfImage& image)
{
    QByteArray tiff("II*\0", 4);
    auto add16 = [&](quint16 value) {
        const quint16 little = qToLittleEndian(value);
        tiff.append(reinterpret_cast<const char*>(&little), 2);
    };
    auto add32 = [&](quint32 value) {
        const quint32 little = qToLittleEndian(value);
        tiff.append(reinterpret_cast<const char*>(&little), 4);
    };
    const bool g4 = image.k < 0;
    const quint16 entries = 10;
    const quint32 dataAt = 8 + 2 + entries * 12 + 4;
    add32(8);
    add16(entries);
    auto entry = [&](quint16 tag, quint16 type, quint32 value) {
        add16(tag);
        add16(type);
        add32(1);
        if (type == 3) {
            add16(static_cast<quint16>(value));
            add16(0);
        } else {
            add32(value);
        }
    };
    entry(256, 4, static_cast<quint32>(image.width));
    entry(257, 4, static_cast<quint32>(image.height));
    entry(258, 3, 1);
    entry(259, 3, g4 ? 4 : 3);
    entry(262, 3, 0); // white is zero: black runs come out as 1 bits
    entry(273, 4, dataAt);
    entry(277, 3, 1);
    entry(278, 4, static_cast<quint32>(image.height));
    entry(279, 4, static_cast<quint32>(image.data.size()));
    // T4 options: two-dimensional, fill bits before each line; T6: none.
    entry(g4 ? 293 : 292, 4, g4 ? 0U : ((image.k > 0 ? 1U : 0U) | (image.byteAligned ? 4U : 0U)));
    add32(0);
    tiff.append(image.data);
    return tiff;
}

// 1 bit a pixel, rows padded to bytes, as grey 0 or 255; one bits are
// black when oneIsBlack.
void SpreadBits(const unsigned char* bits, int width, bool oneIsBlack, uchar* grey)
{
    for (int x = 0; x < width; ++x) {
        const bool one = (bits[x >> 3] >> (7 - (x & 7))) & 1;
        grey[x] = one == oneIsBlack ? 0 : 255;
    }
}

// What libtiff said while it decoded: a code that ends early or breaks
// off is reported, not silently filled with white.
struct FaxComplaints {
    bool any = false;
};

int NoteComplaint(TIFF*, void* complaints, const char*, const char*, va_list)
{
    static_cast<FaxComplaints*>(complaints)->any = true;
    return 1; // handled: nothing reaches the terminal
}

QImage DecodeFax(const ScannedPdfImage& image, Refusal& refusal)
{
    MemoryTiff file{FaxTiff(image)};
    FaxComplaints complaints;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, NoteComplaint, &complaints);
    TIFFOpenOptionsSetWarningHandlerExtR(options, NoteComplaint, &complaints);
    TIFF* tiff = TIFFClientOpenExt("fax", "rm", &file, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                                   TiffUnmap, options);
    TIFFOpenOptionsFree(options);
    if (!tiff) {
        refusal = DamagedImage();
        return {};
    }
    QImage grey(image.width, image.height, QImage::Format_Grayscale8);
    std::vector<unsigned char> row(static_cast<std::size_t>(TIFFScanlineSize(tiff)) + 1);
    // A black run decodes as a 1 bit; it stays black unless /BlackIs1 and /Decode say otherwise.
    const bool oneIsBlack = !(image.blackIs1 ^ image.inverted);
    bool failed = grey.isNull();
    for (int y = 0; y < image.height && !failed; ++y) {
        if (TIFFReadScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) < 0)
            failed = true;
        else
            SpreadBits(row.data(), image.width, oneIsBlack, grey.scanLine(y));
    }
    TIFFClose(tiff);
    if (failed || complaints.any) {
        refusal = DamagedImage();
        return {};
    }
    return grey;
}

// ---- JBIG2 through jbig2dec ----

// jbig2dec's memory, bounded: a symbol dictionary can ask for more than
// the page's size declares, and what it asks beyond this is refused.
struct BoundedAllocator {
    Jbig2Allocator calls{Allocate, Free, Reallocate};
    std::size_t left = 0;

    // Each block carries its size in front.
    static constexpr std::size_t kHeader = alignof(std::max_align_t);

    static void* Allocate(Jbig2Allocator* allocator, std::size_t size)
    {
        auto* bounded = reinterpret_cast<BoundedAllocator*>(allocator);
        if (size > bounded->left)
            return nullptr;
        auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
        if (!block)
            return nullptr;
        std::memcpy(block, &size, sizeof size);
        bounded->left -= size;
        return block + kHeader;
    }
    static void Free(Jbig2Allocator* allocator, void* pointer)
    {
        if (!pointer)
            return;
        auto* block = static_cast<unsigned char*>(pointer) - kHeader;
        std::size_t size = 0;
        std::memcpy(&size, block, sizeof size);
        reinterpret_cast<BoundedAllocator*>(allocator)->left += size;
        std::free(block);
    }
    static void* Reallocate(Jbig2Allocator* allocator, void* pointer, std::size_t size)
    {
        void* grown = Allocate(allocator, size);
        if (grown && pointer) {
            std::size_t old = 0;
            std::memcpy(&old, static_cast<unsigned char*>(pointer) - kHeader, sizeof old);
            std::memcpy(grown, pointer, std::min(old, size));
            Free(allocator, pointer);
        }
        return grown;
    }
};
static_assert(offsetof(BoundedAllocator, calls) == 0);

// Warnings too: jbig2dec decodes a garbled MMR code on, warning of runs it
// cannot place, and fills the page with what it made of them.
void NoteJbig2Complaint(void* complaints, const char*, Jbig2Severity severity, uint32_t)
{
    if (severity >= JBIG2_SEVERITY_WARNING)
        static_cast<FaxComplaints*>(complaints)->any = true;
}

// What jbig2dec may allocate for a page: its bitmap and a region's as large
// (an eighth of a byte a pixel each), what the symbols declared take, and
// room for the symbols' bitmaps and tables; what a stream asks beyond this
// is refused.
std::size_t Jbig2DecoderBytes(const ScannedPdfImage& image)
{
    const std::size_t bitmap = static_cast<std::size_t>((image.width + 7) / 8) * static_cast<std::size_t>(image.height);
    const long long symbols = ReadJbig2Segments(reinterpret_cast<const unsigned char*>(image.data.constData()),
                                                static_cast<std::size_t>(image.data.size()))
                                  .symbols
        + ReadJbig2Segments(reinterpret_cast<const unsigned char*>(image.globals.constData()),
                            static_cast<std::size_t>(image.globals.size()))
              .symbols;
    return 3 * bitmap + (16U << 20) + static_cast<std::size_t>(image.globals.size())
        + static_cast<std::size_t>(symbols * kJbig2BytesPerSymbol);
}

QImage DecodeJbig2(const ScannedPdfImage& image, Refusal& refusal)
{
    const auto* data = reinterpret_cast<const unsigned char*>(image.data.constData());
    const auto* shared = reinterpret_cast<const unsigned char*>(image.globals.constData());
    // A stream cut short is named as such, before jbig2dec fills the rest with white.
    if (ReadJbig2Segments(data, static_cast<std::size_t>(image.data.size())).endsEarly
        || ReadJbig2Segments(shared, static_cast<std::size_t>(image.globals.size())).endsEarly) {
        refusal = IncompleteImage();
        return {};
    }
    BoundedAllocator allocator;
    allocator.left = Jbig2DecoderBytes(image);
    FaxComplaints complaints;
    bool failed = false;
    Jbig2GlobalCtx* globals = nullptr;
    if (!image.globals.isEmpty()) {
        Jbig2Ctx* sharedContext =
            jbig2_ctx_new(&allocator.calls, JBIG2_OPTIONS_EMBEDDED, nullptr, NoteJbig2Complaint, &complaints);
        if (!sharedContext)
            failed = true;
        else if (jbig2_data_in(sharedContext, shared, static_cast<std::size_t>(image.globals.size())) < 0)
            failed = true;
        // The globals' context is freed with them, also when they failed.
        if (sharedContext)
            globals = jbig2_make_global_ctx(sharedContext);
    }
    Jbig2Ctx* context = failed
        ? nullptr
        : jbig2_ctx_new(&allocator.calls, JBIG2_OPTIONS_EMBEDDED, globals, NoteJbig2Complaint, &complaints);
    QImage grey;
    if (context) {
        // An embedded stream need not end its page; completing it is harmless when it does.
        if (jbig2_data_in(context, data, static_cast<std::size_t>(image.data.size())) >= 0
            && jbig2_complete_page(context) >= 0) {
            if (Jbig2Image* page = jbig2_page_out(context)) {
                // Data of another size than the dictionary's is damaged.
                if (!complaints.any && page->width == static_cast<uint32_t>(image.width)
                    && page->height >= static_cast<uint32_t>(image.height)) {
                    grey = QImage(image.width, image.height, QImage::Format_Grayscale8);
                    // JBIG2 says 1 for black; the filter hands it on as DeviceGray's 0.
                    for (int y = 0; y < image.height && !grey.isNull(); ++y)
                        SpreadBits(page->data + static_cast<std::size_t>(y) * page->stride, image.width,
                                   !image.inverted, grey.scanLine(y));
                }
                jbig2_release_page(context, page);
            }
        }
        jbig2_ctx_free(context);
    }
    if (globals)
        jbig2_global_ctx_free(globals);
    if (grey.isNull())
        refusal = DamagedImage();
    return grey;
}

// Samples as rows of 1-bit grey, 8-bit grey or 8-bit RGB.
QImage FromSamples(const ScannedPdfImage& image, const QByteArray& samples, Refusal& refusal)
{
    const bool oneBit = image.bitsPerComponent == 1;
    const qsizetype rowBytes = oneBit ? (image.width + 7) / 8 : static_cast<qsizetype>(image.width) * image.components;
    if (samples.size() < rowBytes * image.height) {
        refusal = samples.isEmpty() ? DamagedImage() : IncompleteImage();
        return {};
    }
    const bool colour = image.components == 3;
    QImage out(image.width, image.height, colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    if (out.isNull()) {
        refusal = {RefusalKind::OutOfMemory, QStringLiteral("Für diese Seite reicht der Speicher nicht.")};
        return {};
    }
    const uchar flip = image.inverted ? 0xff : 0x00;
    for (int y = 0; y < image.height; ++y) {
        const auto* in = reinterpret_cast<const unsigned char*>(samples.constData() + rowBytes * y);
        uchar* target = out.scanLine(y);
        if (oneBit) {
            // DeviceGray: a 0 sample is black, unless /Decode turns it round.
            SpreadBits(in, image.width, image.inverted, target);
        } else if (colour) {
            for (int x = 0; x < image.width; ++x) {
                target[4 * x] = in[3 * x + 2] ^ flip;
                target[4 * x + 1] = in[3 * x + 1] ^ flip;
                target[4 * x + 2] = in[3 * x] ^ flip;
                target[4 * x + 3] = 0xff;
            }
        } else {
            for (int x = 0; x < image.width; ++x)
                target[x] = in[x] ^ flip;
        }
    }
    return out;
}

// The samples of a Flate stream, never more than the image's rows hold: a
// stream that would inflate to gigabytes stops there. Short when the
// stream ends early or breaks off.
QByteArray Inflated(const ScannedPdfImage& image)
{
    const qint64 expected = image.bitsPerComponent == 1
        ? static_cast<qint64>((image.width + 7) / 8) * image.height
        : static_cast<qint64>(image.width) * image.components * image.height;
    QByteArray samples(static_cast<qsizetype>(expected), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(image.data.constData()));
    stream.avail_in = static_cast<uInt>(image.data.size());
    stream.next_out = reinterpret_cast<Bytef*>(samples.data());
    stream.avail_out = static_cast<uInt>(samples.size());
    int result = Z_OK;
    while (result == Z_OK && stream.avail_out > 0)
        result = inflate(&stream, Z_NO_FLUSH);
    const qsizetype produced = samples.size() - static_cast<qsizetype>(stream.avail_out);
    inflateEnd(&stream);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
        return {};
    samples.truncate(produced);
    return samples;
}

cv::Mat MatOf(QImage& image)
{
    return {image.height(), image.width(), image.format() == QImage::Format_RGB32 ? CV_8UC4 : CV_8UC1, image.bits(),
            static_cast<std::size_t>(image.bytesPerLine())};
}

// Turned and mirrored as the page shows it, and reduced to size when given.
QImage Shown(QImage decoded, const ScannedPdfImage& image, const QSize& reduceTo)
{
    const bool turn = image.transposed || image.mirrorX || image.mirrorY;
    const bool reduce = reduceTo.isValid();
    if (!turn && !reduce)
        return decoded;
    cv::Mat from = MatOf(decoded);
    cv::Mat turned;
    if (image.transposed)
        cv::transpose(from, turned);
    else
        turned = from;
    if (image.mirrorX || image.mirrorY) {
        cv::Mat mirrored;
        cv::flip(turned, mirrored, image.mirrorX && image.mirrorY ? -1 : (image.mirrorX ? 1 : 0));
        turned = mirrored;
    }
    const QSize size = reduce ? reduceTo : QSize(turned.cols, turned.rows);
    QImage out(size, decoded.format());
    cv::Mat target = MatOf(out);
    if (reduce)
        cv::resize(turned, target, target.size(), 0, 0, cv::INTER_AREA);
    else
        turned.copyTo(target);
    return out;
}

} // namespace

QImage DecodeScannedImage(const ScannedPdfImage& image, double dpi, Refusal& refusal)
{
    const QSize target = TargetSize(image, dpi);
    QImage decoded;
    switch (image.coding) {
    case ScannedPdfImage::Coding::Dct: {
        const QSize wanted = image.transposed ? target.transposed() : target;
        decoded = DecodeJpeg(image.data, wanted, false, false, refusal);
        if (!decoded.isNull() && image.inverted)
            decoded.invertPixels();
        // No second resampling: the reader straightens the page from this.
        return decoded.isNull() ? QImage() : Shown(std::move(decoded), image, QSize());
    }
    case ScannedPdfImage::Coding::Ccitt:
        decoded = DecodeFax(image, refusal);
        break;
    case ScannedPdfImage::Coding::Jbig2:
        decoded = DecodeJbig2(image, refusal);
        break;
    case ScannedPdfImage::Coding::Flate:
        decoded = FromSamples(image, Inflated(image), refusal);
        break;
    case ScannedPdfImage::Coding::Raw:
        decoded = FromSamples(image, image.data, refusal);
        break;
    }
    if (decoded.isNull())
        return {};
    // Finer than the page is read: averaged down as poppler draws it.
    const QSize shown = ShownSize(image);
    const bool finer = shown.width() > target.width() * 1.05 || shown.height() > target.height() * 1.05
        || static_cast<qint64>(shown.width()) * shown.height() > kMaxReadPixels;
    return Shown(std::move(decoded), image, finer ? ReadSizeOf(target) : QSize());
}

qint64 ScannedImageDecodingBytes(const ScannedPdfImage& image, double dpi)
{
    const QSize target = TargetSize(image, dpi);
    const qint64 bytesPerPixel = image.components == 3 ? 4 : 1;
    const qint64 out = static_cast<qint64>(target.width()) * target.height() * bytesPerPixel;
    // Turned or mirrored, the image is copied once more.
    const qint64 copies = image.transposed || image.mirrorX || image.mirrorY ? 2 : 1;
    if (image.coding == ScannedPdfImage::Coding::Dct)
        return image.data.size() + copies * out + JpegWorkingBytes(image.data.left(65536));
    const qint64 whole = static_cast<qint64>(image.width) * image.height * bytesPerPixel;
    const qint64 decoder =
        image.coding == ScannedPdfImage::Coding::Jbig2 ? static_cast<qint64>(Jbig2DecoderBytes(image)) : 0;
    return image.data.size() + 2 * whole + out + decoder;
}

} // namespace boegen::reading
