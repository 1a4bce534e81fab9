/*
 * Checks how HTML from editors and imports is reduced to one small canonical rich text, and how
 * that is turned into plain text and back. The table runs each input through RichTextFromHtml,
 * compares the result, and reads the result once more to show that it no longer changes. The
 * remaining tests cover refused input, the strict check IsCanonicalRichText, and the plain forms
 * with their shortening.
 */
#include "model/rich_text.h"

#include <gtest/gtest.h>

#include <utility>

namespace boegen::model {
namespace {

// Images named "a.png" or "@@PLUGINFILE@@/…" are known; others are refused.
ImageLookup TestImages(const QString& source)
{
    // Removing the prefix maps both spellings to the bare name, which is what the canonical src
    // holds. The bare name must be accepted as well, because the table test reads its own output
    // again.
    QString name = source;
    name.remove(QStringLiteral("@@PLUGINFILE@@/"));
    if (name == QStringLiteral("a.png") || name == QStringLiteral("b c.png"))
        return {name, {}};
    // The message quotes the source as it was written, so a test can look for it in the error of
    // the reading.
    return {{}, QStringLiteral("Das Bild „%1“ fehlt.").arg(source)};
}

// html is the input, canonical the exact text expected from it; both are read as UTF-8.
struct HtmlCase {
    const char* html;
    const char* canonical;
};

class CanonicalForm : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(CanonicalForm, IsReadAndStaysTheSameWhenReadAgain)
{
    const RichTextReading reading = RichTextFromHtml(QString::fromUtf8(GetParam().html), TestImages);
    ASSERT_TRUE(reading.ok) << reading.error.toStdString();
    EXPECT_EQ(reading.text.toStdString(), GetParam().canonical);
    // Reading the result again must change nothing; otherwise stored texts would drift with each
    // reading and the canonical check would refuse the reader's own output.
    const RichTextReading again = RichTextFromHtml(reading.text, TestImages);
    EXPECT_EQ(again.text, reading.text) << "the canonical form must read as itself";
    EXPECT_TRUE(IsCanonicalRichText(reading.text, {QStringLiteral("a.png"), QStringLiteral("b c.png")}));
}

// Some rows settle less obvious choices. In "<b>a<i>b</b>c</i>d" the closing b also ends the i
// opened inside it, so c is plain and the late closing i does nothing. A break at the end of a
// paragraph adds no second one, while a paragraph holding only a break leaves a blank line. A
// table within a cell is flattened, its cells joined by a space. An img without src disappears,
// and a width of 0 is left out.
INSTANTIATE_TEST_SUITE_P(
    Table, CanonicalForm,
    ::testing::Values(
        HtmlCase{"", ""}, HtmlCase{"  Was   ist\n\tdas? ", "Was ist das?"},
        // Moodle's editor: paragraphs, strong, em, spans with its styles.
        HtmlCase{"<p dir=\"ltr\" style=\"text-align: left;\">Die <strong>Zelle</strong> und <em>ihr</em> Kern</p>",
                 "Die <b>Zelle</b> und <i>ihr</i> Kern"},
        HtmlCase{"<p>Zeile 1</p><p>Zeile 2</p>", "Zeile 1<br>Zeile 2"}, HtmlCase{"<p>A<br></p><p>B</p>", "A<br>B"},
        HtmlCase{"<p>A</p><p><br></p><p>B</p>", "A<br><br>B"}, HtmlCase{"<br><br>A<br> <br>", "A"},
        HtmlCase{"H<sub>2</sub>O und x<sup>2</sup>", "H<sub>2</sub>O und x<sup>2</sup>"},
        // Formats nest in one order, whatever order or nesting the HTML had.
        HtmlCase{"<i><b>fett kursiv</b></i>", "<b><i>fett kursiv</i></b>"},
        HtmlCase{"<b>a<i>b</b>c</i>d", "<b>a<i>b</i></b>cd"}, HtmlCase{"<b>fett </b> weiter", "<b>fett </b>weiter"},
        // Qt's own HTML and office HTML carry formats as styles.
        HtmlCase{"<span style=\"font-weight:700;\">fett</span><span style=\" font-style:italic;\">kursiv</span>"
                 "<span style=\"vertical-align:super\">hoch</span>",
                 "<b>fett</b><i>kursiv</i><sup>hoch</sup>"},
        HtmlCase{"<b style=\"font-weight:normal;\" id=\"docs-internal-guid-1\">nicht fett</b>", "nicht fett"},
        HtmlCase{"Tom &amp; Jerry &lt;3 &auml;&Ouml;&szlig; &#8364; &#x3b1; &nbsp;x &unknown; &",
                 "Tom &amp; Jerry &lt;3 äÖß € α \u00a0x &amp;unknown; &amp;"},
        HtmlCase{"x < y und a<b", "x &lt; y und a&lt;b"},
        HtmlCase{"<u>unter</u><a href=\"http://x\">Link</a><font color=red>rot</font>", "unterLinkrot"},
        HtmlCase{"<script>alert(1)</script><style>p{}</style>Text<!-- Kommentar -->", "Text"},
        HtmlCase{"<ul><li>eins</li><li>zwei</li></ul><ol><li>erst</li><li>dann</li></ol>",
                 "• eins<br>• zwei<br>1. erst<br>2. dann"},
        HtmlCase{"Vorher<table border=\"1\"><tbody><tr><th>Stoff</th><td>Formel</td></tr>\n<tr><td><b>Wasser</b></td>"
                 "<td>H<sub>2</sub>O</td></tr></tbody></table>Nachher",
                 "Vorher<table><tr><th>Stoff</th><td>Formel</td></tr><tr><td><b>Wasser</b></td><td>H<sub>2</sub>O</td>"
                 "</tr></table>Nachher"},
        HtmlCase{"<table><tr><td>1<td>2<tr><td>3</table>",
                 "<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>"},
        HtmlCase{"<table><tr><td>a<table><tr><td>b</td><td>c</td></tr></table></td></tr></table>",
                 "<table><tr><td>a<br>b c</td></tr></table>"},
        HtmlCase{"<p>Bild: <img src=\"@@PLUGINFILE@@/a.png\" alt=\" eine  Zelle \" width=\"200\" height=\"100px\" "
                 "class=\"img-fluid\"></p>",
                 "Bild: <img src=\"a.png\" alt=\"eine Zelle\" width=\"200\" height=\"100\">"},
        HtmlCase{"<img src='b c.png' width=0><img>", "<img src=\"b c.png\">"}, HtmlCase{"<pre>a\n  b</pre>", "a<br>b"},
        HtmlCase{"<![CDATA[a<b>]]>", "a&lt;b&gt;"},
        HtmlCase{"A\x07"
                 "B\x1b"
                 "C",
                 "ABC"}));

TEST(RichText, RefusesAnImageItCannotFindAndOverlongHtml)
{
    // An image that the lookup refuses fails the whole reading instead of being dropped silently,
    // and the error names its source.
    const RichTextReading linked = RichTextFromHtml(u"Text <img src=\"http://example.org/x.png\">", TestImages);
    EXPECT_FALSE(linked.ok);
    EXPECT_TRUE(linked.error.contains(QStringLiteral("http://example.org/x.png"))) << linked.error.toStdString();

    // One character above the limit, and plain letters only, so nothing but the length can be the
    // reason for refusing it.
    const QString huge(kMaxHtmlLength + 1, u'x');
    const RichTextReading tooLong = RichTextFromHtml(huge, TestImages);
    EXPECT_FALSE(tooLong.ok);
    EXPECT_TRUE(tooLong.error.contains(QStringLiteral("zu lang"))) << tooLong.error.toStdString();
}

TEST(RichText, CanonicalCheckRefusesOtherFormsAndUnknownImages)
{
    const QStringList images{QStringLiteral("a.png")};
    EXPECT_TRUE(IsCanonicalRichText(QString(), images));
    EXPECT_TRUE(IsCanonicalRichText(QStringLiteral("<b>x</b><img src=\"a.png\">"), images));
    // Each refused text breaks a different rule: a tag that is not the canonical one, a break at
    // the end, a doubled space, and an image that is well formed but not in the list.
    EXPECT_FALSE(IsCanonicalRichText(QStringLiteral("<strong>x</strong>"), images));
    EXPECT_FALSE(IsCanonicalRichText(QStringLiteral("x<br>"), images));
    EXPECT_FALSE(IsCanonicalRichText(QStringLiteral("a  b"), images));
    EXPECT_FALSE(IsCanonicalRichText(QStringLiteral("<img src=\"b.png\">"), images));
}

TEST(RichText, PlainTextForTablesAndListsAndPlainForRich)
{
    // In plain text a table row becomes one line with " | " between its cells, so the break inside
    // the second cell turns into a space: "b<br>c" gives "b c". An image shows its alt text, or
    // just "[Bild]" without one.
    const QString rich =
        QStringLiteral("Was ist <b>H<sub>2</sub>O</b>?<br>Wähle<table><tr><td>a</td><td>b<br>c</td></tr>"
                       "<tr><td>d</td></tr></table><img src=\"a.png\" alt=\"Zelle\"><img src=\"b\">");
    EXPECT_EQ(PlainTextOf(rich), QStringLiteral("Was ist H₂O?\nWähle\na | b c\nd\n[Bild: Zelle][Bild]"));
    // Sources come in the order of the text, and an image without alt text is listed too.
    EXPECT_EQ(ImagesIn(rich), (QStringList{QStringLiteral("a.png"), QStringLiteral("b")}));
    // The limit of 200 is beyond this text, so nothing is cut; only the line breaks become spaces.
    EXPECT_EQ(ShortPlainText(rich, 200), QStringLiteral("Was ist H₂O? Wähle a | b c d [Bild: Zelle][Bild]"));
    // Raised and lowered text keeps its meaning without formatting: 10³ is not 103.
    const std::pair<const char*, const char*> scripts[] = {
        {"10<sup>3</sup> Liter, 10<sup>-3</sup> m, x<sup>2n</sup>", "10³ Liter, 10⁻³ m, x²ⁿ"},
        {"CO<sub>2</sub>, a<sub>max</sub>", "CO₂, aₘₐₓ"},
        {"x<sup>a+b</sup>, e<sup>y</sup>, v<sub>Anfang</sub>", "x^(a+b), e^y, v_(Anfang)"},
        {"<b>H<sub>2</sub></b>SO<sub>4</sub>", "H₂SO₄"},
    };
    // A run is written in small raised or lowered characters as a whole or not at all. Otherwise ^
    // or _ precedes it, with brackets when it is longer than one character: e^y, but x^(a+b).
    for (const auto& [text, plain] : scripts)
        EXPECT_EQ(PlainTextOf(QString::fromUtf8(text)).toStdString(), plain);
    // Cutting at 20 characters would fall inside "enthält", so the text goes back to the last
    // whole word: 16 characters and the ellipsis.
    EXPECT_EQ(ShortPlainText(QStringLiteral("Welche Organelle enthält die Erbinformation"), 20),
              QStringLiteral("Welche Organelle…"));
    // Special characters are escaped so that they are not taken for markup, and "\r\n" counts as
    // one break, not two.
    EXPECT_EQ(RichTextFromPlain(u"1 < 2 & 3 > 2\r\nneue Zeile"),
              QStringLiteral("1 &lt; 2 &amp; 3 &gt; 2<br>neue Zeile"));
}

} // namespace
} // namespace boegen::model
