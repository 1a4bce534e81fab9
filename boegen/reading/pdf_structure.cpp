#include "pdf_structure.h"

#include "page_size_limits.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QFile>

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace boegen::reading {

namespace {

struct PixelSize {
    long long width = 0;
    long long height = 0;
};

Refusal ImageTooLarge(const PixelSize& size)
{
    return {RefusalKind::TooLarge,
            QStringLiteral("Ein Bild auf der Seite ist mit %1 × %2 Pixeln zu groß für eine gescannte Seite (höchstens "
                           "%3 Millionen Pixel); die Seite wird nicht gelesen.")
                .arg(size.width)
                .arg(size.height)
                .arg(kMaxImagePixels / 1'000'000)};
}

bool FitsAPage(const PixelSize& size)
{
    return size.width >= 0 && size.height >= 0 && size.width <= kMaxImagePixels && size.height <= kMaxImagePixels
        && size.width * size.height <= kMaxImagePixels;
}

std::uint32_t BigEndian32(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8)
        | std::uint32_t{bytes[3]};
}

// The sizes a JBIG2 stream gives its page and its regions, read from the
// segment headers (ITU T.88, 7.2): poppler allocates the page's bitmap at
// the page information's size, whatever the image dictionary says.
std::vector<PixelSize> Jbig2Sizes(const unsigned char* data, std::size_t size)
{
    std::vector<PixelSize> sizes;
    std::size_t at = 0;
    while (at + 11 <= size && sizes.size() < 10'000) {
        const std::uint32_t number = BigEndian32(data + at);
        const unsigned flags = data[at + 4];
        const unsigned type = flags & 0x3f;
        std::size_t position = at + 5;
        unsigned referred = data[position] >> 5;
        if (referred == 7) {
            if (position + 4 > size)
                break;
            referred = BigEndian32(data + position) & 0x1fffffff;
            position += 4 + (referred + 9) / 8;
        } else {
            position += 1;
        }
        const std::size_t referenceSize = number <= 256 ? 1 : (number <= 65536 ? 2 : 4);
        position += referred * referenceSize;
        position += (flags & 0x40) ? 4 : 1;
        if (position + 4 > size)
            break;
        const std::uint32_t length = BigEndian32(data + position);
        position += 4;
        // Page information (48) and the region segments carry width and height first.
        const bool carriesSize = type == 48 || type == 6 || type == 7 || type == 22 || type == 23 || type == 36
            || type == 38 || type == 39 || type == 42 || type == 43;
        if (carriesSize && position + 8 <= size) {
            PixelSize found{BigEndian32(data + position), BigEndian32(data + position + 4)};
            // A striped page may leave its height open (all ones); its stripes then say it.
            if (type == 48 && found.height == 0xffffffffLL)
                found.height = 0;
            sizes.push_back(found);
        }
        if (length == 0xffffffffU)
            break; // an unknown length (a generic region); its size was read above
        at = position + length;
    }
    return sizes;
}

// The size in a JPEG 2000 stream's SIZ marker (ITU T.800, A.5.1), found in
// its first bytes whether the code stream stands alone or in a JP2 box.
std::optional<PixelSize> JpxSize(const unsigned char* data, std::size_t size)
{
    const std::size_t searched = std::min<std::size_t>(size, 65536);
    for (std::size_t at = 0; at + 4 + 20 <= searched; ++at) {
        if (data[at] == 0xff && data[at + 1] == 0x4f && data[at + 2] == 0xff && data[at + 3] == 0x51) {
            const unsigned char* siz = data + at + 4 + 4; // past Lsiz and Rsiz
            const long long width = static_cast<long long>(BigEndian32(siz)) - BigEndian32(siz + 8);
            const long long height = static_cast<long long>(BigEndian32(siz + 4)) - BigEndian32(siz + 12);
            return PixelSize{width, height};
        }
    }
    return std::nullopt;
}

long long IntegerOf(QPDFObjectHandle dictionary, const char* key)
{
    QPDFObjectHandle value = dictionary.getKey(key);
    if (value.isInteger())
        return value.getIntValue();
    if (value.isReal())
        return static_cast<long long>(value.getNumericValue());
    return 0;
}

bool HasFilter(QPDFObjectHandle dictionary, const char* name)
{
    QPDFObjectHandle filter = dictionary.getKey("/Filter");
    if (filter.isName())
        return filter.getName() == name;
    if (filter.isArray()) {
        for (QPDFObjectHandle one : filter.getArrayAsVector())
            if (one.isName() && one.getName() == name)
                return true;
    }
    return false;
}

// The image's declared size and, for JBIG2 and JPEG 2000, the sizes in its data.
Refusal CheckImage(QPDFObjectHandle image)
{
    QPDFObjectHandle dictionary = image.getDict();
    const PixelSize declared{IntegerOf(dictionary, "/Width"), IntegerOf(dictionary, "/Height")};
    if (!FitsAPage(declared))
        return ImageTooLarge(declared);
    const bool jbig2 = HasFilter(dictionary, "/JBIG2Decode");
    const bool jpx = HasFilter(dictionary, "/JPXDecode");
    if (!jbig2 && !jpx)
        return {};
    const std::shared_ptr<Buffer> raw = image.getRawStreamData();
    if (jbig2) {
        std::vector<PixelSize> sizes = Jbig2Sizes(raw->getBuffer(), raw->getSize());
        QPDFObjectHandle parameters = dictionary.getKey("/DecodeParms");
        if (parameters.isArray() && parameters.getArrayNItems() > 0)
            parameters = parameters.getArrayItem(0);
        if (parameters.isDictionary() && parameters.getKey("/JBIG2Globals").isStream()) {
            const std::shared_ptr<Buffer> globals = parameters.getKey("/JBIG2Globals").getRawStreamData();
            const std::vector<PixelSize> more = Jbig2Sizes(globals->getBuffer(), globals->getSize());
            sizes.insert(sizes.end(), more.begin(), more.end());
        }
        for (const PixelSize& size : sizes)
            if (!FitsAPage(size))
                return ImageTooLarge(size);
    } else if (const std::optional<PixelSize> size = JpxSize(raw->getBuffer(), raw->getSize())) {
        if (!FitsAPage(*size))
            return ImageTooLarge(*size);
    }
    return {};
}

// Every image a resource dictionary can draw, through forms, patterns and
// soft masks; seen keeps each object once (forms may refer to each other).
Refusal CheckResources(QPDFObjectHandle resources, std::set<QPDFObjGen>& seen);

Refusal CheckXObject(QPDFObjectHandle object, std::set<QPDFObjGen>& seen)
{
    if (!object.isStream() || (object.isIndirect() && !seen.insert(object.getObjGen()).second))
        return {};
    QPDFObjectHandle dictionary = object.getDict();
    QPDFObjectHandle subtype = dictionary.getKey("/Subtype");
    if (subtype.isName() && subtype.getName() == "/Image") {
        if (Refusal refusal = CheckImage(object))
            return refusal;
        for (const char* mask : {"/SMask", "/Mask"})
            if (Refusal refusal = CheckXObject(dictionary.getKey(mask), seen))
                return refusal;
        return {};
    }
    return CheckResources(dictionary.getKey("/Resources"), seen);
}

Refusal CheckResources(QPDFObjectHandle resources, std::set<QPDFObjGen>& seen)
{
    if (!resources.isDictionary())
        return {};
    if (resources.isIndirect() && !seen.insert(resources.getObjGen()).second)
        return {};
    for (const char* group : {"/XObject", "/Pattern"}) {
        QPDFObjectHandle objects = resources.getKey(group);
        if (!objects.isDictionary())
            continue;
        for (const std::string& key : objects.getKeys()) {
            QPDFObjectHandle object = objects.getKey(key);
            if (Refusal refusal = CheckXObject(object, seen))
                return refusal;
        }
    }
    QPDFObjectHandle states = resources.getKey("/ExtGState");
    if (states.isDictionary()) {
        for (const std::string& key : states.getKeys()) {
            QPDFObjectHandle mask =
                states.getKey(key).isDictionary() ? states.getKey(key).getKey("/SMask") : QPDFObjectHandle::newNull();
            if (mask.isDictionary())
                if (Refusal refusal = CheckXObject(mask.getKey("/G"), seen))
                    return refusal;
        }
    }
    return {};
}

Refusal Unreadable()
{
    return {RefusalKind::Damaged, QStringLiteral("Die Datei ist beschädigt oder kein lesbares PDF.")};
}

} // namespace

