/*
 * Turns HTML or plain text into one canonical rich text made of b, i, sub, sup, br, img and simple
 * tables, and reads that form back for checks, image lists and plain text. HtmlReader walks the
 * source once and sorts text, breaks and images into segments; a segment is either a Flow of items
 * or a table whose cells are Flows. Flow settles white space and line breaks while items arrive,
 * and Write turns the segments into markup in one fixed way. Stored texts go through the same
 * reader, so a text is canonical exactly when reading and writing it gives the same string.
 */
#include "rich_text.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace boegen::model {

namespace {

// Single bits, so one unsigned can hold any combination: bold and italic together are 1 | 2 = 3.
enum Format : unsigned { kBold = 1, kItalic = 2, kSub = 4, kSup = 8 };
// The order in which formats nest in the canonical form.
constexpr std::array<Format, 4> kFormatOrder = {kBold, kItalic, kSub, kSup};

// Gives the bare tag name; the writer puts the brackets and the slash around it.
const char* FormatTag(Format format)
{
    switch (format) {
    case kBold:
        return "b";
    case kItalic:
        return "i";
    case kSub:
        return "sub";
    case kSup:
        return "sup";
    }
    return "b";
}

// Browsers take their image sizes as pixels; beyond this they are noise.
constexpr int kMaxImageSide = 10000;
// Counted in UTF-16 units after blanks are collapsed; a longer alternative text is cut, not
// refused.
constexpr int kMaxAltLength = 500;
// Deeper nesting than this is ignored (no question text needs it, and it
// keeps the search for a closing tag short).
constexpr std::size_t kMaxOpenElements = 256;

// One piece of a line. Which fields count depends on the kind: a Break uses only formats, a Text
// adds its characters, an Image uses all. A width or height of 0 means none was given, and no
// attribute is written for it.
struct Item {
    enum class Kind { Text, Break, Image };
    Kind kind = Kind::Text;
    QString text; // Text: the characters; Image: the stored name
    QString alt;
    int width = 0;
    int height = 0;
    unsigned formats = 0;
};

bool IsCollapsibleSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// A space a browser keeps (no-break, em, ideographic …): shown between
// words, dropped at the start and the end of a line like every space.
bool IsHardSpace(QChar c)
{
    return c.isSpace() && !IsCollapsibleSpace(c);
}

// Testing for the plain blank is enough among the collapsible ones, because Flow::AddText stores
// each of them as a blank.
bool IsLineEndSpace(QChar c)
{
    return c == u' ' || IsHardSpace(c);
}

// Control characters, characters that are none (U+FFFE …) and halves of a
// pair without the other half are no text: XML and the PDF writer refuse them.
QString ShownCharacters(QStringView text)
{
    // Works on UTF-16 units but judges a pair as one character. Tabs and line ends are control
    // characters too and are let through, since the callers still have to turn them into blanks.
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
                if (!QChar::isNonCharacter(code)) {
                    kept += c;
                    kept += text[i + 1];
                }
                // Steps over the low half even when the pair is dropped; otherwise the next round
                // would meet it alone.
                ++i;
            }
            continue;
        }
        if (c.isLowSurrogate() || c.isNonCharacter()
            || (c.category() == QChar::Other_Control && !IsCollapsibleSpace(c)))
            continue;
        kept += c;
    }
    return kept;
}

// A run of lines: the text outside tables, or one table cell.
class Flow {
public:
    // Collapses white space across calls by looking at what the flow already ends with: "a "
    // followed by " b" in another tag still gives one blank. Characters are added one at a time,
    // and Append joins those with equal formats into a run.
    void AddText(QStringView text, unsigned formats)
    {
        for (const QChar c : ShownCharacters(text)) {
            if (IsCollapsibleSpace(c)) {
                // A blank at the start of a line or after another blank shows nothing. The empty
                // test must come first, because EndsWithSpaceOrBreak looks at the last item. With
                // a break pending the blank would open the next line, so it is dropped without
                // setting off the break.
                if (items_.empty() || pendingBreak_ || EndsWithSpaceOrBreak())
                    continue;
                Append(u' ', formats);
                continue;
            }
            if (IsHardSpace(c) && (items_.empty() || pendingBreak_ || items_.back().kind == Item::Kind::Break))
                continue;
            // Only a character that will be shown turns a requested break into a real one, so
            // empty paragraphs leave no lines.
            MaterialisePendingBreak();
            Append(c, formats);
        }
    }

    // An explicit <br>.
    void AddBreak(unsigned formats)
    {
        // A flow never starts with a break.
        if (items_.empty())
            return;
        // A pending paragraph end counts as well as the <br>: "<p>a</p><br>b" gives two breaks and
        // so an empty line between a and b.
        MaterialisePendingBreak();
        PushBreak(formats);
    }

    // The end or the start of a paragraph, a list item, a heading.
    void RequestBreak()
    {
        // Only notes the wish. The end of one paragraph and the start of the next both ask, and
        // together they give a single break.
        if (!items_.empty())
            pendingBreak_ = true;
    }

    void AddImage(Item image)
    {
        // An image is visible content, so like a character it first sets off a pending break.
        MaterialisePendingBreak();
        items_.push_back(std::move(image));
    }

    // No break or space at the end.
    void Finish()
    {
        // Works backwards until it meets an image or a text with something left in it: "a", break,
        // blank shrinks to "a". A second call changes nothing, which matters because text before a
        // table is finished both when the table opens and at the end of reading.
        pendingBreak_ = false;
        while (!items_.empty()) {
            Item& last = items_.back();
            if (last.kind == Item::Kind::Break) {
                items_.pop_back();
                continue;
            }
            if (last.kind == Item::Kind::Text) {
                while (!last.text.isEmpty() && IsLineEndSpace(last.text.back()))
                    last.text.chop(1);
                if (last.text.isEmpty()) {
                    items_.pop_back();
                    continue;
                }
            }
            break;
        }
    }

    bool IsEmpty() const { return items_.empty(); }
    const std::vector<Item>& Items() const { return items_; }
    // Lets WithImageSources swap image names in place. Changing the order or kind of items here
    // would go past the rules on blanks and breaks kept by the adding methods.
    std::vector<Item>& MutableItems() { return items_; }

private:
    // Needs at least one item. Only the plain blank counts, so a blank after a no-break space is
    // kept.
    bool EndsWithSpaceOrBreak() const
    {
        const Item& last = items_.back();
        return last.kind == Item::Kind::Break || (last.kind == Item::Kind::Text && last.text.endsWith(u' '));
    }

