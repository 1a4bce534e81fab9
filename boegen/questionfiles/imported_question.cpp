/*
 * Turns the texts, images and answers of an imported question into what the model accepts.
 * QuestionImages::Read brings a text of any supported format to HTML, Markdown by way of
 * MarkdownToHtml and MarkdownInline, and hands it to the model, which asks Lookup for each image
 * source; Lookup stores the bytes through Add. Reads of one question share one QuestionImages, so
 * its texts share their images. After the last Read the caller puts the images into the question
 * and calls FinishImportedQuestion, which drops unused images and makes the final checks. The
 * remaining functions word the note on partly right answers.
 */
#include "imported_question.h"

#include "question_image.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace boegen::questionfiles {

namespace {

const QString kPluginFile = QStringLiteral("@@PLUGINFILE@@/");

// Runs before the percent decoding, so a "%3F" that belongs to a file name is not taken for the
// start of a query: "a%3Fb.png?x=1" becomes "a%3Fb.png".
QString WithoutQuery(const QString& link)
{
    const qsizetype query = link.indexOf(u'?');
    return query < 0 ? link : link.left(query);
}

bool IsMarkdownEscapable(QChar c)
{
    return QStringLiteral("\\`*_{}[]()#+-.!<>").contains(c);
}

// Inline Markdown of one paragraph, in one pass: each marker looks for its
// closing one once, so no text makes it slow.
class MarkdownInline {
public:
    // Keeps only a view: the text must live until Html returns. A temporary passed in the same
    // expression does.
    explicit MarkdownInline(QStringView text) : text_(text) {}

    // Each branch either takes a whole construct and moves i behind it, or falls through, so that
    // an unclosed marker ends up as plain text. The inside of bold, italic and links goes through
    // a new MarkdownInline and may hold further markers.
    QString Html()
    {
        QString out;
        qsizetype i = 0;
        const qsizetype n = text_.size();
        while (i < n) {
            const QChar c = text_[i];
            if (c == u'\\' && i + 1 < n && IsMarkdownEscapable(text_[i + 1])) {
                out += model::EscapedHtml(text_.mid(i + 1, 1));
                i += 2;
                continue;
            }
            if (c == u'`') {
                // Code is taken as it stands, so markers inside it mean nothing; only its
                // characters are escaped for HTML.
                const qsizetype end = Closing(QStringLiteral("`"), i + 1);
                if (end >= 0) {
                    out += model::EscapedHtml(text_.mid(i + 1, end - i - 1));
                    i = end + 1;
                    continue;
                }
            }
            if ((c == u'*' || c == u'_') && i + 1 < n && text_[i + 1] == c) {
                const QString marker(2, c);
                const qsizetype end = Closing(marker, i + 2);
                if (end > i + 2) {
                    out += QStringLiteral("<b>") + MarkdownInline(text_.mid(i + 2, end - i - 2)).Html()
                        + QStringLiteral("</b>");
                    i = end + 2;
                    continue;
                }
            }
            // "a * b" stays text because a blank follows the marker. "_" must not follow a letter
            // or digit either, so "mein_name_neu" keeps its underscores, while "3*4*5" sets the 4
            // in italics.
            if ((c == u'*' || c == u'_') && i + 1 < n && !text_[i + 1].isSpace() && text_[i + 1] != c
                && (c == u'*' || i == 0 || !text_[i - 1].isLetterOrNumber())) {
                const qsizetype end = Closing(QString(c), i + 1);
                if (end > i + 1 && !text_[end - 1].isSpace()) {
                    out += QStringLiteral("<i>") + MarkdownInline(text_.mid(i + 1, end - i - 1)).Html()
                        + QStringLiteral("</i>");
                    i = end + 1;
                    continue;
                }
            }
            if (c == u'!' && i + 1 < n && text_[i + 1] == u'[') {
                if (const qsizetype taken = Link(i + 1, out, true); taken > 0) {
                    i = taken;
                    continue;
                }
            }
            if (c == u'[') {
                if (const qsizetype taken = Link(i, out, false); taken > 0) {
                    i = taken;
                    continue;
                }
            }
            // Not escaped: HTML inside Markdown passes through, and the "<br>" that MarkdownToHtml
            // puts into a paragraph relies on it.
            out += c;
            ++i;
        }
        return out;
    }

private:
    // Where marker next stands from from; -1, and never looked for again, when nowhere.
    qsizetype Closing(const QString& marker, qsizetype from)
    {
        // Later searches for the same marker never start further left, so one miss holds for the
        // rest of the text. Without this memory, many unclosed markers would each scan to the end.
        if (missing_.contains(marker))
            return -1;
        const qsizetype found = text_.indexOf(marker, from);
        if (found < 0)
            missing_.insert(marker);
        return found;
    }