struct PdfStructure::Parsed {
    mutable std::mutex mutex;
    QPDF pdf;
    std::vector<QPDFPageObjectHelper> pages;
    long long declaredPages = 0;
};

PdfStructure::PdfStructure(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {}

PdfStructure::~PdfStructure() = default;

std::unique_ptr<PdfStructure> PdfStructure::Open(const QString& path, Refusal& refusal)
{
    auto parsed = std::make_unique<Parsed>();
    try {
        // qpdf's warnings about a damaged file would only clutter the terminal.
        const std::shared_ptr<QPDFLogger> logger = QPDFLogger::create();
        logger->setWarn(logger->discard());
        logger->setError(logger->discard());
        logger->setInfo(logger->discard());
        parsed->pdf.setLogger(logger);
        parsed->pdf.setSuppressWarnings(true);
        parsed->pdf.processFile(QFile::encodeName(path).constData());
        QPDFObjectHandle tree = parsed->pdf.getRoot().getKey("/Pages");
        parsed->declaredPages = tree.isDictionary() ? IntegerOf(tree, "/Count") : 0;
        parsed->pages = QPDFPageDocumentHelper(parsed->pdf).getAllPages();
    } catch (const QPDFExc& failure) {
        refusal = failure.getErrorCode() == qpdf_e_password
            ? Refusal{RefusalKind::PasswordLocked,
                      QStringLiteral("Die Datei ist mit einem Kennwort geschützt; bitte ohne Kennwort speichern und "
                                     "erneut einlesen.")}
            : Unreadable();
        return nullptr;
    } catch (const std::exception&) {
        refusal = Unreadable();
        return nullptr;
    }
    return std::unique_ptr<PdfStructure>(new PdfStructure(std::move(parsed)));
}

int PdfStructure::PageCount() const
{
    return static_cast<int>(parsed_->pages.size());
}

long long PdfStructure::DeclaredPageCount() const
{
    return parsed_->declaredPages;
}

Refusal PdfStructure::CheckDrawing(int page) const
{
    const std::lock_guard lock(parsed_->mutex);
    if (page < 1 || page > PageCount())
        return {RefusalKind::Damaged, QStringLiteral("Die Seite fehlt in der Datei.")};
    try {
        QPDFPageObjectHelper& pdfPage = parsed_->pages[static_cast<std::size_t>(page - 1)];
        std::set<QPDFObjGen> seen;
        return CheckResources(pdfPage.getAttribute("/Resources", false), seen);
    } catch (const std::exception&) {
        return {RefusalKind::Damaged,
                QStringLiteral("Die Seite lässt sich nicht darstellen; die Datei ist wohl beschädigt.")};
    }
}

} // namespace boegen::reading
