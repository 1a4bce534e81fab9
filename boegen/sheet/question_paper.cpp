#include "question_paper.h"

#include "millimetre_text.h"
#include "sheet_drawing.h"
#include "sheet_header.h"
#include "sheet_measures.h"
#include "sheet_page_painter.h"
#include "sheet_texts.h"

#include "model/sheet_kind.h"
#include "model/shuffling.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace boegen::sheet {

using namespace measures;
using namespace drawing;

namespace {

// The texts are laid out in hundredths of a millimetre, like the sheet's text.
constexpr double kUnitsPerMm = 100.0;
// A question's number stands in the answer sheet's number column.
constexpr double kTextLeft = kBodyLeft + kNumberWidth;
constexpr double kTextWidth = kBodyRight - kTextLeft;
constexpr double kFirstPageTop = kInstructionsTop + 2 * kInstructionLineHeight + 3.0;
constexpr double kLaterPageTop = kSecondLineY;
constexpr double kQuestionGap = 5.0;
constexpr double kTextHeightMm = 3.4;
constexpr double kLetterColumnMm = 7.0;
constexpr TextStyle kQuestionNumberStyle{kTextHeightMm, true, Qt::AlignLeft | Qt::AlignTop};
// Beside an image at most this much narrower than the column no word fits.
constexpr double kWideImageMarginMm = 30.0;
// An image's pixels as a browser shows them: 96 to the inch.
constexpr double kMmPerImagePixel = 25.4 / 96.0;

double UnitsOf(double mm)
{
    return mm * kUnitsPerMm;
}

QString Unescaped(QString attribute)
{
    attribute.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    attribute.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    attribute.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    attribute.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return attribute;
}

// The question's images for the document, each under a name of its own
// ("bild3") and with a size that fits the column and the page: as given in
// the text (pixels) or as the image has it, made smaller, never larger.
class ImagePlacer {
public:
    ImagePlacer(QTextDocument& document, const model::Question& question, double maxHeightMm)
        : document_(document), question_(question), maxHeightMm_(maxHeightMm)
    {
    }

    QString Place(const QString& richText)
    {
        static const QRegularExpression kImage(QStringLiteral("<img ([^>]*)>"));
        static const QRegularExpression kAttribute(QStringLiteral("(\\w+)=\"([^\"]*)\""));
        QString html;
        qsizetype done = 0;
        for (auto match = kImage.globalMatch(richText); match.hasNext();) {
            const QRegularExpressionMatch image = match.next();
            html += richText.mid(done, image.capturedStart() - done);
            done = image.capturedEnd();
            QString name;
            QString alt;
            double width = 0.0;
            double height = 0.0;
            for (auto attributes = kAttribute.globalMatch(image.captured(1)); attributes.hasNext();) {
                const QRegularExpressionMatch attribute = attributes.next();
                const QString value = Unescaped(attribute.captured(2));
                if (attribute.captured(1) == QStringLiteral("src"))
                    name = value;
                else if (attribute.captured(1) == QStringLiteral("alt"))
                    alt = attribute.captured(2);
                else if (attribute.captured(1) == QStringLiteral("width"))
                    width = value.toDouble();
                else if (attribute.captured(1) == QStringLiteral("height"))
                    height = value.toDouble();
            }
            html += Tag(name, alt, width, height, html.isEmpty() || html.endsWith(QStringLiteral("<br>")));
        }
        return html + richText.mid(done);
    }

private:
    // startsLine: nothing stands before the image on its line.
    QString Tag(const QString& name, const QString& alt, double width, double height, bool startsLine)
    {
        const auto stored = std::find_if(question_.images.begin(), question_.images.end(),
                                         [&](const model::QuestionImage& image) { return image.name == name; });
        const QImage image = stored == question_.images.end() ? QImage() : QImage::fromData(stored->data);
        if (image.isNull())
            return alt.isEmpty() ? QStringLiteral("[Bild]") : QStringLiteral("[Bild: %1]").arg(alt);
        // Width or height alone keeps the image's proportions.
        if (width <= 0.0 && height <= 0.0) {
            width = image.width();
            height = image.height();
        } else if (width <= 0.0) {
            width = height * image.width() / image.height();
        } else if (height <= 0.0) {
            height = width * image.height() / image.width();
        }
        double widthMm = width * kMmPerImagePixel;
        double heightMm = height * kMmPerImagePixel;
        const double shrink = std::min({1.0, kTextWidth / widthMm, maxHeightMm_ / heightMm});
        widthMm *= shrink;
        heightMm *= shrink;
        const QString resource = QStringLiteral("bild%1").arg(++placed_);
        document_.addResource(QTextDocument::ImageResource, QUrl(resource), image);
        // An image as wide as the column gets a line of its own: beside a
        // word it would not fit, and the text layout would leave its height
        // blank above the word.
        const bool ownLine = !startsLine && widthMm > kTextWidth - kWideImageMarginMm;
        return QStringLiteral("%1<img src=\"%2\" width=\"%3\" height=\"%4\">")
            .arg(ownLine ? QStringLiteral("<br>") : QString())
            .arg(resource)
            .arg(qRound(UnitsOf(widthMm)))
            .arg(qRound(UnitsOf(heightMm)));
    }

