// The question paper as it leaves the program: read back with pdftotext
// (numbers, options, the head of each copy, no question split over a page
// break) and pdfimages (the images are there, made smaller to fit the
// column, never larger).

#include "sheet/question_paper.h"
#include "sheet/sheet_pdf_writer.h"
#include "sheet/sheet_texts.h"

#include "model/rich_text.h"
#include "testing/pdf_text.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boegen::sheet {
namespace {

using model::AnswerMode;
using sheet_testing::PdfImages;
using sheet_testing::PdfPageTexts;

// Makes a PNG of the given size in memory. Each colour channel follows its own ramp, so the
// picture is not one flat colour: pixel (40, 10) gets red 280 % 256 = 24, green 30 and blue 250.
QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, ((x + y) * 5) % 256));
    QByteArray bytes;
    // The buffer writes through this pointer, so bytes has to be declared before it and outlive
    // it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A question's words each question has its own of, so that pdftotext shows where each stands.
QString OptionText(int question, int option)
{
    // The x keeps the two numbers apart: without it, question 1 with option 12 and question 11
    // with option 2 would both read "Antwort112". The umlaut and the ß show that such letters
    // survive the way into the PDF and back.
    return QStringLiteral("Antwort%1x%2 größer").arg(question).arg(option);
}

model::Question TextQuestion(int number, int options, AnswerMode mode)
{
    model::Question question;
    question.mode = mode;
    // The sentence is repeated one to four times, so questions differ in height: question 8 has it
    // once, question 7 four times.
    question.text = model::RichTextFromPlain(
        QStringLiteral("Frage%1 über die Zelle: Welche Aussage trifft zu? ").arg(number).repeated(1 + number % 4));
    for (int option = 0; option < options; ++option)
        question.options.push_back({model::RichTextFromPlain(OptionText(number, option)), option == 0, {}});
    return question;
}

// Builds a test of 40 questions in two copies. Googletest makes a new fixture for each test, so
// each one starts with fresh questions and its own temporary folder.
struct PaperTest : public ::testing::Test {
    void SetUp() override
    {
        definition = model::NewExamDefinition(QStringLiteral("Biologie: Zellen"), 40, 4, AnswerMode::OneRight);
        definition.copies = 2;
        std::vector<model::QuestionShape> shapes;
        for (int q = 1; q <= 40; ++q) {
            // Gives 3 to 5 options: question 3 has 3, question 1 has 4 and question 2 has 5.
            const int options = 3 + q % 3;
            // Questions 7, 14, 21, 28 and 35 may have several right answers, so the kinds mix and
            // the stars and notes are printed.
            const AnswerMode mode = q % 7 == 0 ? AnswerMode::SeveralRight : AnswerMode::OneRight;
            shapes.push_back({options, mode});
            // Shapes and questions grow in the same pass, so entry q - 1 of both describes
            // question q; the checks below rely on the two agreeing.
            questions.push_back(TextQuestion(q, options, mode));
        }
        model::SetQuestionShapes(definition, shapes);
        // A photo far wider than the column, a small icon kept at its size, both
        // with formatting around them; a table in question 9.
        questions[4].images = {{QStringLiteral("foto.png"), Png(2400, 600)}};
        // The src has to be the name given in images. Index 4 is question 5, the number by which
        // the image test looks up the photo's page.
        questions[4].text += QStringLiteral("<br><b>Foto:</b> <img src=\"foto.png\" alt=\"Zellen\">");
        questions[9].images = {{QStringLiteral("icon.png"), Png(48, 48)}};
        // Appended behind the option's own words, so the search for letter and text of option B in
        // question 10 still matches.
        questions[9].options[1].text += QStringLiteral(" <img src=\"icon.png\"> H<sub>2</sub>O");
        questions[8].text += QStringLiteral("<table><tr><td>Kern</td><td>Membran</td></tr></table>");
        // A question taller than a page stands alone, made smaller.
        questions[20].text = model::RichTextFromPlain(QStringLiteral("Frage21 lang\n").repeated(70));
    }

    QString Path(const QString& name) const { return folder.filePath(name); }

