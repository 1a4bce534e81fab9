/*
 * Decodes PNG and JPEG files into QImages held under a pixel limit, and estimates from a header
 * alone what that decoding will cost in memory. CodecOf picks the codec from the first bytes,
 * DeclaredImageOf gives size and cost, and DecodePng or DecodeJpegFile does the work. PNG rows
 * pass from PngRead through libpng into a RowAverager, which writes into the output image; libpng
 * errors jump back into DecodePng by way of the shared PngReading. JPEG data is held whole,
 * decoded straight to a reduced scaling, then turned by its Exif orientation. Failures come back
 * as a null image with the refusal filled in.
 */
#include "image_file_decoding.h"

#include "page_size_limits.h"

#include <png.h>
#include <turbojpeg.h>

#include <QFile>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

namespace boegen::reading {

namespace {

// The whole-number factor a side is divided by so that the image keeps
// within kMaxReadPixels.
int ReductionOf(const QSize& size)
{
    // Multiplied as double, so large sides cannot overflow an int.
    const double pixels = static_cast<double>(size.width()) * size.height();
    // Dividing both sides by n divides the pixels by n², hence the root, rounded up to stay under
    // the limit: 4 times the limit gives 2, 5 times gives 3 (√5 is about 2.24). At least 1, since
    // callers divide by the result.
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(pixels / static_cast<double>(kMaxReadPixels)))));
}

// ---- PNG ----

struct PngReading {
    QFile file;
    // Set by PngRead before it raises the error, so that DecodePng can tell a short file from a
    // corrupt one after the jump.
    bool endedEarly = false;
    std::jmp_buf failed;
};

// libpng expects the callback to deliver exactly length bytes or to raise an error; it has no way
// to return a short count.
void PngRead(png_structp png, png_bytep data, png_size_t length)
{
    auto* reading = static_cast<PngReading*>(png_get_io_ptr(png));
    const qint64 got = reading->file.read(reinterpret_cast<char*>(data), static_cast<qint64>(length));
    if (got != static_cast<qint64>(length)) {
        // Set before png_error, which does not return: it goes through PngFailed to the setjmp in
        // DecodePng. A failed read (-1) takes this way too.
        reading->endedEarly = true;
        png_error(png, "end of file");
    }
}

// libpng requires its error handler not to return. The error pointer is the PngReading given to
// png_create_read_struct, whose jump buffer must have been filled by setjmp before libpng can
// raise an error through here.
[[noreturn]] void PngFailed(png_structp png, png_const_charp)
{
    std::longjmp(static_cast<PngReading*>(png_get_error_ptr(png))->failed, 1);
}

// Deliberately empty: with a null handler libpng falls back on its default, which prints to
// stderr.
void PngWarning(png_structp, png_const_charp) {}

// Frees libpng's structures on each return from DecodePng. info may still be null when its
// creation failed, and is then not passed on.
struct PngHandles {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngHandles() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Sums of `factor` rows of `channels`-byte pixels, averaged into one row of the output.
class RowAverager {
public:
    // Keeps a reference to out, so the image must be allocated at its final size first and outlive
    // the averager.
    RowAverager(QImage& out, int channels, int factor)
        : out_(out), channels_(channels), factor_(factor),
          sums_(static_cast<std::size_t>(out.width()) * static_cast<std::size_t>(channels), 0)
    {
    }