    // The flag is cleared in every case. If a <br> already ended the line no second break is
    // added: "a<br></p><p>b" gives one. The break carries no formats, so bold paragraphs are
    // written as "<b>a</b><br><b>b</b>".
    void MaterialisePendingBreak()
    {
        if (!pendingBreak_)
            return;
        pendingBreak_ = false;
        if (!items_.empty() && items_.back().kind != Item::Kind::Break)
            PushBreak(0);
    }

    void PushBreak(unsigned formats)
    {
        // A space before a line break is not shown.
        while (!items_.empty() && items_.back().kind == Item::Kind::Text) {
            // Formats may split the end of a line into several runs. In "a<b> </b><br>" the bold
            // run is only a blank, so it is emptied and removed, and the loop goes on with "a".
            Item& last = items_.back();
            while (!last.text.isEmpty() && IsLineEndSpace(last.text.back()))
                last.text.chop(1);
            if (!last.text.isEmpty())
                break;
            items_.pop_back();
        }
        // If nothing is left before the break, it would open the flow, so it is dropped.
        if (items_.empty())
            return;
        Item line;
        line.kind = Item::Kind::Break;
        line.formats = formats;
        items_.push_back(std::move(line));
    }

    // Extends the last run when the formats are equal and starts a new one after a break, an image
    // or a change of format. "<b>a</b><b>b</b>" therefore becomes one run and is written as
    // "<b>ab</b>".
    void Append(QChar c, unsigned formats)
    {
        if (items_.empty() || items_.back().kind != Item::Kind::Text || items_.back().formats != formats) {
            Item run;
            run.formats = formats;
            items_.push_back(std::move(run));
        }
        items_.back().text += c;
    }

    std::vector<Item> items_;
    // Set by RequestBreak and used up by the next visible content or by an explicit break. Finish
    // clears it, so a paragraph end at the very end leaves no break.
    bool pendingBreak_ = false;
};

struct Cell {
    bool header = false;
    Flow flow;
};

// A piece of the text in reading order. The reader's list starts and ends with a segment that is
// no table, though it may be empty, and only the members for its kind are filled.
struct Segment {
    bool isTable = false;
    Flow flow;                           // when not a table
    std::vector<std::vector<Cell>> rows; // when a table
};

// An element whose text is shown with or without some formats.
struct OpenElement {
    QString name;
    // Both are sets of Format bits. Where one element has a bit in both, removes wins, so "<b
    // style="font-weight:normal">" is not bold.
    unsigned adds = 0;
    unsigned removes = 0;
};

// One tag as ReadTag parsed it. The name is empty for markup such as "</>", which is skipped. Only
// attributes this code uses are stored.
struct Tag {
    QString name; // lower case
    bool closing = false;
    bool selfClosing = false;
    QHash<QString, QString> attributes; // lower-case names, decoded values
};

// The character is a single UTF-16 unit, so an entity for a character beyond U+FFFF cannot be
// listed this way.
struct NamedEntity {
    const char* name;
    char16_t character;
};

// The named entities HTML editors write for the letters and signs of
// German tests, of science and of quotation.
constexpr NamedEntity kEntities[] = {
    {"amp", u'&'},      {"lt", u'<'},       {"gt", u'>'},       {"quot", u'"'},      {"apos", u'\''},
    {"nbsp", 0x00A0},   {"auml", 0x00E4},   {"ouml", 0x00F6},   {"uuml", 0x00FC},    {"Auml", 0x00C4},
    {"Ouml", 0x00D6},   {"Uuml", 0x00DC},   {"szlig", 0x00DF},  {"euro", 0x20AC},    {"copy", 0x00A9},
    {"reg", 0x00AE},    {"trade", 0x2122},  {"deg", 0x00B0},    {"plusmn", 0x00B1},  {"times", 0x00D7},
    {"divide", 0x00F7}, {"middot", 0x00B7}, {"ndash", 0x2013},  {"mdash", 0x2014},   {"hellip", 0x2026},
    {"laquo", 0x00AB},  {"raquo", 0x00BB},  {"bdquo", 0x201E},  {"ldquo", 0x201C},   {"rdquo", 0x201D},
    {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"micro", 0x00B5},   {"para", 0x00B6},
    {"sect", 0x00A7},   {"shy", 0x00AD},    {"frac12", 0x00BD}, {"frac14", 0x00BC},  {"frac34", 0x00BE},
    {"sup1", 0x00B9},   {"sup2", 0x00B2},   {"sup3", 0x00B3},   {"cent", 0x00A2},    {"pound", 0x00A3},
    {"yen", 0x00A5},    {"larr", 0x2190},   {"uarr", 0x2191},   {"rarr", 0x2192},    {"darr", 0x2193},
    {"harr", 0x2194},   {"lArr", 0x21D0},   {"rArr", 0x21D2},   {"hArr", 0x21D4},    {"le", 0x2264},
    {"ge", 0x2265},     {"ne", 0x2260},     {"asymp", 0x2248},  {"equiv", 0x2261},   {"infin", 0x221E},
    {"minus", 0x2212},  {"radic", 0x221A},  {"sum", 0x2211},    {"prod", 0x220F},    {"int", 0x222B},
    {"part", 0x2202},   {"nabla", 0x2207},  {"isin", 0x2208},   {"notin", 0x2209},   {"cap", 0x2229},
    {"cup", 0x222A},    {"and", 0x2227},    {"or", 0x2228},     {"not", 0x00AC},     {"forall", 0x2200},
    {"exist", 0x2203},  {"empty", 0x2205},  {"prop", 0x221D},   {"ang", 0x2220},     {"perp", 0x22A5},
    {"sdot", 0x22C5},   {"prime", 0x2032},  {"Prime", 0x2033},  {"bull", 0x2022},    {"permil", 0x2030},
    {"Alpha", 0x0391},  {"Beta", 0x0392},   {"Gamma", 0x0393},  {"Delta", 0x0394},   {"Epsilon", 0x0395},
    {"Zeta", 0x0396},   {"Eta", 0x0397},    {"Theta", 0x0398},  {"Iota", 0x0399},    {"Kappa", 0x039A},
    {"Lambda", 0x039B}, {"Mu", 0x039C},     {"Nu", 0x039D},     {"Xi", 0x039E},      {"Omicron", 0x039F},
    {"Pi", 0x03A0},     {"Rho", 0x03A1},    {"Sigma", 0x03A3},  {"Tau", 0x03A4},     {"Upsilon", 0x03A5},
    {"Phi", 0x03A6},    {"Chi", 0x03A7},    {"Psi", 0x03A8},    {"Omega", 0x03A9},   {"alpha", 0x03B1},
    {"beta", 0x03B2},   {"gamma", 0x03B3},  {"delta", 0x03B4},  {"epsilon", 0x03B5}, {"zeta", 0x03B6},
    {"eta", 0x03B7},    {"theta", 0x03B8},  {"iota", 0x03B9},   {"kappa", 0x03BA},   {"lambda", 0x03BB},
    {"mu", 0x03BC},     {"nu", 0x03BD},     {"xi", 0x03BE},     {"omicron", 0x03BF}, {"pi", 0x03C0},
    {"rho", 0x03C1},    {"sigmaf", 0x03C2}, {"sigma", 0x03C3},  {"tau", 0x03C4},     {"upsilon", 0x03C5},
    {"phi", 0x03C6},    {"chi", 0x03C7},    {"psi", 0x03C8},    {"omega", 0x03C9},   {"aacute", 0x00E1},
    {"agrave", 0x00E0}, {"acirc", 0x00E2},  {"atilde", 0x00E3}, {"aring", 0x00E5},   {"aelig", 0x00E6},
    {"ccedil", 0x00E7}, {"eacute", 0x00E9}, {"egrave", 0x00E8}, {"ecirc", 0x00EA},   {"euml", 0x00EB},
    {"iacute", 0x00ED}, {"igrave", 0x00EC}, {"icirc", 0x00EE},  {"iuml", 0x00EF},    {"ntilde", 0x00F1},
    {"oacute", 0x00F3}, {"ograve", 0x00F2}, {"ocirc", 0x00F4},  {"otilde", 0x00F5},  {"oslash", 0x00F8},
    {"uacute", 0x00FA}, {"ugrave", 0x00F9}, {"ucirc", 0x00FB},  {"yacute", 0x00FD},  {"yuml", 0x00FF},
    {"Aacute", 0x00C1}, {"Agrave", 0x00C0}, {"Eacute", 0x00C9}, {"Egrave", 0x00C8},  {"Ccedil", 0x00C7},
    {"Oslash", 0x00D8}, {"Aring", 0x00C5},  {"AElig", 0x00C6},  {"Ntilde", 0x00D1},  {"iexcl", 0x00A1},
    {"iquest", 0x00BF}, {"zwnj", 0x200C},   {"zwj", 0x200D},    {"thinsp", 0x2009},  {"ensp", 0x2002},
    {"emsp", 0x2003},
};

