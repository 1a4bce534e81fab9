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

#include <algorithm>
#include <cmath>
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

// ---- the one image of a scanner's page ----

// A PDF matrix [a b c d e f]; points are row vectors, p' = p · M.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // This matrix applied first, then other (the "cm" operator: CTM' = M · CTM).
    Matrix Then(const Matrix& other) const
    {
        return {a * other.a + b * other.c, a * other.b + b * other.d,           c * other.a + d * other.c,
                c * other.b + d * other.d, e * other.a + f * other.c + other.e, e * other.b + f * other.d + other.f};
    }
};

struct ContentOperation {
    std::string name;
    std::vector<QPDFObjectHandle> operands;
};

// The page's operators with their operands; stops at an inline image or
// at more operators than a scanner writes.
class ContentRecorder : public QPDFObjectHandle::ParserCallbacks {
public:
    void handleObject(QPDFObjectHandle object) override
    {
        if (object.isInlineImage() || operations.size() > kMaxOperations) {
            unsuitable = true;
            terminateParsing();
        } else if (object.isOperator()) {
            operations.push_back({object.getOperatorValue(), std::move(operands)});
            operands.clear();
        } else {
            operands.push_back(object);
        }
    }
    void handleEOF() override {}

    static constexpr std::size_t kMaxOperations = 400;
    std::vector<ContentOperation> operations;
    std::vector<QPDFObjectHandle> operands;
    bool unsuitable = false;
};

// Operators that change only the graphics state, never paint.
bool OnlySetsState(const std::string& name)
{
    static const std::set<std::string> harmless = {"w",   "J",   "j",  "M",  "d",  "ri", "i",  "BMC", "BDC",
                                                   "EMC", "MP",  "DP", "BX", "EX", "cs", "CS", "sc",  "scn",
                                                   "SC",  "SCN", "g",  "G",  "rg", "RG", "k",  "K"};
    return harmless.count(name) > 0;
}

// A graphics state that leaves an image as it is: opaque, normal blending,
// no soft mask, no transfer function.
bool HarmlessState(QPDFObjectHandle state)
{
    if (!state.isDictionary())
        return false;
    for (const std::string& key : state.getKeys()) {
        QPDFObjectHandle value = state.getKey(key);
        if (key == "/CA" || key == "/ca") {
            if (!value.isNumber() || value.getNumericValue() < 0.999)
                return false;
        } else if (key == "/BM") {
            if (!value.isName() || (value.getName() != "/Normal" && value.getName() != "/Compatible"))
                return false;
        } else if (key == "/SMask") {
            if (!value.isName() || value.getName() != "/None")
                return false;
        } else if (key == "/AIS") {
            if (!value.isBool() || value.getBoolValue())
                return false;
        } else {
            static const std::set<std::string> others = {"/Type", "/OP", "/op", "/OPM", "/SA", "/LW", "/LC",
                                                         "/LJ",   "/ML", "/D",  "/RI",  "/FL", "/SM", "/TK"};
            if (others.count(key) == 0)
                return false;
        }
    }
    return true;
}

// 1 or 3 components of a colour space shown as it is, else 0.
int ComponentsOf(QPDFObjectHandle space)
{
    if (space.isName()) {
        const std::string name = space.getName();
        if (name == "/DeviceGray" || name == "/CalGray")
            return 1;
        if (name == "/DeviceRGB" || name == "/CalRGB")
            return 3;
        return 0;
    }
    if (space.isArray() && space.getArrayNItems() >= 1 && space.getArrayItem(0).isName()) {
        const std::string family = space.getArrayItem(0).getName();
        if (family == "/CalGray")
            return 1;
        if (family == "/CalRGB")
            return 3;
        if (family == "/ICCBased" && space.getArrayNItems() >= 2 && space.getArrayItem(1).isStream()) {
            const long long components = IntegerOf(space.getArrayItem(1).getDict(), "/N");
            return components == 1 || components == 3 ? static_cast<int>(components) : 0;
        }
    }
    return 0;
}