    model::ExamDefinition definition;
    std::vector<model::Question> questions;
    QTemporaryDir folder;
};

TEST_F(PaperTest, EveryQuestionWithItsOptionsStandsWholeOnOnePage)
{
    // Laid out here separately from the writing, to serve as the expectation: the PDF's page count
    // and the page of each question are compared with it.
    const QuestionPaper paper(definition, questions);
    const QString path = Path(QStringLiteral("aufgaben.pdf"));
    ASSERT_TRUE(WriteQuestionPaperPdf(definition, questions, PaperParts::QuestionsOnly, path));
    const QStringList pages = PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 2 * paper.PageCount());
    ASSERT_GE(paper.PageCount(), 4);
    EXPECT_EQ(paper.LastQuestionOn(paper.PageCount()), 40);

    for (int copy = 1; copy <= 2; ++copy) {
        // Index of the copy's first page; with 5 pages per copy, copy 2 starts at index 5.
        const int first = (copy - 1) * paper.PageCount();
        EXPECT_TRUE(pages[first].contains(QStringLiteral("Biologie: Zellen")));
        EXPECT_TRUE(pages[first].contains(QStringLiteral("Exemplar %1").arg(copy))) << pages[first].toStdString();
        EXPECT_TRUE(pages[first].contains(QStringLiteral("Name:")));
        EXPECT_TRUE(pages[first].contains(QStringLiteral("Klasse:")));
        EXPECT_TRUE(pages[first].contains(QuestionPaperInstruction()));
        EXPECT_TRUE(pages[first].contains(QStringLiteral("bei Fragen mit * können mehrere richtig sein")));
        for (int page = 1; page <= paper.PageCount(); ++page)
            EXPECT_TRUE(pages[first + page - 1].contains(QuestionPaperPageLabel(page, paper.PageCount())));
        for (int q = 1; q <= 40; ++q) {
            SCOPED_TRACE(::testing::Message() << "copy " << copy << ", question " << q);
            // Number, text and every option "A  text" on one page, the page the layout says.
            const bool several = definition.ModeOf(q) == AnswerMode::SeveralRight;
            // "7*." for a question with several right answers, as "7*" on the answer sheet.
            const QRegularExpression number(
                QStringLiteral("(^|\\n)\\s*%1%2\\.\\s").arg(q).arg(several ? QStringLiteral("\\*") : QString()));
            // Zero-based page within the copy, -1 while the number has not been seen. The pattern
            // wants the number at the start of a line and a dot behind it, so question 1 is not
            // found in "21.".
            int found = -1;
            for (int page = 0; page < paper.PageCount(); ++page)
                if (pages[first + page].contains(number))
                    found = page;
            ASSERT_GE(found, 0) << "number " << q << "." << " missing";
            // The layout counts pages from 1, found from 0, hence the + 1.
            EXPECT_GE(q, paper.FirstQuestionOn(found + 1));
            EXPECT_LE(q, paper.LastQuestionOn(found + 1));
            const QString& text = pages[first + found];
            // The space behind the number keeps "Frage1" from matching "Frage11".
            EXPECT_TRUE(text.contains(QStringLiteral("Frage%1 ").arg(q)));
            for (int option = 0; option < definition.OptionCountOf(q); ++option)
                EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("%1\\s+%2")
                                                                 .arg(model::OptionLetter(option))
                                                                 .arg(QRegularExpression::escape(OptionText(q, option))))))
                    << model::OptionLetter(option).toLatin1();
            // Options count from 0, so the option count is the first index beyond the last option:
            // question 7 has 4 options, and "Antwort7x4" must not appear.
            EXPECT_FALSE(text.contains(OptionText(q, definition.OptionCountOf(q))));
            // A question with several right answers where the kinds mix says so.
            const QString afterNumber = text.mid(text.indexOf(number));
            // Looks only between the question's number and its first option, because a neighbour
            // on the same page may carry the note too. Comparing with several checks both
            // directions: the note is there, or it is absent.
            EXPECT_EQ(afterNumber.left(afterNumber.indexOf(QStringLiteral("A "))).contains(SeveralRightNote()), several);
        }
    }
    // The long question stands alone on its page.
    for (int page = 1; page <= paper.PageCount(); ++page) {
        if (paper.FirstQuestionOn(page) <= 21 && 21 <= paper.LastQuestionOn(page)) {
            EXPECT_EQ(paper.FirstQuestionOn(page), paper.LastQuestionOn(page));
        }
    }
    EXPECT_TRUE(pages.join(u' ').contains(QStringLiteral("Kern")));
    EXPECT_TRUE(pages.join(u' ').contains(QStringLiteral("Membran")));
}

