#pragma once
// The formatting a question's or an option's text may carry: a small part
// of HTML that the question paper, Moodle and Qt's text documents all show
// alike. A stored text is in the canonical form below; RichTextFromHtml
// turns any HTML (Moodle's editor's, Qt's own) into it.
//
//   <b> <i> <sub> <sup>   bold, italics, sub- and superscript (nested in
//                         this order, never empty)
//   <br>                  a line break (never at the start or the end)
//   <table><tr><td>…</td><th>…</th></tr></table>   a simple table; its
//                         cells hold text, formatting, breaks and images
//   <img src="NAME" alt="…" width="W" height="H">  an image stored with the
//                         question; alt, width and height are optional
//   &amp; &lt; &gt;       the only entities; every other character as itself
//
// Spaces are collapsed as a browser shows them (one space, none at the
// start or the end of a line or a cell). Paragraphs become line breaks,
// list items lines with "• " or "1. "; other tags (spans, links,
// underlining, fonts) leave their text; scripts, styles and comments are
// dropped.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace boegen::model {

// Longer HTML is refused before it is read (a text of megabytes is no question).
inline constexpr qsizetype kMaxHtmlLength = 1'000'000;

// What an <img src="…"> of the HTML stands for: the name of the image
// stored with the question, or a German reason why it cannot be shown
// ("Das Bild „http://…“ ist nur verlinkt …").
struct ImageLookup {
    QString name;
    QString error;
};
using ImageSource = std::function<ImageLookup(const QString& source)>;

struct RichTextReading {
    bool ok = false;
    QString text;  // canonical
    QString error; // German reason when not ok

    bool operator==(const RichTextReading&) const = default;
};

// Reads any HTML into the canonical form. images resolves each <img src>;
// an <img> without src is dropped.
RichTextReading RichTextFromHtml(QStringView html, const ImageSource& images);

// Plain text as it stands (a CSV cell, a plain GIFT text): special
// characters escaped, each line break a <br>.
QString RichTextFromPlain(QStringView plain);

// Text with & < > and " written as their entities, for HTML.
QString EscapedHtml(QStringView text);

// Whether text is in the canonical form and names only these images.
// An empty text is canonical.
bool IsCanonicalRichText(const QString& text, const QStringList& imageNames);

// The image names a canonical text shows, in order, each once.
QStringList ImagesIn(const QString& richText);

// The canonical text with each image's src given by sourceOf(name) (for
// Moodle "@@PLUGINFILE@@/name", for GIFT a data: URL), as HTML.
QString WithImageSources(const QString& richText, const std::function<QString(const QString& name)>& sourceOf);

// The text of a canonical rich text without formatting: line breaks and
// table rows as "\n", cells apart by " | ", an image as "[Bild: alt]" or
// "[Bild]", sub- and superscript as Unicode has them ("H₂O", "10⁻³") or
// else marked ("x^(a+b)", "v_(Anfang)").
QString PlainTextOf(const QString& richText);

// One line of at most maxCharacters (line breaks as blanks), cut at a word
// with "…" when longer; for table cells and lists.
QString ShortPlainText(const QString& richText, int maxCharacters);

} // namespace boegen::model