// The one filter of an image, "" for none; nullopt for a chain.
std::optional<std::string> SingleFilter(QPDFObjectHandle dictionary)
{
    QPDFObjectHandle filter = dictionary.getKey("/Filter");
    if (filter.isNull())
        return std::string();
    if (filter.isArray() && filter.getArrayNItems() == 1)
        filter = filter.getArrayItem(0);
    if (filter.isName())
        return filter.getName();
    return std::nullopt;
}

QPDFObjectHandle FirstParameters(QPDFObjectHandle dictionary)
{
    QPDFObjectHandle parameters = dictionary.getKey("/DecodeParms");
    if (parameters.isArray() && parameters.getArrayNItems() == 1)
        parameters = parameters.getArrayItem(0);
    return parameters;
}

// Whether /Decode keeps the samples (false), turns them round (true), or
// does something else (nullopt).
std::optional<bool> InvertedBy(QPDFObjectHandle decode, int components)
{
    if (decode.isNull())
        return false;
    if (!decode.isArray() || decode.getArrayNItems() != 2 * components)
        return std::nullopt;
    std::optional<bool> inverted;
    for (int i = 0; i < components; ++i) {
        QPDFObjectHandle low = decode.getArrayItem(2 * i);
        QPDFObjectHandle high = decode.getArrayItem(2 * i + 1);
        if (!low.isNumber() || !high.isNumber())
            return std::nullopt;
        const double from = low.getNumericValue();
        const double to = high.getNumericValue();
        bool thisOne = false;
        if (from == 0.0 && to == 1.0)
            thisOne = false;
        else if (from == 1.0 && to == 0.0)
            thisOne = true;
        else
            return std::nullopt;
        if (inverted && *inverted != thisOne)
            return std::nullopt;
        inverted = thisOne;
    }
    return inverted.value_or(false);
}

struct Direction {
    double x = 0;
    double y = 0;
    bool Horizontal() const { return std::abs(y) <= 1e-3 * std::abs(x) && std::abs(x) > 0; }
    bool Vertical() const { return std::abs(x) <= 1e-3 * std::abs(y) && std::abs(y) > 0; }
    // Turned a quarter clockwise on the page as shown (y downwards).
    Direction Turned() const { return {-y, x}; }
};

// Where the image lies on the page: its unit square through the matrix
// covers the page's box (to a point and a half, or a hundredth of a side),
// its columns and rows run along the page's sides.
bool PlaceImage(const Matrix& placement, const QPDFObjectHandle::Rectangle& box, int rotate, ScannedPdfImage& image)
{
    const double xs[] = {placement.e, placement.a + placement.e, placement.c + placement.e,
                         placement.a + placement.c + placement.e};
    const double ys[] = {placement.f, placement.b + placement.f, placement.d + placement.f,
                         placement.b + placement.d + placement.f};
    const double left = *std::min_element(std::begin(xs), std::end(xs));
    const double right = *std::max_element(std::begin(xs), std::end(xs));
    const double bottom = *std::min_element(std::begin(ys), std::end(ys));
    const double top = *std::max_element(std::begin(ys), std::end(ys));
    const double width = box.urx - box.llx;
    const double height = box.ury - box.lly;
    const double toleranceX = std::max(1.5, 0.01 * width);
    const double toleranceY = std::max(1.5, 0.01 * height);
    if (std::abs(left - box.llx) > toleranceX || std::abs(right - box.urx) > toleranceX
        || std::abs(bottom - box.lly) > toleranceY || std::abs(top - box.ury) > toleranceY)
        return false;
    // Image columns run along the unit square's x, rows down its y; shown
    // with y downwards, then turned by the page's /Rotate.
    Direction columns{placement.a, -placement.b};
    Direction rows{-placement.c, placement.d};
    for (int turn = 0; turn < rotate / 90; ++turn) {
        columns = columns.Turned();
        rows = rows.Turned();
    }
    if (columns.Horizontal() && rows.Vertical()) {
        image.transposed = false;
        image.mirrorX = columns.x < 0;
        image.mirrorY = rows.y < 0;
    } else if (columns.Vertical() && rows.Horizontal()) {
        image.transposed = true;
        image.mirrorX = rows.x < 0;
        image.mirrorY = columns.y < 0;
    } else {
        return false;
    }
    image.pagePoints = rotate % 180 == 0 ? QSizeF(width, height) : QSizeF(height, width);
    return true;
}