    // "[text](target)" at text_[at]; appends an image or the link's text and
    // returns where the text goes on, or 0 when it is no link.
    qsizetype Link(qsizetype at, QString& out, bool image)
    {
        const qsizetype close = Closing(QStringLiteral("]("), at + 1);
        if (close < 0)
            return 0;
        const qsizetype end = Closing(QStringLiteral(")"), close + 2);
        if (end < 0)
            return 0;
        const QStringView label = text_.mid(at + 1, close - at - 1);
        // In "[a] und [b](c)" the first "[" finds the "](" of the second pair; the "]" in between
        // shows that they do not belong together. The first "[" is then plain text and "[b](c)" is
        // tried by itself.
        if (label.contains(u']'))
            return 0;
        // A title after the target is cut off at the first blank: (bild.png "Titel") gives
        // bild.png.
        QString target = text_.mid(close + 2, end - close - 2).trimmed().toString();
        if (const qsizetype title = target.indexOf(u' '); title >= 0)
            target.truncate(title);
        if (image)
            out += QStringLiteral("<img src=\"%1\" alt=\"%2\">")
                       .arg(model::EscapedHtml(target), model::EscapedHtml(label));
        else
            out += MarkdownInline(label).Html();
        return end + 1;
    }

    QStringView text_;
    QSet<QString> missing_;
};

} // namespace

// Knows the short names of GIFT markers and longer ones such as "plain_text", in any case;
// otherwise is the answer for unknown names.
TextFormat TextFormatNamed(const QString& name, TextFormat otherwise)
{
    const QString lower = name.toLower();
    if (lower == QStringLiteral("html"))
        return TextFormat::Html;
    if (lower == QStringLiteral("plain") || lower == QStringLiteral("plain_text"))
        return TextFormat::Plain;
    if (lower == QStringLiteral("moodle") || lower == QStringLiteral("moodle_auto_format"))
        return TextFormat::MoodleAuto;
    if (lower == QStringLiteral("markdown"))
        return TextFormat::Markdown;
    return otherwise;
}