    // Takes the source rows from top to bottom, one a call; after each factor_ of them one output
    // row is written. The row must hold at least out.width() × factor_ pixels.
    void Add(const unsigned char* row)
    {
        // Columns beyond the last whole group are left out: 10 columns at factor 3 give 3 output
        // columns, and the tenth is never read.
        const int outWidth = out_.width();
        for (int x = 0; x < outWidth; ++x)
            for (int dx = 0; dx < factor_; ++dx) {
                const unsigned char* pixel = row + static_cast<std::size_t>(x * factor_ + dx) * channels_;
                for (int c = 0; c < channels_; ++c)
                    sums_[static_cast<std::size_t>(x * channels_ + c)] += pixel[c];
            }
        // Leftover rows at the bottom never fill a group, so they are summed but not written,
        // matching the output height, which is rounded down.
        if (++rows_ < factor_)
            return;
        if (outRow_ < out_.height()) {
            uchar* target = out_.scanLine(outRow_);
            // Each output byte is the mean of factor_ × factor_ bytes, rounded to nearest by
            // adding half the count: at factor 2, 10 + 11 + 11 + 11 = 43 gives (43 + 2) / 4 = 11.
            // At factor 1 the bytes pass unchanged.
            const std::uint32_t count = static_cast<std::uint32_t>(factor_ * factor_);
            for (std::size_t i = 0; i < sums_.size(); ++i)
                target[i] = static_cast<uchar>((sums_[i] + count / 2) / count);
        }
        ++outRow_;
        rows_ = 0;
        std::fill(sums_.begin(), sums_.end(), 0U);
    }

private:
    QImage& out_;
    int channels_;
    int factor_;
    std::vector<std::uint32_t> sums_;
    int rows_ = 0;
    int outRow_ = 0;
};

// ---- JPEG ----

// A JPEG scaled to this share of the size wanted still counts as keeping it.
constexpr double kKeptShare = 0.975;

// Owns a decompressor. The handle is null when libjpeg-turbo could not create one, so users test
// it before the first call.
struct TurboJpeg {
    tjhandle handle = tjInitDecompress();
    ~TurboJpeg()
    {
        if (handle)
            tjDestroy(handle);
    }
};

// Of libjpeg-turbo's scalings (eighths up to 8/8) within kMaxReadPixels:
// the smallest that keeps minSize, else (without one, or when none keeps
// it) the largest.
QSize JpegScaledSize(const QSize& size, const QSize& minSize)
{
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    QSize smallestKeeping;
    QSize largest;
    for (int i = 0; i < count; ++i) {
        // libjpeg-turbo also offers enlargements, which would only invent pixels.
        if (factors[i].num > factors[i].denom)
            continue;
        const QSize scaled(TJSCALED(size.width(), factors[i]), TJSCALED(size.height(), factors[i]));
        const qint64 pixels = static_cast<qint64>(scaled.width()) * scaled.height();
        if (pixels > kMaxReadPixels)
            continue;
        if (!largest.isValid() || pixels > static_cast<qint64>(largest.width()) * largest.height())
            largest = scaled;
        // Within a fortieth of the size (a 224 ppi scan at 7/8 for 200 dpi).
        const bool keeps = minSize.isValid() && scaled.width() >= kKeptShare * minSize.width()
            && scaled.height() >= kKeptShare * minSize.height();
        // For 4000 × 3000 and a minSize of 1020 × 765 the sides needed are 994.5 and 745.9, so 1/4
        // (1000 × 750) keeps it and is preferred to 3/8 (1500 × 1125), while 1/8 (500 × 375) is
        // too small.
        if (keeps
            && (!smallestKeeping.isValid()
                || pixels < static_cast<qint64>(smallestKeeping.width()) * smallestKeeping.height()))
            smallestKeeping = scaled;
    }
    // Invalid when even the smallest scaling is over the limit; a QImage of that size is null,
    // which DecodeJpeg refuses.
    return smallestKeeping.isValid() ? smallestKeeping : largest;
}

// Reads the handle's last message, so it must be asked before the handle is used again. The match
// is case-sensitive: libjpeg's "premature end of data segment", a warning about corrupt data
// inside the file, does not count as an early end.
bool EndedEarly(tjhandle handle)
{
    // libjpeg's own words for data that stops before the image does.
    return std::strstr(tjGetErrorStr2(handle), "Premature end") != nullptr;
}

// The Exif orientation (1-8) of a JPEG, 1 when it has none.
int ExifOrientation(const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const std::size_t size = static_cast<std::size_t>(data.size());
    // Starts behind the two-byte start-of-image marker and hops from segment to segment by their
    // lengths.
    std::size_t at = 2;
    while (at + 4 <= size && bytes[at] == 0xff) {
        const unsigned marker = bytes[at + 1];
        const std::size_t length = (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        // Metadata stands before the start of scan (0xda). A length counts its own two bytes, so
        // less than 2 is malformed.
        if (marker == 0xda || length < 2)
            break;
        // The segment must end within the data, and 16 is the least that holds the length (2), the
        // Exif identifier (6) and a TIFF header (8), so the header bytes read below exist.
        if (marker == 0xe1 && at + 4 + length <= size + 2 && length >= 16
            && std::memcmp(bytes + at + 4, "Exif\0\0", 6) == 0) {
            const unsigned char* tiff = bytes + at + 10;
            // The segment's length less its own 2 bytes and the 6 of the identifier. Offsets
            // inside the TIFF block count from tiff and are checked against this.
            const std::size_t tiffSize = length - 8;
            const bool little = tiff[0] == 'I';
            // Out of range reads as 0, which ends up as no entries or no matching tag.
            auto read16 = [&](std::size_t offset) -> unsigned {
                if (offset + 2 > tiffSize)
                    return 0;
                return little ? (tiff[offset] | (tiff[offset + 1] << 8)) : ((tiff[offset] << 8) | tiff[offset + 1]);
            };
            // Out of range reads as tiffSize, an offset at which read16 in turn gives 0, so a bad
            // directory offset leads to an empty directory.
            auto read32 = [&](std::size_t offset) -> std::size_t {
                if (offset + 4 > tiffSize)
                    return tiffSize;
                return little ? (std::size_t{tiff[offset]} | (std::size_t{tiff[offset + 1]} << 8)
                                 | (std::size_t{tiff[offset + 2]} << 16) | (std::size_t{tiff[offset + 3]} << 24))
                              : ((std::size_t{tiff[offset]} << 24) | (std::size_t{tiff[offset + 1]} << 16)
                                 | (std::size_t{tiff[offset + 2]} << 8) | std::size_t{tiff[offset + 3]});
            };
            const std::size_t ifd = read32(4);
            const unsigned entries = read16(ifd);
            for (unsigned i = 0; i < entries; ++i) {
                // A directory is a 2-byte count followed by entries of 12 bytes, each with its
                // value at byte 8. With the directory at 8, the second entry starts at 8 + 2 + 12
                // = 22 and its value at 30.
                const std::size_t entry = ifd + 2 + 12 * i;
                if (read16(entry) == 0x0112) {
                    const unsigned value = read16(entry + 8);
                    // A value outside 1 to 8 is treated as no orientation.
                    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
                }
            }
            // The first Exif segment decides; later ones are not searched.
            return 1;
        }
        at += 2 + length;
    }
    return 1;
}

// Undoes the stored orientation. Qt's positive angles turn clockwise, as y points down. Values 5
// to 8 swap width and height; 5 and 7 are the two diagonal flips, made as a quarter turn and then
// a left-right mirroring.
QImage Oriented(const QImage& image, int orientation)
{
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.transformed(QTransform().rotate(180));
    case 4:
        return image.mirrored(false, true);
    case 5:
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        return image.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

// readable tells a file that could not be opened from an empty one, as both give no bytes.
QByteArray FileBytes(const QString& path, bool& readable)
{
    QFile file(path);
    readable = file.open(QIODevice::ReadOnly);
    return readable ? file.readAll() : QByteArray();
}

} // namespace

Refusal DamagedImage()
{
    return {RefusalKind::Damaged, QStringLiteral("Das Bild lässt sich nicht lesen; die Datei ist wohl beschädigt.")};
}

Refusal IncompleteImage()
{
    return {RefusalKind::Incomplete,
            QStringLiteral("Die Bilddatei ist unvollständig: sie endet, bevor das Bild zu Ende "
                           "ist (abgebrochene Übertragung?). Bitte die Datei neu kopieren oder "
                           "neu scannen.")};
}

// A start shorter than a signature does not match it and comes out as Other.
ImageCodec CodecOf(const QByteArray& start)
{
    if (start.startsWith("\x89PNG\r\n\x1a\n"))
        return ImageCodec::Png;
    // The start-of-image marker and the 0xff that opens the next marker.
    if (start.startsWith("\xff\xd8\xff"))
        return ImageCodec::Jpeg;
    return ImageCodec::Other;
}

// Walks the markers to the frame header and adds up the coefficient blocks of each component. A
// progressive 1600 × 1200 JPEG with colour halved both ways has 200 × 150 blocks of brightness and
// twice 100 × 75 of colour: 45,000 blocks of 128 bytes, 5,760,000 in all. Data it cannot follow to
// a frame header gives 0.
qint64 JpegWorkingBytes(const QByteArray& start)
{
    const auto* data = reinterpret_cast<const unsigned char*>(start.constData());
    const std::size_t size = static_cast<std::size_t>(start.size());
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8)
        return 0;
    std::size_t at = 2;
    while (at + 4 <= size) {
        // Moves on by one byte until an 0xff is followed by something other than 0xff, which is
        // then the marker's code.
        if (data[at] != 0xff || data[at + 1] == 0xff) {
            ++at; // fill bytes
            continue;
        }
        const unsigned marker = data[at + 1];
        if (marker == 0xd9 || marker == 0xda)
            return 0; // image data before a frame header
        const std::size_t length = (std::size_t{data[at + 2]} << 8) | data[at + 3];
        // Frame headers SOF0 … SOF15 (not DHT, JPG, DAC); SOF2, 6, 10 and 14 are progressive.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            const bool progressive = marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
            // Ten bytes from the marker on reach the component count, the last fixed field of the
            // frame header.
            if (!progressive || at + 10 > size)
                return 0;
            // The frame header gives the height before the width, both high byte first.
            const qint64 height = (qint64{data[at + 5]} << 8) | data[at + 6];
            const qint64 width = (qint64{data[at + 7]} << 8) | data[at + 8];
            const int components = data[at + 9];
            // Each component takes three bytes: its id, its sampling factors (horizontal in the
            // high four bits, vertical in the low) and its quantisation table.
            if (at + 10 + 3 * static_cast<std::size_t>(components) > size)
                return 0;
            int maxH = 1;
            int maxV = 1;
            for (int c = 0; c < components; ++c) {
                const unsigned sampling = data[at + 11 + 3 * c];
                maxH = std::max(maxH, static_cast<int>(sampling >> 4));
                maxV = std::max(maxV, static_cast<int>(sampling & 0x0f));
            }
            qint64 bytes = 0;
            for (int c = 0; c < components; ++c) {
                const unsigned sampling = data[at + 11 + 3 * c];
                // A component's share of the full size is its factor over the largest one, rounded
                // up: width 1601 at 1 of 2 gives 801. A factor of 0 counts as 1, so the component
                // is not left out of the sum.
                const qint64 columns = (width * std::max(1U, sampling >> 4) + maxH - 1) / maxH;
                const qint64 rows = (height * std::max(1U, sampling & 0x0f) + maxV - 1) / maxV;
                // 64 coefficients of 2 bytes for each block of 8 × 8.
                bytes += ((columns + 7) / 8) * ((rows + 7) / 8) * 64 * 2;
            }
            return bytes;
        }
        // Moves on by at least the marker's two bytes even at a length of 0, so the walk ends.
        at += 2 + length;
    }
    return 0;
}

