/*
 * Answers questions about a PDF from its objects, read with qpdf, before poppler draws any of it.
 * Open parses the file once into Parsed and, when the page tree or cross-reference misstates the
 * file, also prepares a rewritten copy for drawing. CheckDrawing and ScannedImage then work on the
 * parsed pages one caller at a time, under the mutex in Parsed. ScannedImage records a page's
 * operators, replays them to find where the only image is placed, and has DirectImage and
 * PlaceImage describe its coding and orientation. Whatever falls outside that narrow pattern gives
 * nullopt, so each helper gives up rather than approximate.
 */
#include "pdf_structure.h"

#include "page_size_limits.h"
#include "pdf_drawing_check.h"
#include "pdf_values.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace boegen::reading {

namespace {

// ---- the one image of a scanner's page ----

struct ContentOperation {
    std::string name;
    // In PDF content the operands come before their operator, so they are complete once the name
    // is known.
    std::vector<QPDFObjectHandle> operands;
};

// The page's operators with their operands; stops at an inline image or
// at more operators than a scanner writes.
class ContentRecorder : public QPDFObjectHandle::ParserCallbacks {
public:
    void handleObject(QPDFObjectHandle object) override
    {
        // The size is tested before the next object is taken, so 401 operators can be recorded;
        // whatever follows them, even a lone operand, makes the page unsuitable.
        if (object.isInlineImage() || operations.size() > kMaxOperations) {
            unsuitable = true;
            terminateParsing();
        } else if (object.isOperator()) {
            operations.push_back({object.getOperatorValue(), std::move(operands)});
            // A moved-from vector is valid but its content is unspecified; clearing it makes sure
            // the next operator starts with no operands.
            operands.clear();
        } else {
            operands.push_back(object);
        }
    }
    void handleEOF() override {}

    static constexpr std::size_t kMaxOperations = 400;
    std::vector<ContentOperation> operations;
    std::vector<QPDFObjectHandle> operands;
    // Must be checked before operations is used: when it is set, the list is cut off and may lack
    // later painting.
    bool unsuitable = false;
};

// Operators that change only the graphics state, never paint.
bool OnlySetsState(const std::string& name)
{
    // Path, clipping, text and shading operators are missing here on purpose of the replay in
    // ScannedImage: a page with even a clipping rectangle (re, W, n) is not taken as a plain scan.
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
    // Each key has to be known and harmless; one unknown key, such as a transfer function's /TR,
    // rejects the whole state.
    for (const std::string& key : state.getKeys()) {
        QPDFObjectHandle value = state.getKey(key);
        if (key == "/CA" || key == "/ca") {
            // A little rounding is allowed: 0.9995 counts as opaque, 0.99 does not.
            if (!value.isNumber() || value.getNumericValue() < 0.999)
                return false;
        } else if (key == "/BM") {
            // PDF also allows an array of blend modes here; that is rejected, as only a single
            // name is understood.
            if (!value.isName() || (value.getName() != "/Normal" && value.getName() != "/Compatible"))
                return false;
        } else if (key == "/SMask") {
            // /None switches a mask off; a mask dictionary would change how the image shows.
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
    // Indexed, CMYK and other spaces end in 0, on which DirectImage gives up.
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
            // Only the number of components is taken from the profile: /N 1 or 3 is accepted, /N 4
            // gives 0.
            const long long components = PdfInteger(space.getArrayItem(1).getDict(), "/N");
            return components == 1 || components == 3 ? static_cast<int>(components) : 0;
        }
    }
    return 0;
}

// The one filter of an image, "" for none; nullopt for a chain.
std::optional<std::string> SingleFilter(QPDFObjectHandle dictionary)
{
    // An empty string (no filter, raw samples) and nullopt (cannot be handled) mean different
    // things to the caller. An array of one name counts as that name; an empty array or a chain
    // gives nullopt.
    QPDFObjectHandle filter = dictionary.getKey("/Filter");
    if (filter.isNull())
        return std::string();
    if (filter.isArray() && filter.getArrayNItems() == 1)
        filter = filter.getArrayItem(0);
    if (filter.isName())
        return filter.getName();
    return std::nullopt;
}

// Unwraps an array of one entry, just as SingleFilter does, so that filter and parameters belong
// together. The result may be null or no dictionary, so callers test it before use.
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
    // One pair of limits for each component: grey needs 2 numbers, RGB needs 6.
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
        // All components must agree, as a single flag describes the image: [1 0 1 0 1 0] gives
        // true, while [1 0 0 1 0 1] fails at its second pair.
        if (inverted && *inverted != thisOne)
            return std::nullopt;
        inverted = thisOne;
    }
    return inverted.value_or(false);
}