// Works line by line and collects text lines in paragraph, so emphasis may run across them. A
// paragraph and a list are never open together: each closes the other before it starts. Lines are
// matched trimmed, so indented items land in the same flat list.
QString MarkdownToHtml(const QString& markdown)
{
    static const QRegularExpression kHeading(QStringLiteral("^#{1,6}\\s+"));
    static const QRegularExpression kBullet(QStringLiteral("^[-*+]\\s+"));
    static const QRegularExpression kNumbered(QStringLiteral("^\\d{1,9}[.)]\\s+"));
    QString html;
    QString paragraph;
    QString list; // "ul", "ol" or empty
    const auto closeParagraph = [&] {
        if (!paragraph.isEmpty())
            html += QStringLiteral("<p>") + MarkdownInline(paragraph).Html() + QStringLiteral("</p>");
        paragraph.clear();
    };
    const auto closeList = [&] {
        if (!list.isEmpty())
            html += QStringLiteral("</%1>").arg(list);
        list.clear();
    };
    QString normalised = markdown;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : normalised.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            closeParagraph();
            closeList();
            continue;
        }
        if (const auto heading = kHeading.match(trimmed); heading.hasMatch()) {
            closeParagraph();
            closeList();
            html += QStringLiteral("<p><b>") + MarkdownInline(trimmed.mid(heading.capturedLength())).Html()
                + QStringLiteral("</b></p>");
            continue;
        }
        const auto bullet = kBullet.match(trimmed);
        const auto numbered = kNumbered.match(trimmed);
        if (bullet.hasMatch() || numbered.hasMatch()) {
            closeParagraph();
            const QString kind = bullet.hasMatch() ? QStringLiteral("ul") : QStringLiteral("ol");
            // A change of kind closes the old list: "- a" followed by "1. b" gives a "ul" with a
            // and then an "ol" with b.
            if (list != kind) {
                closeList();
                html += QStringLiteral("<%1>").arg(kind);
                list = kind;
            }
            const qsizetype start = bullet.hasMatch() ? bullet.capturedLength() : numbered.capturedLength();
            html += QStringLiteral("<li>") + MarkdownInline(trimmed.mid(start)).Html() + QStringLiteral("</li>");
            continue;
        }
        closeList();
        if (!paragraph.isEmpty())
            paragraph += u' ';
        paragraph += trimmed;
        // Two blanks at the end of a line are a line break.
        if (line.endsWith(QStringLiteral("  ")))
            paragraph += QStringLiteral("<br>");
    }
    // The text may end without a blank line, so whatever is still open is closed here.
    closeParagraph();
    closeList();
    return html;
}

QString QuestionImages::Read(const QString& text, TextFormat format, const QString& field, const AreaFiles& files)
{
    // Measured before any conversion, so the Base64 of embedded images counts towards the limit.
    if (text.size() > model::kMaxHtmlLength)
        throw QuestionFileError(QuestionFileProblem::BrokenQuestion,
                                QStringLiteral("%1: %2 ist mit %3 Zeichen zu lang (höchstens %4).")
                                    .arg(where_, field)
                                    .arg(text.size())
                                    .arg(model::kMaxHtmlLength),
                                model::QuestionProblem::TextTooLong);
    QString html;
    switch (format) {
    case TextFormat::Html:
        html = text;
        break;
    case TextFormat::MoodleAuto:
        html =
            QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("<br>"));
        break;
    case TextFormat::Plain:
        // Returns at once: plain text has no markup, so no image is looked up.
        return model::RichTextFromPlain(text);
    case TextFormat::Markdown:
        html = MarkdownToHtml(text);
        break;
    }
    // Lookup hands back a name or a reason; the kind of problem reaches the exception below
    // through lookupProblem_.
    const model::RichTextReading reading =
        model::RichTextFromHtml(html, [&](const QString& source) { return Lookup(source, files); });
    if (!reading.ok)
        throw QuestionFileError(lookupProblem_, QStringLiteral("%1: %2: %3").arg(where_, field, reading.error));
    return reading.text;
}

model::ImageLookup QuestionImages::Lookup(const QString& source, const AreaFiles& files)
{
    lookupProblem_ = QuestionFileProblem::LinkedImage;
    if (source.startsWith(kPluginFile)) {
        const QString link = QUrl::fromPercentEncoding(WithoutQuery(source.mid(kPluginFile.size())).toUtf8());
        // The whole path is tried first, then its last part: "ordner/bild.png" is also found as
        // "bild.png".
        auto found = files.find(link);
        if (found == files.end())
            found = files.find(link.section(u'/', -1));
        if (found == files.end())
            return {{}, QStringLiteral("Das Bild „%1“ fehlt: Die Datei enthält es nicht.").arg(link)};
        return {Add(link, found->second), {}};
    }
    if (source.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive)) {
        const qsizetype comma = source.indexOf(u',');
        // For "data:image/png;base64,..." the comma is at 21 and the header is the 16 characters
        // "image/png;base64". Without a comma it is empty and the source is refused below.
        const QString header = source.mid(5, comma < 0 ? 0 : comma - 5).toLower();
        lookupProblem_ = QuestionFileProblem::ImageUndecodable;
        if (comma < 0 || !header.startsWith(QStringLiteral("image/")) || !header.endsWith(QStringLiteral(";base64")))
            return {{}, QStringLiteral("Ein eingebettetes Bild ist kein Bild in Base64 („%1“).").arg(header.left(40))};
        QByteArray base64 = source.mid(comma + 1).toLatin1();
        // Base64 is often wrapped into lines, and the strict decoding below would stop at the
        // first blank or line end.
        base64.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
        const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return {{}, QStringLiteral("Ein eingebettetes Bild lässt sich nicht lesen: Das Base64 ist fehlerhaft.")};
        // The name's ending follows the bytes, not the type the header claims.
        const QString format = ImageFormatOf(*decoded);
        return {Add(QStringLiteral("bild.%1").arg(format.isEmpty() ? QStringLiteral("png") : format), *decoded), {}};
    }
    return {{},
            QStringLiteral("Das Bild „%1“ ist nur verlinkt, nicht in der Datei enthalten. Bitte die Fragen mit ihren "
                           "Bildern exportieren.")
                .arg(source.left(200))};
}

