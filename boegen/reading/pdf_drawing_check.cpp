#include "pdf_drawing_check.h"

#include "image_file_decoding.h"
#include "jbig2_segments.h"
#include "page_size_limits.h"
#include "pdf_values.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace boegen::reading {

namespace {

// Operators read from a page's content, its forms, patterns and glyphs:
// no scan has a fraction as many, and reading one takes about a microsecond.
constexpr long long kMaxParsedOperators = 3'000'000;
// What one operator may make poppler draw without a chance to stop it,
// counted in operators (an image: its pixels / 100): about a second.
constexpr double kMaxUninterruptibleWork = 2'000'000;
// Cells of one tiling pattern over the page.
constexpr double kMaxPatternCells = 1'000'000;
// Forms in forms (poppler gives up at 100).
constexpr int kMaxNesting = 64;
// An image drawn costs about as much as this many operators per pixel.
constexpr double kWorkPerPixel = 0.01;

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

Refusal TooComplex(const QString& what)
{
    return {RefusalKind::TooComplex,
            QStringLiteral("Die Seite ist zu aufwendig gezeichnet: %1 (ein Scan braucht einen Bruchteil davon); sie "
                           "wird nicht gelesen.")
                .arg(what)};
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

struct JpxImage {
    PixelSize size;
    long long components = 1;
};

// The size and components in a JPEG 2000 stream's SIZ marker (ITU T.800,
// A.5.1), found in its first bytes whether the code stream stands alone or
// in a JP2 box.
std::optional<JpxImage> JpxImageOf(const unsigned char* data, std::size_t size)
{
    const std::size_t searched = std::min<std::size_t>(size, 65536);
    for (std::size_t at = 0; at + 4 + 20 <= searched; ++at) {
        if (data[at] == 0xff && data[at + 1] == 0x4f && data[at + 2] == 0xff && data[at + 3] == 0x51) {
            const unsigned char* siz = data + at + 4 + 4; // past Lsiz and Rsiz
            JpxImage image;
            image.size.width = static_cast<long long>(BigEndian32(siz)) - BigEndian32(siz + 8);
            image.size.height = static_cast<long long>(BigEndian32(siz + 4)) - BigEndian32(siz + 12);
            if (at + 8 + 34 <= size)
                image.components = std::max(1, (siz[32] << 8) | siz[33]);
            return image;
        }
    }
    return std::nullopt;
}

// How an image is coded, as far as its decoding's cost goes.
struct ImageCoding {
    bool jbig2 = false;
    bool jpx = false;
    bool dct = false;
};

ImageCoding CodingOfFilters(const std::vector<std::string>& filters)
{
    ImageCoding coding;
    for (const std::string& filter : filters) {
        coding.jbig2 = coding.jbig2 || filter == "/JBIG2Decode";
        coding.jpx = coding.jpx || filter == "/JPXDecode";
        coding.dct = coding.dct || filter == "/DCTDecode" || filter == "/DCT";
    }
    return coding;
}

std::vector<std::string> FilterNames(QPDFObjectHandle filter)
{
    std::vector<std::string> names;
    if (filter.isName())
        names.push_back(filter.getName());
    else if (filter.isArray())
        for (QPDFObjectHandle one : filter.getArrayAsVector())
            if (one.isName())
                names.push_back(one.getName());
    return names;
}

// The image's data checked for the sizes its own headers declare; what
// decoding it takes goes to bytes (openjpeg keeps 4 bytes a sample).
Refusal CheckImageData(const ImageCoding& coding, const unsigned char* data, std::size_t size, qint64& bytes)
{
    if (coding.jbig2) {
        // Poppler allocates the page's bitmap at the page information's size, whatever the dictionary says.
        const Jbig2Segments segments = ReadJbig2Segments(data, size);
        for (const Jbig2Segments::Size& found : segments.sizes)
            if (!FitsAPage({found.width, found.height}))
                return ImageTooLarge({found.width, found.height});
        bytes += segments.symbols * kJbig2BytesPerSymbol;
    }
    if (coding.jpx) {
        if (const std::optional<JpxImage> image = JpxImageOf(data, size)) {
            if (!FitsAPage(image->size))
                return ImageTooLarge(image->size);
            bytes += image->size.width * image->size.height * image->components * 4;
        }
    }
    if (coding.dct) {
        const QByteArray start(reinterpret_cast<const char*>(data),
                               static_cast<qsizetype>(std::min<std::size_t>(size, 65536)));
        bytes += JpegWorkingBytes(start);
    }
    return {};
}

// An image XObject: its declared size and, for JBIG2 and JPEG 2000, the
// sizes in its data (also in JBIG2's globals).
Refusal CheckImage(QPDFObjectHandle image, qint64& bytes)
{
    QPDFObjectHandle dictionary = image.getDict();
    const PixelSize declared{PdfInteger(dictionary, "/Width"), PdfInteger(dictionary, "/Height")};
    if (!FitsAPage(declared))
        return ImageTooLarge(declared);
    const ImageCoding coding = CodingOfFilters(FilterNames(dictionary.getKey("/Filter")));
    if (!coding.jbig2 && !coding.jpx && !coding.dct)
        return {};
    const std::shared_ptr<Buffer> raw = image.getRawStreamData();
    if (Refusal refusal = CheckImageData(coding, raw->getBuffer(), raw->getSize(), bytes))
        return refusal;
    if (coding.jbig2) {
        QPDFObjectHandle parameters = dictionary.getKey("/DecodeParms");
        if (parameters.isArray() && parameters.getArrayNItems() > 0)
            parameters = parameters.getArrayItem(0);
        if (parameters.isDictionary() && parameters.getKey("/JBIG2Globals").isStream()) {
            const std::shared_ptr<Buffer> globals = parameters.getKey("/JBIG2Globals").getRawStreamData();
            return CheckImageData(ImageCoding{true, false, false}, globals->getBuffer(), globals->getSize(), bytes);
        }
    }
    return {};
}

// Every image a resource dictionary holds, through forms, patterns, soft
// masks and Type 3 fonts, drawn or not; seen keeps each object once
// (forms may refer to each other).
Refusal CheckResources(QPDFObjectHandle resources, std::set<QPDFObjGen>& seen);

Refusal CheckXObject(QPDFObjectHandle object, std::set<QPDFObjGen>& seen)
{
    if (!object.isStream() || (object.isIndirect() && !seen.insert(object.getObjGen()).second))
        return {};
    QPDFObjectHandle dictionary = object.getDict();
    QPDFObjectHandle subtype = dictionary.getKey("/Subtype");
    if (subtype.isName() && subtype.getName() == "/Image") {
        qint64 bytes = 0;
        if (Refusal refusal = CheckImage(object, bytes))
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
        for (const std::string& key : objects.getKeys())
            if (Refusal refusal = CheckXObject(objects.getKey(key), seen))
                return refusal;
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
    QPDFObjectHandle fonts = resources.getKey("/Font");
    if (fonts.isDictionary()) {
        for (const std::string& key : fonts.getKeys()) {
            QPDFObjectHandle font = fonts.getKey(key);
            if (font.isDictionary() && font.getKey("/Subtype").isName()
                && font.getKey("/Subtype").getName() == "/Type3")
                if (Refusal refusal = CheckResources(font.getKey("/Resources"), seen))
                    return refusal;
        }
    }
    return {};
}

// ---- the page's content, operator by operator ----

// What the walk of one page shares across its streams.
struct Walk {
    const std::atomic<bool>* cancelled = nullptr;
    double pageArea = 1;
    long long parsed = 0;
    PageDrawing result;
    // Forms and pattern cells walked (and whether inside a glyph): the
    // smallest scale they were walked at, and what drawing them costs.
    struct Walked {
        double scale = 0;
        double cost = 0;
    };
    std::map<std::pair<QPDFObjGen, bool>, Walked> streams;
    // Type 3 fonts: what their dearest glyph costs; below 0 while it is worked out.
    std::map<QPDFObjGen, double> glyphCosts;
    // Images whose decoding is counted once.
    std::set<QPDFObjGen> images;

    bool Stopped() const { return static_cast<bool>(result.refusal); }
    void Stop(const Refusal& refusal)
    {
        if (!Stopped())
            result.refusal = refusal;
    }
};

using ResourceChain = std::vector<QPDFObjectHandle>;

double WalkStream(Walk& walk, QPDFObjectHandle stream, ResourceChain resources, const PdfMatrix& base, bool inGlyph,
                  int depth);

// One content stream: the graphics state as far as it matters (the
// transformation, the font) and what each operator draws. Its cost counts
// the operators it runs, its forms' and glyphs' costs and its images' pixels.
class ContentWalk : public QPDFObjectHandle::ParserCallbacks {
public:
    ContentWalk(Walk& walk, ResourceChain resources, const PdfMatrix& base, bool inGlyph, int depth)
        : walk_(walk), resources_(std::move(resources)), base_(base), ctm_(base), inGlyph_(inGlyph), depth_(depth)
    {
    }

    void handleObject(QPDFObjectHandle object) override
    {
        if (walk_.Stopped())
            return;
        if (object.isInlineImage()) {
            InlineImageData(object);
        } else if (!object.isOperator()) {
            operands_.push_back(object);
            return;
        } else {
            cost_ += 1;
            if (++walk_.parsed % 4096 == 0 && walk_.cancelled && walk_.cancelled->load())
                walk_.Stop({RefusalKind::Cancelled, QStringLiteral("Das Einlesen wurde abgebrochen.")});
            else if (walk_.parsed > kMaxParsedOperators)
                walk_.Stop(TooComplex(QStringLiteral("sie besteht aus mehr als %1 Millionen Zeichenbefehlen")
                                          .arg(kMaxParsedOperators / 1'000'000)));
            else
                Operator(object.getOperatorValue());
            operands_.clear();
        }
        if (walk_.Stopped())
            terminateParsing();
    }

    void handleEOF() override {}

    double Cost() const { return cost_; }

private:
    QPDFObjectHandle Resource(const char* category, QPDFObjectHandle name)
    {
        if (!name.isName())
            return QPDFObjectHandle::newNull();
        // Poppler looks a name up in the innermost resources first, then outwards.
        for (auto resources = resources_.rbegin(); resources != resources_.rend(); ++resources) {
            if (!resources->isDictionary())
                continue;
            QPDFObjectHandle group = resources->getKey(category);
            if (group.isDictionary() && group.hasKey(name.getName()))
                return group.getKey(name.getName());
        }
        return QPDFObjectHandle::newNull();
    }

    QPDFObjectHandle LastOperand() { return operands_.empty() ? QPDFObjectHandle::newNull() : operands_.back(); }

    void Operator(const std::string& name)
    {
        if (name == "q") {
            if (saved_.size() < 10'000)
                saved_.emplace_back(ctm_, glyphCost_);
        } else if (name == "Q") {
            if (!saved_.empty()) {
                std::tie(ctm_, glyphCost_) = saved_.back();
                saved_.pop_back();
            }
        } else if (name == "cm") {
            if (const std::optional<PdfMatrix> matrix = PdfMatrixOf(operands_))
                ctm_ = matrix->Then(ctm_);
        } else if (name == "Do") {
            Draw(Resource("/XObject", LastOperand()));
        } else if (name == "ID") {
            InlineImageDictionary();
        } else if (name == "scn" || name == "SCN") {
            UsePattern(Resource("/Pattern", LastOperand()));
        } else if (name == "gs") {
            UseState(Resource("/ExtGState", LastOperand()));
        } else if (name == "Tf") {
            if (operands_.size() == 2)
                glyphCost_ = GlyphCost(Resource("/Font", operands_[0]));
        } else if (name == "Tj" || name == "'" || name == "\"") {
            Show(LastOperand().isString() ? LastOperand().getStringValue().size() : 0);
        } else if (name == "TJ") {
            std::size_t characters = 0;
            if (LastOperand().isArray())
                for (QPDFObjectHandle part : LastOperand().getArrayAsVector())
                    if (part.isString())
                        characters += part.getStringValue().size();
            Show(characters);
        }
    }

    // A form or an image.
    void Draw(QPDFObjectHandle object)
    {
        if (!object.isStream())
            return;
        QPDFObjectHandle dictionary = object.getDict();
        QPDFObjectHandle subtype = dictionary.getKey("/Subtype");
        if (!subtype.isName())
            return;
        if (subtype.getName() == "/Image") {
            const double pixels = static_cast<double>(std::max(0LL, PdfInteger(dictionary, "/Width")))
                * static_cast<double>(std::max(0LL, PdfInteger(dictionary, "/Height")));
            cost_ += std::min(pixels, static_cast<double>(kMaxImagePixels)) * kWorkPerPixel;
            CountDecoding(object);
            for (const char* mask : {"/SMask", "/Mask"})
                if (dictionary.getKey(mask).isStream())
                    CountDecoding(dictionary.getKey(mask));
        } else if (subtype.getName() == "/Form") {
            const PdfMatrix form = PdfMatrixOf(dictionary.getKey("/Matrix")).value_or(PdfMatrix{});
            cost_ += WalkNested(object, dictionary.getKey("/Resources"), form.Then(ctm_), inGlyph_);
        }
    }

    void CountDecoding(QPDFObjectHandle image)
    {
        if (image.isIndirect() && !walk_.images.insert(image.getObjGen()).second)
            return;
        if (Refusal refusal = CheckImage(image, walk_.result.decodingBytes))
            walk_.Stop(refusal);
    }

    // A form, a pattern's cell or a glyph, walked once at each scale that
    // matters (a pattern's cells shrink with it).
    double WalkNested(QPDFObjectHandle stream, QPDFObjectHandle resources, const PdfMatrix& base, bool inGlyph)
    {
        if (depth_ + 1 > kMaxNesting) {
            walk_.Stop(TooComplex(QStringLiteral("sie zeichnet mehr als %1 Formen ineinander").arg(kMaxNesting)));
            return 0;
        }
        const double scale = std::abs(base.Determinant());
        const bool known = stream.isIndirect();
        const auto key = std::make_pair(stream.getObjGen(), inGlyph);
        if (known) {
            const auto walked = walk_.streams.find(key);
            if (walked != walk_.streams.end() && scale >= walked->second.scale / 4)
                return walked->second.cost;
            // Not again at this scale while it is walked (a form that draws itself).
            walk_.streams[key] = {scale, 0};
        }
        ResourceChain chain = resources_;
        if (resources.isDictionary())
            chain.push_back(resources);
        const double cost = WalkStream(walk_, stream, std::move(chain), base, inGlyph, depth_ + 1);
        if (known)
            walk_.streams[key] = {scale, cost};
        return cost;
    }

    void UsePattern(QPDFObjectHandle pattern)
    {
        // Shading patterns are dictionaries; a tiling pattern is a stream.
        if (!pattern.isStream() || PdfInteger(pattern.getDict(), "/PatternType") != 1)
            return;
        QPDFObjectHandle dictionary = pattern.getDict();
        if (inGlyph_) {
            walk_.Stop(TooComplex(QStringLiteral("eine Schrift darauf füllt ihre Zeichen mit Mustern")));
            return;
        }
        // The pattern's space is that of the stream it is used in as it began.
        const PdfMatrix space = PdfMatrixOf(dictionary.getKey("/Matrix")).value_or(PdfMatrix{}).Then(base_);
        QPDFObjectHandle xStep = dictionary.getKey("/XStep");
        QPDFObjectHandle yStep = dictionary.getKey("/YStep");
        const double cell = xStep.isNumber() && yStep.isNumber()
            ? std::abs(xStep.getNumericValue() * yStep.getNumericValue() * space.Determinant())
            : 0.0;
        const double cells = walk_.pageArea / cell;
        if (!(cells <= kMaxPatternCells)) {
            walk_.Stop(TooComplex(QStringLiteral("ein Muster darauf besteht aus mehr als %1 Million Kacheln")
                                      .arg(kMaxPatternCells / 1'000'000)));
            return;
        }
        const double cellCost = WalkNested(pattern, dictionary.getKey("/Resources"), space, false);
        const double work = cells * (cellCost + 1);
        if (!(work <= kMaxUninterruptibleWork)) {
            walk_.Stop(TooComplex(QStringLiteral("ein Muster darauf zeichnet %1 Kacheln mit je %2 Befehlen am Stück")
                                      .arg(static_cast<long long>(cells))
                                      .arg(static_cast<long long>(cellCost))));
            return;
        }
        cost_ += work;
    }

    void UseState(QPDFObjectHandle state)
    {
        if (!state.isDictionary())
            return;
        QPDFObjectHandle mask = state.getKey("/SMask");
        if (mask.isDictionary() && mask.getKey("/G").isStream()) {
            QPDFObjectHandle group = mask.getKey("/G");
            const PdfMatrix form = PdfMatrixOf(group.getDict().getKey("/Matrix")).value_or(PdfMatrix{});
            cost_ += WalkNested(group, group.getDict().getKey("/Resources"), form.Then(ctm_), inGlyph_);
        }
        QPDFObjectHandle font = state.getKey("/Font");
        if (font.isArray() && font.getArrayNItems() == 2)
            glyphCost_ = GlyphCost(font.getArrayItem(0));
    }

    // What drawing one glyph of the font costs: for a Type 3 font, whose
    // glyphs are content streams, the dearest of them; 0 for other fonts.
    double GlyphCost(QPDFObjectHandle font)
    {
        if (!font.isDictionary() || !font.getKey("/Subtype").isName() || font.getKey("/Subtype").getName() != "/Type3")
            return 0;
        const bool known = font.isIndirect();
        if (known) {
            const auto costed = walk_.glyphCosts.find(font.getObjGen());
            if (costed != walk_.glyphCosts.end()) {
                if (costed->second < 0)
                    walk_.Stop(TooComplex(QStringLiteral("eine Schrift darauf zeichnet sich selbst")));
                return std::max(0.0, costed->second);
            }
            walk_.glyphCosts[font.getObjGen()] = -1;
        }
        double dearest = 0;
        QPDFObjectHandle procedures = font.getKey("/CharProcs");
        if (procedures.isDictionary()) {
            for (const std::string& glyph : procedures.getKeys()) {
                QPDFObjectHandle procedure = procedures.getKey(glyph);
                if (!procedure.isStream())
                    continue;
                // Every glyph of a font is walked, though each is a stream of its own.
                ResourceChain chain = resources_;
                if (font.getKey("/Resources").isDictionary())
                    chain.push_back(font.getKey("/Resources"));
                dearest =
                    std::max(dearest, WalkStream(walk_, procedure, std::move(chain), PdfMatrix{}, true, depth_ + 1));
                if (walk_.Stopped())
                    break;
            }
        }
        if (known)
            walk_.glyphCosts[font.getObjGen()] = dearest;
        return dearest;
    }

    // A text of characters in the current font, drawn glyph by glyph.
    void Show(std::size_t characters)
    {
        if (glyphCost_ <= 0 || characters == 0)
            return;
        const double work = static_cast<double>(characters) * (glyphCost_ + 1);
        if (!(work <= kMaxUninterruptibleWork)) {
            walk_.Stop(TooComplex(QStringLiteral("ein Text darauf zeichnet %1 Zeichen mit je %2 Befehlen am Stück")
                                      .arg(static_cast<long long>(characters))
                                      .arg(static_cast<long long>(glyphCost_))));
            return;
        }
        cost_ += work;
    }

    // The dictionary of an inline image, its keys and values as operands of "ID".
    void InlineImageDictionary()
    {
        PixelSize size;
        std::vector<std::string> filters;
        for (std::size_t i = 0; i + 1 < operands_.size(); i += 2) {
            if (!operands_[i].isName())
                continue;
            const std::string key = operands_[i].getName();
            QPDFObjectHandle value = operands_[i + 1];
            if ((key == "/W" || key == "/Width") && value.isNumber())
                size.width = static_cast<long long>(value.getNumericValue());
            else if ((key == "/H" || key == "/Height") && value.isNumber())
                size.height = static_cast<long long>(value.getNumericValue());
            else if (key == "/F" || key == "/Filter")
                filters = FilterNames(value);
        }
        if (!FitsAPage(size)) {
            walk_.Stop(ImageTooLarge(size));
            return;
        }
        cost_ += static_cast<double>(size.width) * static_cast<double>(size.height) * kWorkPerPixel;
        inlineCoding_ = CodingOfFilters(filters);
    }

    void InlineImageData(QPDFObjectHandle image)
    {
        const std::optional<ImageCoding> coding = std::exchange(inlineCoding_, std::nullopt);
        if (!coding || (!coding->jbig2 && !coding->jpx && !coding->dct))
            return;
        const std::string data = image.getInlineImageValue();
        if (Refusal refusal = CheckImageData(*coding, reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                                             walk_.result.decodingBytes))
            walk_.Stop(refusal);
    }

    Walk& walk_;
    ResourceChain resources_;
    const PdfMatrix base_;
    PdfMatrix ctm_;
    const bool inGlyph_;
    const int depth_;
    double glyphCost_ = 0;
    double cost_ = 0;
    std::vector<std::pair<PdfMatrix, double>> saved_;
    std::vector<QPDFObjectHandle> operands_;
    std::optional<ImageCoding> inlineCoding_;
};

double WalkStream(Walk& walk, QPDFObjectHandle stream, ResourceChain resources, const PdfMatrix& base, bool inGlyph,
                  int depth)
{
    ContentWalk content(walk, std::move(resources), base, inGlyph, depth);
    try {
        stream.parseAsContents(&content);
    } catch (const std::exception&) {
        // Content that cannot be read further: poppler stops there too.
    }
    return content.Cost();
}

} // namespace

PageDrawing CheckPageDrawing(QPDFPageObjectHelper& page, const std::atomic<bool>* cancelled)
{
    QPDFObjectHandle resources = page.getAttribute("/Resources", false);
    std::set<QPDFObjGen> seen;
    if (Refusal refusal = CheckResources(resources, seen))
        return {refusal, 0};
    Walk walk;
    walk.cancelled = cancelled;
    QPDFObjectHandle box = page.getMediaBox(false);
    if (box.isRectangle()) {
        const QPDFObjectHandle::Rectangle area = box.getArrayAsRectangle();
        walk.pageArea = std::max(1.0, std::abs((area.urx - area.llx) * (area.ury - area.lly)));
    }
    ContentWalk content(walk, {resources}, PdfMatrix{}, false, 0);
    try {
        page.parseContents(&content);
    } catch (const std::exception&) {
        // Content that cannot be read further: poppler stops there too.
    }
    return walk.result;
}

} // namespace boegen::reading