const QHash<QString, QChar>& EntityTable()
{
    // Built once, at the first use. Keys keep their case, because "auml" and "Auml" are different
    // letters.
    static const QHash<QString, QChar> table = [] {
        QHash<QString, QChar> entities;
        for (const NamedEntity& entity : kEntities)
            entities.insert(QString::fromLatin1(entity.name), QChar(entity.character));
        return entities;
    }();
    return table;
}

// Decodes one entity at text[i] == '&'; returns how many characters it
// took (0: none, the '&' stands as itself).
qsizetype DecodeEntity(QStringView text, qsizetype i, QString& out)
{
    // The search for the semicolon gives up after about 32 characters, so a lone '&' in a long
    // text costs little. Without a semicolon the '&' is ordinary text.
    qsizetype end = i + 1;
    while (end < text.size() && end - i <= 32 && text[end] != u';')
        ++end;
    if (end >= text.size() || text[end] != u';')
        return 0;
    // For "&auml;" at i the semicolon is at i + 5, the body is the 4 characters between, and 6 is
    // returned. Failing paths return before out is touched, so the caller can add the '&' itself.
    const QStringView body = text.mid(i + 1, end - i - 1);
    if (body.startsWith(u'#')) {
        bool ok = false;
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        // Takes both "&#228;" and "&#xE4;" for ä. A body without digits fails the conversion and
        // stays as text.
        const uint code = body.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok)
            return 0;
        // Zero, surrogate halves and values beyond Unicode have no character of their own and show
        // as U+FFFD. Other control characters are decoded here and dropped later by
        // ShownCharacters.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            out += QChar(QChar::ReplacementCharacter);
        else
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        return end - i + 1;
    }
    const auto found = EntityTable().constFind(body.toString());
    if (found == EntityTable().constEnd())
        return 0;
    out += *found;
    return end - i + 1;
}