// The same bytes are stored once, whatever name is wanted, so two answers with one picture share
// it. The name returned may differ from wantedName, and the text must use the returned one.
QString QuestionImages::Add(const QString& wantedName, const QByteArray& data)
{
    QStringList names;
    for (const model::QuestionImage& image : images_) {
        if (image.data == data)
            return image.name;
        names << image.name;
    }
    const QString name = FreeImageName(wantedName, names);
    images_.push_back({name, data});
    return name;
}

void FinishImportedQuestion(model::Question& question, const QString& where)
{
    QStringList shown = model::ImagesIn(question.text);
    for (const model::QuestionOption& option : question.options)
        shown << model::ImagesIn(option.text);
    // Dropped before the check, so a broken image that no text shows does not refuse the question.
    std::erase_if(question.images, [&](const model::QuestionImage& image) { return !shown.contains(image.name); });
    for (const model::QuestionImage& image : question.images) {
        if (const QString problem = ImageProblem(image.data); !problem.isEmpty())
            throw QuestionFileError(QuestionFileProblem::ImageUndecodable,
                                    QStringLiteral("%1: Das Bild „%2“: %3").arg(where, image.name, problem));
    }
    if (const model::QuestionCheck check = model::CheckImportedQuestion(question); !check.ok())
        throw QuestionFileError(QuestionFileProblem::BrokenQuestion, QStringLiteral("%1: %2").arg(where, check.reason),
                                check.problem);
}

// Concerns only one-right questions, where an answer with a weight such as 50 is not right and its
// part of the points is lost. The limit of 1e-9 keeps rounding remains of 0 out.
QStringList PartlyRightAnswers(const model::Question& question, int number)
{
    QStringList answers;
    if (question.mode != model::AnswerMode::OneRight)
        return answers;
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        const model::QuestionOption& option = question.options[i];
        if (option.fraction && *option.fraction > 1e-9 && !option.right)
            answers << QStringLiteral("Frage %1 %2: %3 %")
                           .arg(number)
                           .arg(model::OptionLetter(static_cast<int>(i)))
                           .arg(NoteNumber(*option.fraction));
    }
    return answers;
}

QString PartlyRightNote(const QStringList& answers)
{
    if (answers.isEmpty())
        return {};
    // Lists at most five answers: of seven, five are named and ", …" stands for the others.
    return QStringLiteral("Teilpunkte für halb richtige Antworten (%1) gibt es hier nicht: Die Antwort zählt als "
                          "falsch; ihre Bewertung bleibt für Moodle gespeichert.")
        .arg(answers.mid(0, 5).join(QStringLiteral(", ")) + (answers.size() > 5 ? QStringLiteral(", …") : QString()));
}

// Six significant digits with a decimal comma: 33.33333 becomes "33,3333" and 50 stays "50".
QString NoteNumber(double value)
{
    return QString::number(value, 'g', 6).replace(u'.', u',');
}

} // namespace boegen::questionfiles