// A direction on the page as shown, with y pointing down. It counts as level or upright when its
// other part is at most a thousandth: (595, 0.5) is horizontal, (595, 1) is not. The test for more
// than 0 keeps a zero vector, from a collapsed matrix, from being both.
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
bool PlaceImage(const PdfMatrix& placement, const QPDFObjectHandle::Rectangle& box, int rotate, ScannedPdfImage& image)
{
    // The four corners of the unit square, (0,0), (1,0), (0,1) and (1,1), sent through the matrix.
    // Taking the smallest and largest makes the box test independent of flips and turns: a = -595
    // with e = 595 still spans 0 to 595.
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
    // A page 595 points wide allows 5.95 points at each edge; one 100 points wide allows 1.5, as a
    // hundredth would be less.
    const double toleranceX = std::max(1.5, 0.01 * width);
    const double toleranceY = std::max(1.5, 0.01 * height);
    if (std::abs(left - box.llx) > toleranceX || std::abs(right - box.urx) > toleranceX
        || std::abs(bottom - box.lly) > toleranceY || std::abs(top - box.ury) > toleranceY)
        return false;
    // Image columns run along the unit square's x, rows down its y; shown
    // with y downwards, then turned by the page's /Rotate.
    Direction columns{placement.a, -placement.b};
    // An image's first row lies at the top of the unit square, so going down the rows means going
    // from y = 1 to y = 0: (-c, -d) in PDF space, and (-c, d) once y points down.
    Direction rows{-placement.c, placement.d};
    // Rotate is 0, 90, 180 or 270 here, so this makes none to three quarter turns. An upright
    // image with columns (595, 0) and rows (0, 842) on a page with /Rotate 90 becomes columns (0,
    // 595) and rows (-842, 0): transposed and mirrored in x.
    for (int turn = 0; turn < rotate / 90; ++turn) {
        columns = columns.Turned();
        rows = rows.Turned();
    }
    if (columns.Horizontal() && rows.Vertical()) {
        image.transposed = false;
        image.mirrorX = columns.x < 0;
        image.mirrorY = rows.y < 0;
    } else if (columns.Vertical() && rows.Horizontal()) {
        // Once transposed, the image's rows run across the page, so mirrorX follows from rows and
        // mirrorY from columns, the reverse of the branch above.
        image.transposed = true;
        image.mirrorX = rows.x < 0;
        image.mirrorY = columns.y < 0;
    } else {
        // Slanted, skewed or collapsed placements cannot be expressed by a transposition and two
        // mirrorings.
        return false;
    }
    // The size as shown: a box of 595 by 842 points turned by 90 or 270 degrees becomes 842 by
    // 595.
    image.pagePoints = rotate % 180 == 0 ? QSizeF(width, height) : QSizeF(height, width);
    return true;
}

// Makes a deep copy, so the bytes stay valid after qpdf's buffer is released and can be used
// without the lock.
QByteArray BytesOf(const std::shared_ptr<Buffer>& buffer)
{
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
}