QByteArray BytesOf(const std::shared_ptr<Buffer>& buffer)
{
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
}

// The image and how it is coded, when the reader can decode it itself.
std::optional<ScannedPdfImage> DirectImage(QPDFObjectHandle object)
{
    QPDFObjectHandle dictionary = object.getDict();
    QPDFObjectHandle mask = dictionary.getKey("/ImageMask");
    if ((mask.isBool() && mask.getBoolValue()) || !dictionary.getKey("/SMask").isNull()
        || !dictionary.getKey("/Mask").isNull())
        return std::nullopt;
    const std::optional<std::string> filter = SingleFilter(dictionary);
    if (!filter)
        return std::nullopt;
    ScannedPdfImage image;
    image.width = static_cast<int>(IntegerOf(dictionary, "/Width"));
    image.height = static_cast<int>(IntegerOf(dictionary, "/Height"));
    image.bitsPerComponent = static_cast<int>(IntegerOf(dictionary, "/BitsPerComponent"));
    image.components = ComponentsOf(dictionary.getKey("/ColorSpace"));
    if (image.width < 1 || image.height < 1 || image.components == 0)
        return std::nullopt;
    QPDFObjectHandle parameters = FirstParameters(dictionary);
    if (*filter == "/DCTDecode") {
        image.coding = ScannedPdfImage::Coding::Dct;
        if (image.bitsPerComponent != 8)
            return std::nullopt;
        image.data = BytesOf(object.getRawStreamData());
    } else if (*filter == "/CCITTFaxDecode") {
        image.coding = ScannedPdfImage::Coding::Ccitt;
        image.bitsPerComponent = 1;
        if (image.components != 1)
            return std::nullopt;
        long long columns = 1728;
        long long rows = image.height;
        if (parameters.isDictionary()) {
            image.k = static_cast<int>(IntegerOf(parameters, "/K"));
            if (parameters.hasKey("/Columns"))
                columns = IntegerOf(parameters, "/Columns");
            if (parameters.hasKey("/Rows"))
                rows = IntegerOf(parameters, "/Rows");
            QPDFObjectHandle blackIs1 = parameters.getKey("/BlackIs1");
            image.blackIs1 = blackIs1.isBool() && blackIs1.getBoolValue();
            QPDFObjectHandle aligned = parameters.getKey("/EncodedByteAlign");
            image.byteAligned = aligned.isBool() && aligned.getBoolValue();
            QPDFObjectHandle endOfBlock = parameters.getKey("/EndOfBlock");
            // A G4 code aligned to bytes, or a G3 code without its end, libtiff does not read.
            if ((image.k < 0 && image.byteAligned) || (endOfBlock.isBool() && !endOfBlock.getBoolValue()))
                return std::nullopt;
        }
        if (columns != image.width || rows != image.height)
            return std::nullopt;
        image.data = BytesOf(object.getRawStreamData());
    } else if (*filter == "/FlateDecode" || filter->empty()) {
        if (image.bitsPerComponent != 8 && !(image.bitsPerComponent == 1 && image.components == 1))
            return std::nullopt;
        // Rows with a PNG or TIFF predictor are drawn: poppler reads them
        // row by row, where inflating the whole stream first is unbounded.
        if (parameters.isDictionary() && IntegerOf(parameters, "/Predictor") > 1)
            return std::nullopt;
        image.coding = filter->empty() ? ScannedPdfImage::Coding::Raw : ScannedPdfImage::Coding::Flate;
        image.data = BytesOf(object.getRawStreamData());
    } else {
        return std::nullopt;
    }
    // A JPEG's /Decode applies to its own components.
    const std::optional<bool> inverted = InvertedBy(dictionary.getKey("/Decode"), image.components);
    if (!inverted)
        return std::nullopt;
    image.inverted = *inverted;
    return image;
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

std::optional<ScannedPdfImage> PdfStructure::ScannedImage(int page) const
{
    const std::lock_guard lock(parsed_->mutex);
    if (page < 1 || page > PageCount())
        return std::nullopt;
    try {
        QPDFPageObjectHelper& pdfPage = parsed_->pages[static_cast<std::size_t>(page - 1)];
        ContentRecorder recorder;
        pdfPage.parseContents(&recorder);
        if (recorder.unsuitable)
            return std::nullopt;
        QPDFObjectHandle resources = pdfPage.getAttribute("/Resources", false);
        if (!resources.isDictionary())
            return std::nullopt;
        std::vector<Matrix> saved;
        Matrix current;
        std::optional<Matrix> placement;
        QPDFObjectHandle image;
        for (ContentOperation& operation : recorder.operations) {
            const std::string& name = operation.name;
            if (name == "q") {
                saved.push_back(current);
            } else if (name == "Q") {
                if (saved.empty())
                    return std::nullopt;
                current = saved.back();
                saved.pop_back();
            } else if (name == "cm") {
                if (operation.operands.size() != 6)
                    return std::nullopt;
                double values[6];
                for (std::size_t i = 0; i < 6; ++i) {
                    if (!operation.operands[i].isNumber())
                        return std::nullopt;
                    values[i] = operation.operands[i].getNumericValue();
                }
                current = Matrix{values[0], values[1], values[2], values[3], values[4], values[5]}.Then(current);
            } else if (name == "gs") {
                if (operation.operands.size() != 1 || !operation.operands[0].isName())
                    return std::nullopt;
                QPDFObjectHandle states = resources.getKey("/ExtGState");
                if (!states.isDictionary() || !HarmlessState(states.getKey(operation.operands[0].getName())))
                    return std::nullopt;
            } else if (name == "Do") {
                if (placement || operation.operands.size() != 1 || !operation.operands[0].isName())
                    return std::nullopt;
                QPDFObjectHandle objects = resources.getKey("/XObject");
                if (!objects.isDictionary())
                    return std::nullopt;
                image = objects.getKey(operation.operands[0].getName());
                if (!image.isStream() || !image.getDict().getKey("/Subtype").isName()
                    || image.getDict().getKey("/Subtype").getName() != "/Image")
                    return std::nullopt;
                placement = current;
            } else if (!OnlySetsState(name)) {
                return std::nullopt;
            }
        }
        if (!placement)
            return std::nullopt;
        long long rotate = 0;
        QPDFObjectHandle rotation = pdfPage.getAttribute("/Rotate", false);
        if (rotation.isInteger())
            rotate = ((rotation.getIntValue() % 360) + 360) % 360;
        if (rotate % 90 != 0)
            return std::nullopt;
        QPDFObjectHandle box = pdfPage.getCropBox(false, false);
        if (!box.isRectangle())
            box = pdfPage.getMediaBox(false);
        if (!box.isRectangle())
            return std::nullopt;
        QPDFObjectHandle::Rectangle area = box.getArrayAsRectangle();
        if (area.llx > area.urx)
            std::swap(area.llx, area.urx);
        if (area.lly > area.ury)
            std::swap(area.lly, area.ury);
        std::set<QPDFObjGen> seen;
        if (CheckXObject(image, seen))
            return std::nullopt; // refused by CheckDrawing
        std::optional<ScannedPdfImage> direct = DirectImage(image);
        if (!direct || !PlaceImage(*placement, area, static_cast<int>(rotate), *direct))
            return std::nullopt;
        return direct;
    } catch (const std::exception&) {
        // Drawn, poppler names the damage.
        return std::nullopt;
    }
}

} // namespace boegen::reading