    QTextDocument& document_;
    const model::Question& question_;
    double maxHeightMm_;
    int placed_ = 0;
};

// The question's own tables with lines between their cells, as they are
// meant to be read.
QString WithTableLines(QString html)
{
    html.replace(QStringLiteral("<table>"),
                 QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"%1\" "
                                "style=\"border-collapse: collapse; border-color: black\">")
                     .arg(qRound(UnitsOf(0.8))));
    return html;
}

// The question's text (with the note where the kinds mix), then one
// paragraph per option: its letter, a tab, its text; a longer text wraps
// under its first word, and the letter stands on the first line's baseline.
void FillDocument(QTextDocument& document, const model::Question& question, bool severalRightNote,
                  ImagePlacer& images)
{
    QString html = QStringLiteral("<div>%1</div>").arg(WithTableLines(images.Place(question.text)));
    if (severalRightNote)
        html += QStringLiteral("<div><i>%1</i></div>").arg(SeveralRightNote().toHtmlEscaped());
    document.setHtml(html);

    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    const double letterColumn = UnitsOf(kLetterColumnMm);
    QTextBlockFormat option;
    option.setLeftMargin(letterColumn);
    option.setTextIndent(-letterColumn);
    option.setTabPositions({QTextOption::Tab(letterColumn, QTextOption::LeftTab)});
    QTextCharFormat letter;
    letter.setFontWeight(QFont::Bold);
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        QTextBlockFormat format = option;
        format.setTopMargin(i == 0 ? UnitsOf(1.0) : UnitsOf(0.6));
        cursor.insertBlock(format, QTextCharFormat());
        cursor.insertText(QString(model::OptionLetter(static_cast<int>(i))), letter);
        cursor.insertText(QStringLiteral("\t"), QTextCharFormat());
        cursor.insertHtml(WithTableLines(images.Place(question.options[i].text)));
    }
}

} // namespace

struct QuestionPaper::Block {
    mutable QTextDocument document; // drawContents is not const
    double heightMm = 0.0; // as laid out, before any scaling
    int page = 1;
    double topMm = 0.0;
    double scale = 1.0; // below 1 for a question taller than a page
};