// Makes a single pass and does not look at decoded characters again: "&amp;lt;" gives the text
// "&lt;" and not "<".
QString DecodeEntities(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (const qsizetype taken = DecodeEntity(text, i, out); taken > 0) {
                // The loop adds one itself, so it moves on by one less than the characters taken.
                i += taken - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The colon keeps prefixed names such as "o:p" whole; read as "o" the rest would be taken for an
// attribute.
bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u':' || c == u'_';
}

// Formats a style attribute switches on or off (Qt's and office HTML
// carry them as styles of spans).
void ReadStyle(const QString& style, unsigned& adds, unsigned& removes)
{
    // Only adds bits to what the caller passes, so the format of the tag itself stays.
    // Declarations without a colon are passed over.
    for (const QString& declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QString property = declaration.left(colon).trimmed().toLower();
        const QString value =
            declaration.mid(colon + 1).trimmed().toLower().remove(QStringLiteral("!important")).trimmed();
        if (property == QStringLiteral("font-weight")) {
            bool numeric = false;
            const int weight = value.toInt(&numeric);
            // Weights from 600 up are bold; a smaller number such as 400 switches bold off just
            // like "normal". Words not listed, such as "inherit", change nothing.
            if (value == QStringLiteral("bold") || value == QStringLiteral("bolder") || (numeric && weight >= 600))
                adds |= kBold;
            else if (value == QStringLiteral("normal") || value == QStringLiteral("lighter") || numeric)
                removes |= kBold;
        } else if (property == QStringLiteral("font-style")) {
            if (value == QStringLiteral("italic") || value == QStringLiteral("oblique"))
                adds |= kItalic;
            else if (value == QStringLiteral("normal"))
                removes |= kItalic;
        } else if (property == QStringLiteral("vertical-align")) {
            if (value == QStringLiteral("super"))
                adds |= kSup;
            else if (value == QStringLiteral("sub"))
                adds |= kSub;
        }
    }
}

// Gives 0 for a tag without a format of its own. Such an element is still kept open, since its
// style may carry formats.
unsigned TagFormat(const QString& name)
{
    if (name == QStringLiteral("b") || name == QStringLiteral("strong"))
        return kBold;
    if (name == QStringLiteral("i") || name == QStringLiteral("em") || name == QStringLiteral("cite")
        || name == QStringLiteral("var") || name == QStringLiteral("dfn"))
        return kItalic;
    if (name == QStringLiteral("sub"))
        return kSub;
    if (name == QStringLiteral("sup"))
        return kSup;
    return 0;
}

// These elements have no closing tag. Kept among the open ones they would stay there until an
// outer element closes and use up room under kMaxOpenElements.
bool IsVoid(const QString& name)
{
    static const QStringList kVoid = {
        QStringLiteral("br"),    QStringLiteral("img"),   QStringLiteral("hr"),     QStringLiteral("meta"),
        QStringLiteral("link"),  QStringLiteral("input"), QStringLiteral("col"),    QStringLiteral("area"),
        QStringLiteral("base"),  QStringLiteral("wbr"),   QStringLiteral("source"), QStringLiteral("embed"),
        QStringLiteral("param"), QStringLiteral("track"),
    };
    return kVoid.contains(name);
}

// The start and the end of these each ask for a new line. Table parts are not listed, as they have
// their own handling.
bool IsBlock(const QString& name)
{
    static const QStringList kBlocks = {
        QStringLiteral("p"),       QStringLiteral("div"),     QStringLiteral("h1"),
        QStringLiteral("h2"),      QStringLiteral("h3"),      QStringLiteral("h4"),
        QStringLiteral("h5"),      QStringLiteral("h6"),      QStringLiteral("blockquote"),
        QStringLiteral("pre"),     QStringLiteral("ul"),      QStringLiteral("ol"),
        QStringLiteral("li"),      QStringLiteral("dl"),      QStringLiteral("dt"),
        QStringLiteral("dd"),      QStringLiteral("hr"),      QStringLiteral("address"),
        QStringLiteral("section"), QStringLiteral("article"), QStringLiteral("aside"),
        QStringLiteral("header"),  QStringLiteral("footer"),  QStringLiteral("nav"),
        QStringLiteral("main"),    QStringLiteral("figure"),  QStringLiteral("figcaption"),
        QStringLiteral("center"),  QStringLiteral("form"),    QStringLiteral("fieldset"),
        QStringLiteral("legend"),  QStringLiteral("details"), QStringLiteral("summary"),
        QStringLiteral("body"),    QStringLiteral("html"),
    };
    return kBlocks.contains(name);
}

// Elements whose content is no text of the question.
bool SkipsContent(const QString& name)
{
    // Everything up to the matching closing tag is dropped unread, nested tags included.
    static const QStringList kSkipped = {
        QStringLiteral("script"),   QStringLiteral("style"),    QStringLiteral("head"),     QStringLiteral("title"),
        QStringLiteral("template"), QStringLiteral("noscript"), QStringLiteral("svg"),      QStringLiteral("object"),
        QStringLiteral("iframe"),   QStringLiteral("select"),   QStringLiteral("textarea"), QStringLiteral("caption"),
        QStringLiteral("audio"),    QStringLiteral("video"),    QStringLiteral("canvas"),   QStringLiteral("button"),
    };
    return kSkipped.contains(name);
}

// "120" and "120px" give 120. "50%", "12.5", 0 and sizes above kMaxImageSide give nothing, and the
// image is then stored without that side.
std::optional<int> ImageSide(const QString& value)
{
    QString digits = value.trimmed();
    if (digits.endsWith(QStringLiteral("px"), Qt::CaseInsensitive))
        digits.chop(2);
    bool ok = false;
    const int side = digits.toInt(&ok);
    if (!ok || side < 1 || side > kMaxImageSide)
        return std::nullopt;
    return side;
}

// Makes one line: runs of blanks and line ends shrink to one blank, and none stays at either end.
// It is trimmed again after the cut, because the cut may fall just behind a word.
QString CollapsedLine(const QString& text, int maxLength)
{
    QString line;
    for (const QChar c : ShownCharacters(text)) {
        if (IsCollapsibleSpace(c)) {
            if (!line.isEmpty() && !line.endsWith(u' '))
                line += u' ';
        } else if (c.category() != QChar::Other_Control) {
            line += c;
        }
    }
    line = line.trimmed();
    if (line.size() > maxLength)
        line.truncate(maxLength);
    return line.trimmed();
}

// Reads one source once, from front to back. Text is collected until a tag comes and is then filed
// under the formats open at that point; tags change the open elements, the list counters and the
// table state. The last segment is a table exactly while tableDepth_ is above 0, and the table
// methods and CurrentFlow rely on that.
class HtmlReader {
public:
    // The first segment is created here, so segments_.back() is valid from the start.
    HtmlReader(QStringView html, const ImageSource& images) : html_(html), images_(images) { segments_.emplace_back(); }

    // False with error_ set when an image cannot be resolved.
    bool Read()
    {
        qsizetype i = 0;
        QString text;
        while (i < html_.size() && error_.isEmpty()) {
            const QChar c = html_[i];
            if (c == u'&') {
                // A decoded '<' goes straight into the text and is never looked at as markup, so
                // "&lt;b&gt;" shows as "<b>".
                if (const qsizetype taken = DecodeEntity(html_, i, text); taken > 0) {
                    i += taken;
                    continue;
                }
            }
            if (c != u'<' || i + 1 >= html_.size()) {
                text += c;
                ++i;
                continue;
            }
            const QChar next = html_[i + 1];
            // A '<' that no '>' follows is a sign of the text ("x < y").
            if (nextGreater_ < i)
                nextGreater_ = html_.indexOf(u'>', i);
            // The length of the source stands for "no '>' left". The position never passes it, so
            // the search is not repeated for every further '<' in a long text.
            if (nextGreater_ < 0)
                nextGreater_ = html_.size();
            // A tag needs a letter, '/', '!' or '?' right behind the '<' and some '>' further on.
            // "3 < 5" and a trailing "a<b" therefore stay as text.
            if ((!next.isLetter() && next != u'/' && next != u'!' && next != u'?') || nextGreater_ >= html_.size()) {
                text += c;
                ++i;
                continue;
            }
            // Must come before the tag is read: in "a<b>c" the "a" has to be filed while bold is
            // not yet open.
            FlushText(text);
            i = ReadMarkup(i);
        }
        FlushText(text);
        // Ends a table the source left open, so its last cell is finished and empty rows are
        // removed as in any other table.
        CloseTable();
        for (Segment& segment : segments_) {
            if (!segment.isTable)
                segment.flow.Finish();
        }
        return error_.isEmpty();
    }

    const std::vector<Segment>& Segments() const { return segments_; }
    const QString& Error() const { return error_; }

private:
    // Reads the markup at html_[i] == '<'; returns where the text goes on.
    qsizetype ReadMarkup(qsizetype i)
    {
        // A comment may contain '>', so it ends only at "-->". One that is never closed takes the
        // rest of the source with it.
        if (html_.mid(i).startsWith(u"<!--")) {
            const qsizetype end = html_.indexOf(u"-->", i + 4);
            return end < 0 ? html_.size() : end + 3;
        }
        // The content is taken as it stands, without decoding entities or reading tags. Without
        // "]]>" it runs to the end of the source.
        if (html_.mid(i).startsWith(u"<![CDATA[")) {
            const qsizetype end = html_.indexOf(u"]]>", i + 9);
            const qsizetype stop = end < 0 ? html_.size() : end;
            AddText(html_.mid(i + 9, stop - i - 9).toString());
            return end < 0 ? html_.size() : end + 3;
        }
        // Declarations and processing instructions, such as a doctype, are dropped up to the next
        // '>'.
        if (html_[i + 1] == u'!' || html_[i + 1] == u'?') {
            const qsizetype end = html_.indexOf(u'>', i);
            return end < 0 ? html_.size() : end + 1;
        }
        Tag tag;
        const qsizetype after = ReadTag(i, tag);
        if (tag.name.isEmpty())
            return after;
        if (tag.closing) {
            CloseElement(tag.name);
            return after;
        }
        // A self-closing one has no content to pass over; searching for its end would swallow the
        // text that follows.
        if (SkipsContent(tag.name) && !tag.selfClosing)
            return SkipElement(after, tag.name);
        OpenElementTag(tag);
        return after;
    }

    // Parses "<name attr=value …>" or "</name>" at html_[i].
    qsizetype ReadTag(qsizetype i, Tag& tag)
    {
        qsizetype p = i + 1;
        if (html_[p] == u'/') {
            tag.closing = true;
            ++p;
        }
        const qsizetype nameStart = p;
        while (p < html_.size() && IsNameCharacter(html_[p]))
            ++p;
        tag.name = html_.mid(nameStart, p - nameStart).toString().toLower();
        // Each round either returns or moves p forward. A stray '=' gives an empty attribute name,
        // and its value is read and then ignored, so odd markup cannot stall the loop.
        while (p < html_.size()) {
            const QChar c = html_[p];
            if (c == u'>')
                return p + 1;
            if (c == u'/' && p + 1 < html_.size() && html_[p + 1] == u'>') {
                tag.selfClosing = true;
                return p + 2;
            }
            if (c.isSpace() || c == u'/') {
                ++p;
                continue;
            }
            const qsizetype attributeStart = p;
            while (p < html_.size() && !html_[p].isSpace() && html_[p] != u'=' && html_[p] != u'>' && html_[p] != u'/')
                ++p;
            const QString attribute = html_.mid(attributeStart, p - attributeStart).toString().toLower();
            while (p < html_.size() && html_[p].isSpace())
                ++p;
            QString value;
            if (p < html_.size() && html_[p] == u'=') {
                ++p;
                while (p < html_.size() && html_[p].isSpace())
                    ++p;
                // A quoted value may contain '>' and blanks and ends only at the same quote. If
                // that quote is missing, the value takes the rest of the source.
                if (p < html_.size() && (html_[p] == u'"' || html_[p] == u'\'')) {
                    const QChar quote = html_[p];
                    const qsizetype end = html_.indexOf(quote, p + 1);
                    const qsizetype stop = end < 0 ? html_.size() : end;
                    value = DecodeEntities(html_.mid(p + 1, stop - p - 1));
                    p = end < 0 ? html_.size() : end + 1;
                } else {
                    // An unquoted value may contain slashes, as in src=a/b.png, so only white
                    // space or '>' ends it.
                    const qsizetype valueStart = p;
                    while (p < html_.size() && !html_[p].isSpace() && html_[p] != u'>')
                        ++p;
                    value = DecodeEntities(html_.mid(valueStart, p - valueStart));
                }
            }
            // Other attributes are parsed just to get past them. If a name appears twice, the
            // later value replaces the earlier one.
            if (attribute == QStringLiteral("src") || attribute == QStringLiteral("alt")
                || attribute == QStringLiteral("width") || attribute == QStringLiteral("height")
                || attribute == QStringLiteral("style"))
                tag.attributes.insert(attribute, value);
        }
        return p;
    }

    // Looks for the closing tag only, in upper or lower case, and returns the position behind its
    // '>'. Without a closing tag the rest of the source is dropped.
    qsizetype SkipElement(qsizetype from, const QString& name)
    {
        const QString closing = QStringLiteral("</") + name;
        qsizetype p = from;
        while (true) {
            const qsizetype found = html_.indexOf(closing, p, Qt::CaseInsensitive);
            if (found < 0)
                return html_.size();
            const qsizetype after = found + closing.size();
            // The name must end here: "</titles>" does not close "title".
            if (after >= html_.size() || !IsNameCharacter(html_[after])) {
                const qsizetype end = html_.indexOf(u'>', after);
                return end < 0 ? html_.size() : end + 1;
            }
            p = after;
        }
    }

    // First comes the effect on the layout, then the element joins the open ones. A break or image
    // therefore takes the formats of the elements around it.
    void OpenElementTag(const Tag& tag)
    {
        const QString& name = tag.name;
        if (name == QStringLiteral("br")) {
            CurrentFlow().AddBreak(Formats());
            return;
        }
        if (name == QStringLiteral("img")) {
            AddImage(tag);
            return;
        }
        if (name == QStringLiteral("table") || name == QStringLiteral("tr") || name == QStringLiteral("td")
            || name == QStringLiteral("th")) {
            OpenTablePart(name);
        } else if (IsBlock(name)) {
            CurrentFlow().RequestBreak();
        }
        // Each list gets its own entry, so an inner list counts from 1 and the outer one then goes
        // on with its own number.
        if (name == QStringLiteral("ul"))
            lists_.push_back(-1);
        else if (name == QStringLiteral("ol"))
            lists_.push_back(0);
        if (IsVoid(name) || tag.selfClosing)
            return;
        // Text inside an element beyond the limit is still read, but that element's own formats do
        // not apply.
        if (open_.size() < kMaxOpenElements) {
            OpenElement element{name, TagFormat(name), 0};
            if (const auto style = tag.attributes.constFind(QStringLiteral("style"));
                style != tag.attributes.constEnd())
                ReadStyle(*style, element.adds, element.removes);
            open_.push_back(std::move(element));
        }
        // The break before the item was requested above, as li is a block. The counter is raised
        // before use, so the first item of an ol gets "1. ". The blank at the end of the bullet
        // swallows blanks that follow it in the source.
        if (name == QStringLiteral("li")) {
            QString bullet = QStringLiteral("• ");
            if (!lists_.empty() && lists_.back() >= 0)
                bullet = QStringLiteral("%1. ").arg(++lists_.back());
            CurrentFlow().AddText(bullet, Formats());
        }
    }

    void CloseElement(const QString& name)
    {
        if (name == QStringLiteral("br")) { // "</br>" is taken as a break by browsers
            CurrentFlow().AddBreak(Formats());
            return;
        }
        if (name == QStringLiteral("table") || name == QStringLiteral("tr") || name == QStringLiteral("td")
            || name == QStringLiteral("th"))
            CloseTablePart(name);
        else if (IsBlock(name))
            CurrentFlow().RequestBreak();
        if ((name == QStringLiteral("ul") || name == QStringLiteral("ol")) && !lists_.empty())
            lists_.pop_back();
        // Closes the innermost element of that name and everything opened inside it: in
        // "<b><i>x</b>y" the y is neither bold nor italic. A closing tag without a matching
        // element changes nothing.
        for (std::size_t k = open_.size(); k > 0; --k) {
            if (open_[k - 1].name == name) {
                open_.resize(k - 1);
                break;
            }
        }
    }

    // Builds rows and cells only for the outermost table. A table inside a cell is flattened into
    // that cell's flow: its rows become lines and its cells are set apart by blanks.
    void OpenTablePart(const QString& name)
    {
        if (name == QStringLiteral("table")) {
            ++tableDepth_;
            // The text so far is complete and must lose its trailing breaks before the table
            // starts. No row is open yet; the first tr, cell or content creates it.
            if (tableDepth_ == 1) {
                segments_.back().flow.Finish();
                Segment table;
                table.isTable = true;
                segments_.push_back(std::move(table));
                cellOpen_ = false;
                rowOpen_ = false;
            } else {
                CurrentFlow().RequestBreak();
            }
            return;
        }
        if (tableDepth_ == 0) {
            // A row or cell without its table: shown as lines and blanks.
            if (name == QStringLiteral("tr"))
                CurrentFlow().RequestBreak();
            else
                CurrentFlow().AddText(u" ", 0);
            return;
        }
        if (tableDepth_ > 1) {
            if (name == QStringLiteral("tr"))
                CurrentFlow().RequestBreak();
            else
                CurrentFlow().AddText(u" ", 0);
            return;
        }
        // Opening a row or cell ends the one before it, since HTML allows the closing tags to be
        // left out.
        if (name == QStringLiteral("tr")) {
            CloseCell();
            rowOpen_ = false;
            OpenRow();
            return;
        }
        CloseCell();
        // A cell directly in the table, without a tr, gets a row of its own making.
        if (!rowOpen_)
            OpenRow();
        segments_.back().rows.back().push_back(Cell{name == QStringLiteral("th"), Flow()});
        cellOpen_ = true;
    }

    void CloseTablePart(const QString& name)
    {
        if (tableDepth_ == 0)
            return;
        if (tableDepth_ > 1) {
            // The end of an inner table only goes one level up and starts a new line; its other
            // closing tags have no effect.
            if (name == QStringLiteral("table")) {
                --tableDepth_;
                CurrentFlow().RequestBreak();
            }
            return;
        }
        if (name == QStringLiteral("table")) {
            CloseTable();
        } else if (name == QStringLiteral("tr")) {
            CloseCell();
            rowOpen_ = false;
        } else {
            CloseCell();
        }
    }

    void OpenRow()
    {
        segments_.back().rows.emplace_back();
        rowOpen_ = true;
    }

    // May be called with no cell open. After it the cell's flow takes no more content, so breaks
    // and blanks at its end can go.
    void CloseCell()
    {
        if (!cellOpen_)
            return;
        segments_.back().rows.back().back().flow.Finish();
        cellOpen_ = false;
    }

    // Ends the table whatever the depth, which also covers a source that stops inside a nested
    // table. Does nothing outside a table.
    void CloseTable()
    {
        if (tableDepth_ == 0)
            return;
        tableDepth_ = 0;
        CloseCell();
        rowOpen_ = false;
        Segment& table = segments_.back();
        auto& rows = table.rows;
        // A "<tr></tr>" leaves a row without cells. A cell without text is kept, as it holds the
        // place of its column.
        rows.erase(std::remove_if(rows.begin(), rows.end(), [](const std::vector<Cell>& row) { return row.empty(); }),
                   rows.end());
        // A table that never got a cell is removed whole, so no empty table is written.
        if (rows.empty())
            segments_.pop_back();
        // Text behind the table needs a segment that is no table. From here on the reference to
        // the old table must not be used, as the vector may have moved.
        segments_.emplace_back();
    }

    // The flow that takes the next content. In a table this is not just a lookup: where no cell is
    // open it creates one, and a row if needed, so text placed straight into a table is kept as a
    // plain cell. Call it only when there is something to add, and do not hold the reference
    // across a change of segments, rows or cells.
    Flow& CurrentFlow()
    {
        Segment& segment = segments_.back();
        if (!segment.isTable)
            return segment.flow;
        if (!cellOpen_) {
            if (!rowOpen_)
                OpenRow();
            segment.rows.back().push_back(Cell{});
            cellOpen_ = true;
        }
        return segment.rows.back().back().flow;
    }

    bool InPre() const
    {
        return std::any_of(open_.begin(), open_.end(),
                           [](const OpenElement& element) { return element.name == QStringLiteral("pre"); });
    }

    // Goes from the outermost element to the innermost, so the inner one decides: a span with
    // font-weight:normal inside a b is not bold, and a further b inside that span is bold again.
    unsigned Formats() const
    {
        unsigned formats = 0;
        for (const OpenElement& element : open_)
            formats = (formats | element.adds) & ~element.removes;
        return formats;
    }

    void AddText(const QString& text)
    {
        if (text.isEmpty())
            return;
        // Without this test the line ends between "</tr>" and "<tr>" would reach CurrentFlow,
        // which would open a cell for each of them.
        Segment& segment = segments_.back();
        // Blanks between the rows and cells of a table are no text.
        if (segment.isTable && !cellOpen_
            && std::all_of(text.begin(), text.end(), [](QChar c) { return IsCollapsibleSpace(c); }))
            return;
        if (!InPre()) {
            CurrentFlow().AddText(text, Formats());
            return;
        }
        // In pre each line end is a break. "\r\n" is made one character first, since otherwise the
        // "\r" would add a blank. Blanks inside a line are still collapsed by the flow.
        const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (k > 0)
                CurrentFlow().AddBreak(Formats());
            CurrentFlow().AddText(lines[k], Formats());
        }
    }

    void FlushText(QString& text)
    {
        // The buffer is emptied even when the text was dropped, so nothing is filed twice.
        AddText(text);
        text.clear();
    }

    // An image without a source is left out. A source the lookup refuses sets error_, and the loop
    // in Read stops before the next character.
    void AddImage(const Tag& tag)
    {
        const QString source = tag.attributes.value(QStringLiteral("src")).trimmed();
        if (source.isEmpty())
            return;
        const ImageLookup lookup = images_(source);
        if (!lookup.error.isEmpty()) {
            error_ = lookup.error;
            return;
        }
        Item image;
        image.kind = Item::Kind::Image;
        // The name given by the lookup replaces the source, so the canonical text holds names and
        // not the addresses of the original HTML.
        image.text = lookup.name;
        image.alt = CollapsedLine(tag.attributes.value(QStringLiteral("alt")), kMaxAltLength);
        image.width = ImageSide(tag.attributes.value(QStringLiteral("width"))).value_or(0);
        image.height = ImageSide(tag.attributes.value(QStringLiteral("height"))).value_or(0);
        image.formats = Formats();
        CurrentFlow().AddImage(std::move(image));
    }

    // Only a view: the characters must outlive the reader.
    QStringView html_;
    // Held by reference, so the caller's lookup must stay alive until Read returns.
    const ImageSource& images_;
    std::vector<Segment> segments_;
    // Outermost element first; together they give the formats of the text being read.
    std::vector<OpenElement> open_;
    std::vector<int> lists_; // -1: bullets, else the last number given
    // Position of the next '>' at or behind the current one, remembered so that it is searched for
    // only after it has been passed.
    qsizetype nextGreater_ = -1;
    // 0 outside tables, 1 in a table that is kept, more inside nested ones that are flattened.
    int tableDepth_ = 0;
    bool rowOpen_ = false;
    bool cellOpen_ = false;
    // Empty while all goes well; the first refused image sets it and ends the reading.
    QString error_;
};