// The image and how it is coded, when the reader can decode it itself.
std::optional<ScannedPdfImage> DirectImage(QPDFObjectHandle object)
{
    QPDFObjectHandle dictionary = object.getDict();
    QPDFObjectHandle mask = dictionary.getKey("/ImageMask");
    // A stencil mask is painted in the current colour, and masked images let what lies beneath
    // show through; the samples alone would not give the page's look.
    if ((mask.isBool() && mask.getBoolValue()) || !dictionary.getKey("/SMask").isNull()
        || !dictionary.getKey("/Mask").isNull())
        return std::nullopt;
    const std::optional<std::string> filter = SingleFilter(dictionary);
    if (!filter)
        return std::nullopt;
    const long long width = PdfInteger(dictionary, "/Width");
    // Each side is compared with the limit before the two are multiplied, so the product is at
    // most 64,000,000 squared, about 4.1e15, and cannot overflow; the casts to int below rely on
    // the same check.
    const long long height = PdfInteger(dictionary, "/Height");
    // Larger images are refused before they are decoded (pdf_drawing_check.h).
    if (width < 1 || height < 1 || width > kMaxImagePixels || height > kMaxImagePixels
        || width * height > kMaxImagePixels)
        return std::nullopt;
    ScannedPdfImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    // The fax and JBIG2 branches replace this with 1, as those codings have one bit a sample; the
    // JPEG and flate branches check it.
    image.bitsPerComponent = static_cast<int>(PdfInteger(dictionary, "/BitsPerComponent"));
    image.components = ComponentsOf(dictionary.getKey("/ColorSpace"));
    if (image.width < 1 || image.height < 1 || image.components == 0)
        return std::nullopt;
    QPDFObjectHandle parameters = FirstParameters(dictionary);
    if (*filter == "/DCTDecode") {
        image.coding = ScannedPdfImage::Coding::Dct;
        if (image.bitsPerComponent != 8)
            return std::nullopt;
        // Raw stream data is still encoded; image.coding tells the reader which coding to undo.
        // The other branches do the same.
        image.data = BytesOf(object.getRawStreamData());
    } else if (*filter == "/CCITTFaxDecode") {
        image.coding = ScannedPdfImage::Coding::Ccitt;
        image.bitsPerComponent = 1;
        if (image.components != 1)
            return std::nullopt;
        // 1728 is the PDF default when /Columns is absent. A 2480 pixel wide image without that
        // entry therefore fails the comparison below, since its code would be read with the wrong
        // row length.
        long long columns = 1728;
        long long rows = image.height;
        if (parameters.isDictionary()) {
            // The sign of K selects the code: negative is Group 4, zero is one-dimensional Group
            // 3, positive is mixed Group 3.
            image.k = static_cast<int>(PdfInteger(parameters, "/K"));
            if (parameters.hasKey("/Columns"))
                columns = PdfInteger(parameters, "/Columns");
            if (parameters.hasKey("/Rows"))
                rows = PdfInteger(parameters, "/Rows");
            QPDFObjectHandle blackIs1 = parameters.getKey("/BlackIs1");
            image.blackIs1 = blackIs1.isBool() && blackIs1.getBoolValue();
            QPDFObjectHandle aligned = parameters.getKey("/EncodedByteAlign");
            image.byteAligned = aligned.isBool() && aligned.getBoolValue();
            QPDFObjectHandle endOfBlock = parameters.getKey("/EndOfBlock");
            // A G4 code aligned to bytes, or a G3 code without its end, libtiff does not read.
            if ((image.k < 0 && image.byteAligned) || (endOfBlock.isBool() && !endOfBlock.getBoolValue()))
                return std::nullopt;
        }
        // The fax code must describe exactly the image's size; an explicit /Rows that differs from
        // the height, even 0, is turned down as well.
        if (columns != image.width || rows != image.height)
            return std::nullopt;
        image.data = BytesOf(object.getRawStreamData());
    } else if (*filter == "/JBIG2Decode") {
        image.coding = ScannedPdfImage::Coding::Jbig2;
        image.bitsPerComponent = 1;
        if (image.components != 1)
            return std::nullopt;
        // JBIG2 images may share segments such as symbol dictionaries in a separate stream; the
        // image's own data may refer to them, so both are handed over.
        QPDFObjectHandle globals =
            parameters.isDictionary() ? parameters.getKey("/JBIG2Globals") : QPDFObjectHandle::newNull();
        if (globals.isStream())
            image.globals = BytesOf(globals.getRawStreamData());
        image.data = BytesOf(object.getRawStreamData());
    } else if (*filter == "/FlateDecode" || filter->empty()) {
        // Accepts 8 bits for grey or RGB and 1 bit for grey only; 2, 4 and 16 bits, or RGB with 1
        // bit, give nullopt.
        if (image.bitsPerComponent != 8 && !(image.bitsPerComponent == 1 && image.components == 1))
            return std::nullopt;
        // Rows with a PNG or TIFF predictor are drawn: poppler reads them
        // row by row, where inflating the whole stream first is unbounded.
        if (parameters.isDictionary() && PdfInteger(parameters, "/Predictor") > 1)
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

// Creates a separate logger for each document, leaving qpdf's shared default logger as it is.
std::shared_ptr<QPDFLogger> SilentLogger()
{
    // qpdf's warnings about a damaged file would only clutter the terminal.
    const std::shared_ptr<QPDFLogger> logger = QPDFLogger::create();
    logger->setWarn(logger->discard());
    logger->setError(logger->discard());
    logger->setInfo(logger->discard());
    return logger;
}

// What poppler cannot draw as it is, though its pages are there: a page
// tree whose /Count differs from the pages it holds (poppler then finds no
// page at all), or a cross-reference that claims far more objects than
// the file holds (poppler reserves about 40 bytes for each in every
// document the reading threads open: a 450-byte file claiming 30 million
// objects took 1.2 GB for each). Such a file is drawn from a copy that
// qpdf writes again from the file, its pages in one flat tree and its
// objects numbered without gaps; the streams stay as they are.
QByteArray RepairedCopy(QPDF& pdf, const QString& path, long long declaredPages, std::size_t pages)
{
    // Gaps in the numbering are common, so small files get some leeway: with 8 entries in the
    // table, up to 2 * 8 + 1000 = 1016 claimed objects pass.
    constexpr long long kSlack = 1000;
    const std::map<QPDFObjGen, QPDFXRefEntry> table = pdf.getXRefTable();
    long long highest = 0;
    for (const auto& entry : table)
        highest = std::max<long long>(highest, entry.first.getObj());
    // Object numbers start at 0, so /Size should be one more than the highest number; the larger
    // of both claims counts, as either one may be inflated.
    const long long claimed = std::max(highest + 1, PdfInteger(pdf.getTrailer(), "/Size"));
    const bool objectsLie = claimed > 2 * static_cast<long long>(table.size()) + kSlack;
    const bool countLies = declaredPages != static_cast<long long>(pages);
    if (!objectsLie && !countLies)
        return {};
    try {
        // A second reading of the file, so that the pages the threads share stay as read.
        QPDF repaired;
        repaired.setLogger(SilentLogger());
        repaired.setSuppressWarnings(true);
        repaired.processFile(QFile::encodeName(path).constData());
        // Resources, page boxes and /Rotate may be inherited from intermediate tree nodes. They
        // have to be moved to the pages before the flat tree below cuts those nodes off.
        repaired.pushInheritedAttributesToPage();
        // Collected while the old tree still leads to the pages; this list then becomes the new
        // /Kids.
        std::vector<QPDFObjectHandle> all = repaired.getAllPages();
        QPDFObjectHandle tree = repaired.getRoot().getKey("/Pages");
        for (QPDFObjectHandle& page : all)
            page.replaceKey("/Parent", tree);
        tree.replaceKey("/Kids", QPDFObjectHandle::newArray(all));
        tree.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(all.size())));
        // The tree was changed directly through its objects, so qpdf's cached page list has to be
        // rebuilt before writing.
        repaired.updateAllPagesCache();
        QPDFWriter writer(repaired);
        writer.setOutputMemory();
        // Together with the next setting this keeps qpdf from decoding or recompressing streams,
        // so image data is passed on as stored.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.write();
        const std::shared_ptr<Buffer> copy = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(copy->getBuffer()), static_cast<qsizetype>(copy->getSize()));
    } catch (const std::exception&) {
        // An empty result also means that no copy was needed; a failed rewrite does not keep Open
        // from succeeding.
        return {};
    }
}