std::optional<DeclaredImage> DeclaredImageOf(const QString& path, ImageCodec codec)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (codec == ImageCodec::Png) {
        // The 8-byte signature and the whole IHDR chunk: length, type, 13 bytes of data and
        // checksum.
        const QByteArray header = file.read(33);
        // The first 24 bytes reach the end of the height; the interlace byte at 28 is checked for
        // separately below.
        if (header.size() < 24 || header.mid(12, 4) != "IHDR")
            return std::nullopt;
        const auto* bytes = reinterpret_cast<const unsigned char*>(header.constData());
        auto read32 = [&](int at) {
            // PNG numbers are stored high byte first. One above 0x7fffffff turns negative here and
            // is refused with the zero sizes.
            return static_cast<int>((std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16)
                                    | (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3]);
        };
        const QSize size(read32(16), read32(20));
        if (size.width() <= 0 || size.height() <= 0)
            return std::nullopt;
        const bool interlaced = header.size() > 28 && bytes[28] != 0;
        const int factor = ReductionOf(size);
        // Counted at 4 bytes a pixel, an upper bound, as DecodePng keeps a grey image at 1.
        const qint64 out = static_cast<qint64>(size.width() / factor) * (size.height() / factor) * 4;
        // An interlaced PNG is decoded whole (8 bits, 4 bytes a pixel at most) before it is reduced.
        return DeclaredImage{size, interlaced ? static_cast<qint64>(size.width()) * size.height() * 4 + out : out};
    }
    if (codec == ImageCodec::Jpeg) {
        // The frame header may come after large Exif data: read up to 1 MB.
        const QByteArray start = file.read(1 << 20);
        const TurboJpeg jpeg;
        int width = 0;
        int height = 0;
        int subsampling = 0;
        int colourspace = 0;
        if (!jpeg.handle
            || tjDecompressHeader3(jpeg.handle, reinterpret_cast<const unsigned char*>(start.constData()),
                                   static_cast<unsigned long>(start.size()), &width, &height, &subsampling,
                                   &colourspace)
                != 0)
            return std::nullopt;
        const QSize size(width, height);
        const QSize read = ReadSizeOf(size);
        // The parts add up as DecodeJpegFile uses them: the file held whole, two images of 4 bytes
        // a pixel (Oriented makes a turned one while the decoded one still exists), and the
        // coefficients of a progressive JPEG.
        return DeclaredImage{
            size, file.size() + static_cast<qint64>(read.width()) * read.height() * 4 * 2 + JpegWorkingBytes(start)};
    }
    return std::nullopt;
}