// Escapes only what would otherwise be read as markup. Quotes matter only inside an attribute, so
// in running text they stay as they are; all other characters, umlauts too, are written directly.
void AppendEscaped(QString& out, const QString& text, bool attribute)
{
    for (const QChar c : text) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else if (attribute && c == u'"')
            out += QStringLiteral("&quot;");
        else
            out += c;
    }
}

// Writes tags only where the formats change from one item to the next. Formats are opened in the
// order of kFormatOrder and closed in reverse, so equal content gives equal markup however the
// source nested its tags.
void WriteFlow(const Flow& flow, QString& out)
{
    std::vector<Format> open;
    for (const Item& item : flow.Items()) {
        std::vector<Format> wanted;
        for (const Format format : kFormatOrder) {
            if (item.formats & format)
                wanted.push_back(format);
        }
        // Tags shared from the outside in stay open. From bold to bold and italic just "<i>" is
        // added. From bold and italic to italic alone nothing is shared, as bold is the outer one,
        // so "</i></b><i>" is written.
        std::size_t common = 0;
        while (common < open.size() && common < wanted.size() && open[common] == wanted[common])
            ++common;
        while (open.size() > common) {
            out += QStringLiteral("</%1>").arg(QLatin1String(FormatTag(open.back())));
            open.pop_back();
        }
        for (std::size_t k = common; k < wanted.size(); ++k) {
            out += QStringLiteral("<%1>").arg(QLatin1String(FormatTag(wanted[k])));
            open.push_back(wanted[k]);
        }
        switch (item.kind) {
        case Item::Kind::Text:
            AppendEscaped(out, item.text, false);
            break;
        case Item::Kind::Break:
            out += QStringLiteral("<br>");
            break;
        case Item::Kind::Image:
            out += QStringLiteral("<img src=\"");
            AppendEscaped(out, item.text, true);
            out += u'"';
            if (!item.alt.isEmpty()) {
                out += QStringLiteral(" alt=\"");
                AppendEscaped(out, item.alt, true);
                out += u'"';
            }
            if (item.width > 0)
                out += QStringLiteral(" width=\"%1\"").arg(item.width);
            if (item.height > 0)
                out += QStringLiteral(" height=\"%1\"").arg(item.height);
            out += u'>';
            break;
        }
    }
    while (!open.empty()) {
        out += QStringLiteral("</%1>").arg(QLatin1String(FormatTag(open.back())));
        open.pop_back();
    }
}