QString CreatorOf(QPDF& pdf)
{
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    if (!info.isDictionary() || !info.getKey("/Creator").isString())
        return {};
    // getUTF8Value converts from the PDF's own text encodings to UTF-8, which is what
    // fromStdString expects.
    return QString::fromStdString(info.getKey("/Creator").getUTF8Value());
}

Refusal Unreadable()
{
    return {RefusalKind::Damaged, QStringLiteral("Die Datei ist beschädigt oder kein lesbares PDF.")};
}

} // namespace

// What Open has read. The page helpers refer to objects owned by pdf and are declared after it, so
// they are destroyed first. qpdf loads objects on demand, so even reading a page can change pdf;
// work on pages has to hold the mutex. The count, creator and copy are set in Open and not changed
// afterwards, so they are read without it.
struct PdfStructure::Parsed {
    mutable std::mutex mutex;
    QPDF pdf;
    std::vector<QPDFPageObjectHelper> pages;
    long long declaredPages = 0;
    QString creator;
    QByteArray drawingCopy;
};

PdfStructure::PdfStructure(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {}

// Defined here because destroying the unique_ptr needs the complete type Parsed.
PdfStructure::~PdfStructure() = default;

// Returns nullptr with refusal set on failure; on success refusal is left untouched.
std::unique_ptr<PdfStructure> PdfStructure::Open(const QString& path, Refusal& refusal)
{
    auto parsed = std::make_unique<Parsed>();
    try {
        // Set before processFile, which may already warn while reading a damaged cross-reference.
        parsed->pdf.setLogger(SilentLogger());
        parsed->pdf.setSuppressWarnings(true);
        parsed->pdf.processFile(QFile::encodeName(path).constData());
        QPDFObjectHandle tree = parsed->pdf.getRoot().getKey("/Pages");
        // The count as the root node claims it, kept apart from the pages found below;
        // RepairedCopy compares the two. Without a tree dictionary it is 0.
        parsed->declaredPages = tree.isDictionary() ? PdfInteger(tree, "/Count") : 0;
        parsed->pages = QPDFPageDocumentHelper(parsed->pdf).getAllPages();
        parsed->creator = CreatorOf(parsed->pdf);
        parsed->drawingCopy = RepairedCopy(parsed->pdf, path, parsed->declaredPages, parsed->pages.size());
    } catch (const QPDFExc& failure) {
        // QPDFExc derives from std::exception, so its handler has to come first; otherwise a
        // locked file would be reported as damaged.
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

// Must not take the mutex: CheckDrawing and ScannedImage call it while holding it, and std::mutex
// cannot be locked twice by one thread.
int PdfStructure::PageCount() const
{
    return static_cast<int>(parsed_->pages.size());
}

long long PdfStructure::DeclaredPageCount() const
{
    return parsed_->declaredPages;
}

QString PdfStructure::Creator() const
{
    return parsed_->creator;
}

// Empty when the file itself can be drawn or the rewrite failed. QByteArray shares its data, so
// returning it does not duplicate the bytes.
QByteArray PdfStructure::DrawingCopy() const
{
    return parsed_->drawingCopy;
}

PageDrawing PdfStructure::CheckDrawing(int page, const std::atomic<bool>* cancelled) const
{
    // Held for the whole check, so checks of one document run one after another; cancelled is
    // atomic and can be set by another thread meanwhile.
    const std::lock_guard lock(parsed_->mutex);
    // Pages are numbered from 1, so page 1 is element 0.
    if (page < 1 || page > PageCount())
        return {{RefusalKind::Damaged, QStringLiteral("Die Seite fehlt in der Datei.")}, 0};
    try {
        return CheckPageDrawing(parsed_->pages[static_cast<std::size_t>(page - 1)], cancelled);
    } catch (const std::exception&) {
        return {{RefusalKind::Damaged,
                 QStringLiteral("Die Seite lässt sich nicht darstellen; die Datei ist wohl beschädigt.")},
                0};
    }
}

// Describes the page's image when the page is nothing but that image, filling its box. Nullopt is
// no error: such a page is to be drawn instead.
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
        std::vector<PdfMatrix> saved;
        PdfMatrix current;
        std::optional<PdfMatrix> placement;
        QPDFObjectHandle image;
        for (ContentOperation& operation : recorder.operations) {
            const std::string& name = operation.name;
            if (name == "q") {
                // Only the matrix needs saving; the other state operators let through here do not
                // affect where the image lies.
                saved.push_back(current);
            } else if (name == "Q") {
                if (saved.empty())
                    return std::nullopt;
                current = saved.back();
                saved.pop_back();
            } else if (name == "cm") {
                const std::optional<PdfMatrix> matrix = PdfMatrixOf(operation.operands);
                if (!matrix)
                    return std::nullopt;
                // The new matrix applies first, then the one before it: after a scaling by 0.24,
                // an image matrix of 2480 by 3508 covers 595.2 by 841.92 points, an A4 page.
                current = matrix->Then(current);
            } else if (name == "gs") {
                if (operation.operands.size() != 1 || !operation.operands[0].isName())
                    return std::nullopt;
                QPDFObjectHandle states = resources.getKey("/ExtGState");
                // A name missing from the resources yields null, which HarmlessState rejects.
                if (!states.isDictionary() || !HarmlessState(states.getKey(operation.operands[0].getName())))
                    return std::nullopt;
            } else if (name == "Do") {
                // A second Do ends the attempt, even for the same image, so placement also records
                // that an image was found.
                if (placement || operation.operands.size() != 1 || !operation.operands[0].isName())
                    return std::nullopt;
                QPDFObjectHandle objects = resources.getKey("/XObject");
                if (!objects.isDictionary())
                    return std::nullopt;
                image = objects.getKey(operation.operands[0].getName());
                if (!image.isStream() || !image.getDict().getKey("/Subtype").isName()
                    || image.getDict().getKey("/Subtype").getName() != "/Image")
                    return std::nullopt;
                // Copied at the moment of drawing; later cm or Q operators do not move the image.
                placement = current;
            } else if (!OnlySetsState(name)) {
                return std::nullopt;
            }
        }
        if (!placement)
            return std::nullopt;
        long long rotate = 0;
        QPDFObjectHandle rotation = pdfPage.getAttribute("/Rotate", false);
        // Brings any whole number into 0 to 359: -90 gives -90, then 270, and 450 gives 90. An
        // absent or non-integer /Rotate leaves 0.
        if (rotation.isInteger())
            rotate = ((rotation.getIntValue() % 360) + 360) % 360;
        if (rotate % 90 != 0)
            return std::nullopt;
        // The crop box is the part of the page that is shown, so the image is measured against it;
        // the media box steps in when it is no valid rectangle.
        QPDFObjectHandle box = pdfPage.getCropBox(false, false);
        if (!box.isRectangle())
            box = pdfPage.getMediaBox(false);
        if (!box.isRectangle())
            return std::nullopt;
        QPDFObjectHandle::Rectangle area = box.getArrayAsRectangle();
        // A PDF rectangle may name any two opposite corners: [595 842 0 0] becomes [0 0 595 842].
        // PlaceImage needs positive sides for its tolerances.
        if (area.llx > area.urx)
            std::swap(area.llx, area.urx);
        if (area.lly > area.ury)
            std::swap(area.lly, area.ury);
        std::optional<ScannedPdfImage> direct = DirectImage(image);
        // PlaceImage completes the description that DirectImage began, so the result is returned
        // only when both succeed.
        if (!direct || !PlaceImage(*placement, area, static_cast<int>(rotate), *direct))
            return std::nullopt;
        return direct;
    } catch (const std::exception&) {
        // Drawn, poppler names the damage.
        return std::nullopt;
    }
}

} // namespace boegen::reading