QuestionPaper::QuestionPaper(const model::ExamDefinition& definition, const std::vector<model::Question>& written,
                             const model::SheetOrder* order)
    : definition_(definition)
{
    if (static_cast<int>(written.size()) != definition.questionCount)
        throw std::invalid_argument("question paper: one question per question of the test");
    // A question moves only among questions of its shape, so the place's
    // answer mode is the question's.
    const std::vector<model::Question> questions = model::QuestionsInOrder(written, order);
    kindsMix_ = definition.HasQuestionsOf(model::AnswerMode::OneRight)
        && definition.HasQuestionsOf(model::AnswerMode::SeveralRight);
    const double pageHeight = kRowsBottom - kLaterPageTop;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(UnitsOf(kTextHeightMm)));

    int page = 1;
    double top = kFirstPageTop;
    for (int number = 1; number <= definition.questionCount; ++number) {
        const model::Question& question = questions[static_cast<std::size_t>(number - 1)];
        auto block = std::make_unique<Block>();
        block->document.setDefaultFont(font);
        block->document.setDocumentMargin(0.0);
        block->document.setTextWidth(UnitsOf(kTextWidth));
        ImagePlacer images(block->document, question, pageHeight * 0.8);
        FillDocument(block->document, question,
                     kindsMix_ && definition.ModeOf(number) == model::AnswerMode::SeveralRight, images);
        block->heightMm = block->document.size().height() / kUnitsPerMm;

        const double bottom = kRowsBottom;
        const bool pageHasQuestions = !blocks_.empty() && blocks_.back()->page == page;
        if (top + block->heightMm > bottom && pageHasQuestions) {
            ++page;
            top = kLaterPageTop;
        }
        if (top + block->heightMm > bottom)
            block->scale = (bottom - top) / block->heightMm;
        block->page = page;
        block->topMm = top;
        top += block->heightMm * block->scale + kQuestionGap;
        blocks_.push_back(std::move(block));
    }
    pageCount_ = page;
}

QuestionPaper::~QuestionPaper() = default;
QuestionPaper::QuestionPaper(QuestionPaper&&) noexcept = default;
QuestionPaper& QuestionPaper::operator=(QuestionPaper&&) noexcept = default;

int QuestionPaper::PageCount() const
{
    return pageCount_;
}

int QuestionPaper::FirstQuestionOn(int page) const
{
    for (std::size_t i = 0; i < blocks_.size(); ++i)
        if (blocks_[i]->page == page)
            return static_cast<int>(i) + 1;
    throw std::out_of_range("no such page of the question paper");
}

int QuestionPaper::LastQuestionOn(int page) const
{
    for (std::size_t i = blocks_.size(); i-- > 0;)
        if (blocks_[i]->page == page)
            return static_cast<int>(i) + 1;
    throw std::out_of_range("no such page of the question paper");
}

void QuestionPaper::PaintPage(QPainter& painter, int copy, int page, const QString& printedName, int masterGroup) const
{
    if (page < 1 || page > pageCount_)
        throw std::out_of_range("no such page of the question paper");
    const int group = GroupOfSheet(definition_, copy, masterGroup);
    painter.save();
    PaintPageHeader(painter, definition_.title,
                    copy == model::kMasterCopy ? MasterLabel() : QuestionPaperCopyLabel(copy), page == 1, printedName,
                    GroupLabel(group));
    if (page == 1) {
        for (const auto& [line, text] : {std::pair{0, AnswerHint(definition_)}, std::pair{1, QuestionPaperInstruction()}})
            DrawText(painter,
                     QRectF(kHeaderLeft, kInstructionsTop + line * kInstructionLineHeight,
                            kInstructionsRight - kHeaderLeft, kInstructionLineHeight),
                     text, kBodyStyle);
    }
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const Block& block = *blocks_[i];
        if (block.page != page)
            continue;
        const int number = static_cast<int>(i) + 1;
        // As on the answer sheet: where the kinds mix, "7*" has several right answers.
        const bool marked = kindsMix_ && definition_.ModeOf(number) == model::AnswerMode::SeveralRight;
        DrawText(painter, QRectF(kBodyLeft, block.topMm, kNumberWidth - 1.0, kTextHeightMm * 1.4),
                 QuestionNumberLabel(number, marked) + QLatin1Char('.'), kQuestionNumberStyle);
        painter.save();
        painter.translate(kTextLeft, block.topMm);
        painter.scale(block.scale / kUnitsPerMm, block.scale / kUnitsPerMm);
        block.document.drawContents(&painter);
        painter.restore();
    }
    DrawText(painter, kFooterRect, QuestionPaperPageLabel(page, pageCount_), kFooterStyle);
    painter.restore();
}

} // namespace boegen::sheet