// Adds nothing between segments. A table starts at its tag, and the text flows were already freed
// of breaks at their ends.
QString Write(const std::vector<Segment>& segments)
{
    QString out;
    for (const Segment& segment : segments) {
        if (!segment.isTable) {
            WriteFlow(segment.flow, out);
            continue;
        }
        out += QStringLiteral("<table>");
        for (const std::vector<Cell>& row : segment.rows) {
            out += QStringLiteral("<tr>");
            for (const Cell& cell : row) {
                out += cell.header ? QStringLiteral("<th>") : QStringLiteral("<td>");
                WriteFlow(cell.flow, out);
                out += cell.header ? QStringLiteral("</th>") : QStringLiteral("</td>");
            }
            out += QStringLiteral("</tr>");
        }
        out += QStringLiteral("</table>");
    }
    return out;
}

// Sub- and superscript without formatting keep what they mean: "H₂O",
// "10⁻³", "x²" as Unicode has them, else "x^(a+b)" or "v_(Anfang)" rather
// than "103" for 10³.
QString ScriptedPlain(const QString& text, unsigned formats)
{
    // Raised wins if a run is both raised and lowered.
    const bool sup = (formats & kSup) != 0;
    if (!sup && (formats & kSub) == 0)
        return text;
    // Each character of the first line and its raised or lowered form below.
    static const QString kSupFrom = QStringLiteral("0123456789+-\u2212=()ni");
    // Position by position the partner of the line above, so both must keep the same length and
    // order. The hyphen and the minus sign share one raised form, hence the repeated entry.
    static const QString kSupTo = QStringLiteral("\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079"
                                                 "\u207A\u207B\u207B\u207C\u207D\u207E\u207F\u2071");
    static const QString kSubFrom = QStringLiteral("0123456789+-\u2212=()aeoxhklmnpst");
    static const QString kSubTo = QStringLiteral("\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089"
                                                 "\u208A\u208B\u208B\u208C\u208D\u208E\u2090\u2091\u2092\u2093"
                                                 "\u2095\u2096\u2097\u2098\u2099\u209A\u209B\u209C");
    const QString& from = sup ? kSupFrom : kSubFrom;
    const QString& to = sup ? kSupTo : kSubTo;
    QString mapped;
    // All or nothing: one character without a raised or lowered form sends the whole run to the
    // spelled-out form. "-3" becomes "⁻³", while "a+b" fails at the a and gives "^(a+b)". A single
    // character needs no brackets, as in "^a".
    for (const QChar c : text) {
        const qsizetype at = from.indexOf(c);
        if (at < 0)
            return (sup ? QStringLiteral("^") : QStringLiteral("_"))
                + (text.size() == 1 ? text : QStringLiteral("(%1)").arg(text));
        mapped += to[at];
    }
    return mapped;
}

