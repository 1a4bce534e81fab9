// The sheets as they come out: a PDF file and a print job, read back with pdftotext.

#include "answer_sheet_layout.h"
#include "answer_sheet_pdf_writer.h"
#include "answer_sheet_printer.h"
#include "pdf_text.h"
#include "sheet_failures.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace boegen;
using sheet_testing::PdfPageTexts;
using sheet_testing::QuestionNumbers;

namespace {

// The expected question numbers of one copy. A multiset keeps repeats, so a question printed twice
// makes the comparison fail, which a plain set would hide.
std::multiset<int> OneToN(int n)
{
    std::multiset<int> numbers;
    for (int i = 1; i <= n; ++i)
        numbers.insert(i);
    return numbers;
}

// Every copy: its pages, their numbers, the header on its first page and
// each question exactly once.
void ExpectSheets(const QStringList& pages, const AnswerSheetSettings& settings)
{
    // The page count of one copy comes from the layout itself, so this check compares the output
    // with the layout and not with fixed numbers.
    const int perCopy = AnswerSheetLayout(settings).PageCount();
    // Guards the indexing below. ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(pages.size(), perCopy * settings.copies);
    const QString hint = AnswerSheetLayout(settings).AnswerHint();
    for (int copy = 0; copy < settings.copies; ++copy) {
        std::multiset<int> questions;
        for (int page = 0; page < perCopy; ++page) {
            // Copies follow each other as whole sheets: with 3 pages per copy, page 2 of copy 1 is
            // at 1 * 3 + 2 = 5.
            const QString& text = pages[copy * perCopy + page];
            SCOPED_TRACE(testing::Message() << "copy " << copy << ", page " << page << ":\n" << text.toStdString());
            EXPECT_TRUE(text.contains(QString("Seite %1 von %2").arg(page + 1).arg(perCopy)));
            EXPECT_TRUE(text.contains(settings.title));
            EXPECT_TRUE(text.contains("Name:"));
            // Comparing with page == 0 demands the text on the first page and forbids it on the
            // later ones.
            EXPECT_EQ(text.contains("Klasse:"), page == 0);
            EXPECT_EQ(text.contains("Datum:"), page == 0);
            EXPECT_EQ(text.contains(hint), page == 0);
            // merge() moves the numbers of this page over and keeps repeats, so a question found
            // on two pages counts twice.
            questions.merge(QuestionNumbers(text));
        }
        EXPECT_EQ(questions, OneToN(settings.questionCount)) << "copy " << copy;
    }
}

class AnswerSheetOutputTest : public ::testing::Test {
protected:
    // Checked in SetUp because ASSERT cannot be used in a constructor. A failure here keeps the
    // test body from running.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QTemporaryDir folder;
};

TEST_F(AnswerSheetOutputTest, ThePdfHoldsEveryCopyWithTitleQuestionsAndPageNumbers)
{
    // The cases cover a single question, several copies with several right answers, and the
    // largest sheet the window accepts; two titles have umlauts or ß.
    const AnswerSheetSettings cases[] = {
        {"Prüfung Bruchrechnung 7b", 1, 2, false, 1},
        {"Biologie: Zellen", 60, 5, true, 2},
        {"Große Abschlussprüfung", 200, 10, false, 1},
    };
    for (const AnswerSheetSettings& settings : cases) {
        SCOPED_TRACE(settings.title.toStdString());
        const QString path = folder.filePath("bogen.pdf");
        WriteAnswerSheetPdf(settings, path);
        ExpectSheets(PdfPageTexts(path), settings);
    }
}

TEST_F(AnswerSheetOutputTest, PrintingGivesTheSamePages)
{
    const AnswerSheetSettings settings{"Erdkunde Europa", 40, 3, false, 3};
    QPrinter printer(QPrinter::HighResolution);
    PrepareSheetPrinter(printer, settings);
    // Sending the job to a PDF file lets the same check read it back, with no real printer needed.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("druck.pdf"));
    PrintAnswerSheets(settings, printer);
    ExpectSheets(PdfPageTexts(folder.filePath("druck.pdf")), settings);
}

TEST_F(AnswerSheetOutputTest, AFileThatCannotBeCreatedIsReportedAndNothingIsLeft)
{
    // The folder "fehlt" is never made, so the file cannot be created. An exception of another
    // type would leave the try block uncaught and fail the test.
    const QString path = folder.filePath("fehlt/bogen.pdf");
    try {
        WriteAnswerSheetPdf({"Test", 5, 4, false, 1}, path);
        ADD_FAILURE() << "no failure";
    } catch (const CannotCreateFile& failure) {
        EXPECT_EQ(failure.what(), "Cannot create file " + path.toStdString());
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(AnswerSheetOutputTest, AnOlderFileIsReplacedWhole)
{
    // The first file is much longer than the second, so remains of it would show up as extra pages
    // or wrong texts.
    const QString path = folder.filePath("bogen.pdf");
    WriteAnswerSheetPdf({"Erster Test", 100, 4, false, 2}, path);
    const AnswerSheetSettings second{"Zweiter Test", 3, 4, false, 1};
    WriteAnswerSheetPdf(second, path);
    ExpectSheets(PdfPageTexts(path), second);
}

} // namespace