TEST_F(PaperTest, ImagesAreThereFittedToTheColumnAndNeverEnlarged)
{
    const QString path = Path(QStringLiteral("bilder.pdf"));
    // The master is a single copy, so each image is expected once although the definition asks for
    // two copies.
    ASSERT_TRUE(WriteQuestionPaperPdf(definition, questions, PaperParts::QuestionsOnly, path, {},
                                      model::SheetKind::Master));
    const std::vector<sheet_testing::PdfImage> images = PdfImages(path);
    ASSERT_EQ(images.size(), 2u) << "one photo, one icon, on the master";
    const QuestionPaper paper(definition, questions);
    for (const sheet_testing::PdfImage& image : images) {
        // The pixel width tells the two images apart, as the order in which they are listed is not
        // relied on.
        if (image.width == 2400) {
            // 2400 pixels on at most the column (165 mm): at least 369 per inch.
            EXPECT_GE(image.xPpi, 369);
            // Finds the page on which the layout puts question 5, the one with the photo; 0
            // matches no page and so fails the comparison.
            EXPECT_EQ(image.page, [&] {
                for (int page = 1; page <= paper.PageCount(); ++page)
                    if (paper.FirstQuestionOn(page) <= 5 && 5 <= paper.LastQuestionOn(page))
                        return page;
                return 0;
            }());
        } else {
            EXPECT_EQ(image.width, 48);
            // At 96 pixels per inch the 48 pixels take up half an inch.
            EXPECT_NEAR(image.xPpi, 96, 1) << "shown at its own size";
        }
    }
}

// --together: each copy's question pages, then its answer sheet.
TEST_F(PaperTest, TogetherEachCopysQuestionsAreFollowedByItsAnswerSheet)
{
    const QuestionPaper paper(definition, questions);
    const QString path = Path(QStringLiteral("stapel.pdf"));
    ASSERT_TRUE(WriteQuestionPaperPdf(definition, questions, PaperParts::QuestionsThenAnswerSheet, path));
    const QStringList pages = PdfPageTexts(path);
    // The 40 questions are expected to fit one answer sheet page; the page arithmetic below
    // depends on it.
    const int sheetPages = 1;
    ASSERT_EQ(pages.size(), 2 * (paper.PageCount() + sheetPages));
    // The total computed in advance has to agree with the pages really written.
    ASSERT_EQ(TotalQuestionPaperPages(definition, questions, model::SheetKind::NumberedCopies,
                                      PaperParts::QuestionsThenAnswerSheet),
              pages.size());
    for (int copy = 1; copy <= 2; ++copy) {
        // Each copy takes its question pages plus the sheet: with 6 question pages, copy 2 starts
        // at index 7 and its sheet is at index 13.
        const int first = (copy - 1) * (paper.PageCount() + sheetPages);
        EXPECT_TRUE(pages[first].contains(QuestionPaperPageLabel(1, paper.PageCount())));
        const QString& sheet = pages[first + paper.PageCount()];
        EXPECT_TRUE(sheet.contains(MarkInstruction())) << sheet.toStdString();
        EXPECT_TRUE(sheet.contains(CopyLabel(copy))) << sheet.toStdString();
    }

    // Cancelled: nothing written.
    EXPECT_FALSE(WriteQuestionPaperPdf(definition, questions, PaperParts::QuestionsOnly, Path(QStringLiteral("ab.pdf")),
                                       [](int done, int) { return done < 2; }));
    // The callback returned false at page 2, and no partly written file may remain.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("ab.pdf"))));
}

} // namespace
} // namespace boegen::sheet