QString PlainFlow(const Flow& flow)
{
    QString out;
    for (const Item& item : flow.Items()) {
        switch (item.kind) {
        case Item::Kind::Text:
            out += ScriptedPlain(item.text, item.formats);
            break;
        case Item::Kind::Break:
            out += u'\n';
            break;
        case Item::Kind::Image:
            // Keeps a sign of the image in the text, so a question that is only a picture does not
            // come out empty.
            out += item.alt.isEmpty() ? QStringLiteral("[Bild]") : QStringLiteral("[Bild: %1]").arg(item.alt);
            break;
        }
    }
    return out;
}

// Reads a stored text, which names only its own images.
std::vector<Segment> SegmentsOfStored(const QString& richText)
{
    // Accepts each source as its own name, so reading cannot fail on an image and the result of
    // Read needs no check.
    const ImageSource anyName = [](const QString& source) { return ImageLookup{source, {}}; };
    HtmlReader reader(richText, anyName);
    reader.Read();
    return reader.Segments();
}

} // namespace

// Escapes double quotes as well, so the result fits both between tags and inside a double-quoted
// attribute.
QString EscapedHtml(QStringView text)
{
    QString out;
    AppendEscaped(out, text.toString(), true);
    return out;
}

// The way into the canonical form. It either gives the text or sets an error in German, for too
// long a source or for the first image the lookup refuses.
RichTextReading RichTextFromHtml(QStringView html, const ImageSource& images)
{
    RichTextReading reading;
    // Measured on the HTML as given, before any parsing; the canonical text is usually shorter, as
    // unknown tags and attributes fall away.
    if (html.size() > kMaxHtmlLength) {
        reading.error =
            QStringLiteral("Der Text ist mit %1 Zeichen zu lang (höchstens %2).").arg(html.size()).arg(kMaxHtmlLength);
        return reading;
    }
    HtmlReader reader(html, images);
    if (!reader.Read()) {
        reading.error = reader.Error();
        return reading;
    }
    reading.ok = true;
    reading.text = Write(reader.Segments());
    return reading;
}