QImage DecodePng(const QString& path, Refusal& refusal)
{
    // Declared before the handles, so it is destroyed after them: libpng keeps pointers to it for
    // both errors and reading.
    PngReading reading;
    reading.file.setFileName(path);
    if (!reading.file.open(QIODevice::ReadOnly)) {
        refusal = DamagedImage();
        return {};
    }
    PngHandles handles;
    handles.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, PngFailed, PngWarning);
    if (!handles.png || !(handles.info = png_create_info_struct(handles.png))) {
        refusal = {RefusalKind::OutOfMemory, QStringLiteral("Für dieses Bild reicht der Speicher nicht.")};
        return {};
    }
    // Everything that lives across the jump is declared before it.
    QImage out;
    // One source row, used again for each row of a PNG that is not interlaced; whole holds all
    // rows of an interlaced one.
    std::vector<unsigned char> row;
    std::vector<unsigned char> whole;
    std::unique_ptr<RowAverager> averager;
    // Returns 0 when first called and 1 when PngFailed jumps here. It must stand before the calls
    // below, since from then on libpng may report an error at nearly every step.
    if (setjmp(reading.failed)) {
        refusal = reading.endedEarly ? IncompleteImage() : DamagedImage();
        return {};
    }
    png_set_read_fn(handles.png, &reading, PngRead);
    // Lifts libpng's own default limit on the sides, leaving the decision to ImageSizeProblem.
    png_set_user_limits(handles.png, 0x7fffffff, 0x7fffffff);
    png_read_info(handles.png, handles.info);
    const QSize size(static_cast<int>(png_get_image_width(handles.png, handles.info)),
                     static_cast<int>(png_get_image_height(handles.png, handles.info)));
    // Decided from the header, before memory for rows or the output is asked for.
    refusal = ImageSizeProblem(size);
    if (refusal)
        return {};
    const int colourType = png_get_color_type(handles.png, handles.info);
    // A palette image has the colour bit set too, so it is read as colour even if its entries are
    // all grey.
    const bool grey = (colourType & PNG_COLOR_MASK_COLOR) == 0;
    // The transformations bring each kind of PNG to 8 bits a channel, as one grey byte or four
    // colour bytes. Alpha is dropped without blending, so a transparent pixel shows the colour
    // stored beneath it.
    png_set_strip_16(handles.png);
    png_set_strip_alpha(handles.png);
    png_set_packing(handles.png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(handles.png);
    if (grey)
        png_set_expand_gray_1_2_4_to_8(handles.png);
    else {
        // QImage's RGB32 is B, G, R, 0xff in memory.
        png_set_bgr(handles.png);
        png_set_filler(handles.png, 0xff, PNG_FILLER_AFTER);
    }
    // Gives 7 for an interlaced image and 1 otherwise. It has to be asked for before
    // png_read_update_info, which fixes the row layout.
    const int passes = png_set_interlace_handling(handles.png);
    png_read_update_info(handles.png, handles.info);
    const int channels = grey ? 1 : 4;
    // libpng writes this many bytes a row into buffers sized below from width × channels, so the
    // two must agree: a colour row of 1000 pixels is 4000 bytes.
    if (static_cast<int>(png_get_rowbytes(handles.png, handles.info)) != size.width() * channels) {
        refusal = DamagedImage();
        return {};
    }
    const int factor = ReductionOf(size);
    out =
        QImage(size.width() / factor, size.height() / factor, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (out.isNull()) {
        refusal = {RefusalKind::OutOfMemory, QStringLiteral("Für dieses Bild reicht der Speicher nicht.")};
        return {};
    }
    averager = std::make_unique<RowAverager>(out, channels, factor);
    const std::size_t rowBytes = static_cast<std::size_t>(size.width()) * channels;
    if (passes > 1) {
        // Interlaced passes spread their pixels over the whole picture, so no row can be averaged
        // until the last pass is done.
        whole.resize(rowBytes * static_cast<std::size_t>(size.height()));
        std::vector<png_bytep> rows(static_cast<std::size_t>(size.height()));
        for (int y = 0; y < size.height(); ++y)
            rows[static_cast<std::size_t>(y)] = whole.data() + rowBytes * static_cast<std::size_t>(y);
        png_read_image(handles.png, rows.data());
        for (int y = 0; y < size.height(); ++y)
            averager->Add(rows[static_cast<std::size_t>(y)]);
    } else {
        row.resize(rowBytes);
        for (int y = 0; y < size.height(); ++y) {
            png_read_row(handles.png, row.data(), nullptr);
            averager->Add(row.data());
        }
    }
    // The end (its checksums) is not needed for the pixels already read.
    return out;
}

QImage DecodeJpeg(const QByteArray& data, const QSize& minSize, bool grey, bool exifOrientation, Refusal& refusal)
{
    const TurboJpeg jpeg;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (!jpeg.handle
        || tjDecompressHeader3(jpeg.handle, bytes, static_cast<unsigned long>(data.size()), &width, &height,
                               &subsampling, &colourspace)
            != 0) {
        refusal = DamagedImage();
        return {};
    }
    // Files are checked for a page's shape before; any JPEG for its size.
    if (static_cast<qint64>(width) * height > kMaxImagePixels) {
        refusal = ImageSizeProblem(QSize(width, height));
        return {};
    }
    // minSize is compared with the width and height as stored, before Exif orientation may swap
    // them.
    const QSize scaled = JpegScaledSize(QSize(width, height), minSize);
    const int outWidth = scaled.width();
    const int outHeight = scaled.height();
    // A colour JPEG asked for in grey is decoded straight to its brightness, with no colour image
    // in between.
    const bool asGrey = grey || colourspace == TJCS_GRAY;
    QImage out(outWidth, outHeight, asGrey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (out.isNull()) {
        refusal = {RefusalKind::OutOfMemory, QStringLiteral("Für dieses Bild reicht der Speicher nicht.")};
        return {};
    }
    // outWidth and outHeight come from libjpeg-turbo's own scalings, so it decodes to exactly this
    // size. The line length is passed because QImage pads rows to 4 bytes: a grey row of 1001
    // pixels takes 1004.
    const int result = tjDecompress2(jpeg.handle, bytes, static_cast<unsigned long>(data.size()), out.bits(), outWidth,
                                     static_cast<int>(out.bytesPerLine()), outHeight, asGrey ? TJPF_GRAY : TJPF_BGRX,
                                     TJFLAG_ACCURATEDCT);
    if (result != 0) {
        // A warning (corrupt but complete data, as some cameras write)
        // leaves a usable image; data that stops early does not.
        if (EndedEarly(jpeg.handle)) {
            refusal = IncompleteImage();
            return {};
        }
        if (tjGetErrorCode(jpeg.handle) != TJERR_WARNING) {
            refusal = DamagedImage();
            return {};
        }
    }
    if (exifOrientation)
        return Oriented(out, ExifOrientation(data));
    return out;
}

// Asks for no minimum size, so the largest scaling within the limit is taken, in colour unless the
// JPEG itself is grey.
QImage DecodeJpegFile(const QString& path, Refusal& refusal)
{
    bool readable = false;
    const QByteArray data = FileBytes(path, readable);
    if (!readable) {
        refusal = DamagedImage();
        return {};
    }
    return DecodeJpeg(data, QSize(), false, true, refusal);
}

} // namespace boegen::reading