QString RichTextFromPlain(QStringView plain)
{
    QString html;
    QString normalised = plain.toString();
    // The pair must be replaced before the single "\r", since otherwise every Windows line end
    // would give two breaks.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QChar c : normalised) {
        // Line ends become tags and everything else is escaped, then the HTML reader does the
        // rest. Blanks are therefore collapsed as in HTML, and empty lines at the start and the
        // end are dropped.
        if (c == u'\n')
            html += QStringLiteral("<br>");
        else
            AppendEscaped(html, QString(c), false);
    }
    const ImageSource none = [](const QString&) { return ImageLookup{}; };
    // Plain text holds no markup, so nothing can fail but the length.
    return RichTextFromHtml(html, none).text;
}

bool IsCanonicalRichText(const QString& text, const QStringList& imageNames)
{
    // Any image not in the list turns into an error, so a text showing one is not canonical for
    // this question.
    const ImageSource known = [&](const QString& source) {
        return imageNames.contains(source) ? ImageLookup{source, {}}
                                           : ImageLookup{{}, QStringLiteral("unbekanntes Bild")};
    };
    // Compares the text with what the writer would make of it. "<strong>x</strong>" fails, because
    // "<b>x</b>" would be written, and so does a text that ends in "<br>". A change to the reader
    // or the writer can therefore make texts already stored fail this check.
    const RichTextReading reading = RichTextFromHtml(text, known);
    return reading.ok && reading.text == text;
}

// Names come in the order they first appear, each once, from running text and table cells alike.
QStringList ImagesIn(const QString& richText)
{
    QStringList names;
    const auto collect = [&](const Flow& flow) {
        for (const Item& item : flow.Items()) {
            if (item.kind == Item::Kind::Image && !names.contains(item.text))
                names << item.text;
        }
    };
    for (const Segment& segment : SegmentsOfStored(richText)) {
        if (!segment.isTable) {
            collect(segment.flow);
            continue;
        }
        for (const auto& row : segment.rows) {
            for (const Cell& cell : row)
                collect(cell.flow);
        }
    }
    return names;
}

// Reads the stored text, swaps the source of each image and writes it again. sourceOf is called
// once for every place an image is shown, so twice for one shown twice. The writer escapes what it
// returns, so it must give the bare source.
QString WithImageSources(const QString& richText, const std::function<QString(const QString& name)>& sourceOf)
{
    std::vector<Segment> segments = SegmentsOfStored(richText);
    const auto replace = [&](Flow& flow) {
        for (Item& item : flow.MutableItems()) {
            if (item.kind == Item::Kind::Image)
                item.text = sourceOf(item.text);
        }
    };
    for (Segment& segment : segments) {
        if (!segment.isTable) {
            replace(segment.flow);
            continue;
        }
        for (auto& row : segment.rows) {
            for (Cell& cell : row)
                replace(cell.flow);
        }
    }
    return Write(segments);
}

// Each text segment and each table is a part on lines of its own; a table gives one line per row
// with " | " between the cells.
QString PlainTextOf(const QString& richText)
{
    QStringList parts;
    for (const Segment& segment : SegmentsOfStored(richText)) {
        if (!segment.isTable) {
            // The segments around a table may be empty; as parts they would add blank lines.
            if (!segment.flow.IsEmpty())
                parts << PlainFlow(segment.flow);
            continue;
        }
        QStringList rows;
        for (const auto& row : segment.rows) {
            QStringList cells;
            // A break inside a cell becomes a blank, since a line has to stay one row.
            for (const Cell& cell : row)
                cells << PlainFlow(cell.flow).replace(u'\n', u' ');
            rows << cells.join(QStringLiteral(" | "));
        }
        parts << rows.join(u'\n');
    }
    return parts.join(u'\n');
}

// One line for lists and headings, at most maxCharacters long with the ellipsis counted in.
QString ShortPlainText(const QString& richText, int maxCharacters)
{
    const QString line = CollapsedLine(PlainTextOf(richText), kMaxHtmlLength);
    // Below 2 there is no room for a character and the ellipsis, so the line is just cut. A
    // negative limit gives an empty text.
    if (line.size() <= maxCharacters || maxCharacters < 2)
        return line.left(std::max(0, maxCharacters));
    QString cut = line.left(maxCharacters - 1);
    // Cuts at the last blank if that keeps more than half. With a limit of 20, 19 characters are
    // taken: a blank at position 15 ends the text there, while one at 6 is ignored and the word is
    // cut.
    const qsizetype space = cut.lastIndexOf(u' ');
    if (space > maxCharacters / 2)
        cut.truncate(space);
    return cut.trimmed() + QChar(0x2026);
}

} // namespace boegen::model
