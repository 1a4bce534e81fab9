// With the questions' texts in the test file the report words the item
// analysis and each pupil's answers, and the item table carries the texts;
// read back by poppler and the strict CSV reader.

#include "export/csv_table.h"
#include "export/report_pdf.h"
#include "export/results_csv.h"
#include "export/results_tables.h"

#include "testing/graded_class.h"
#include "testing/strict_csv_reader.h"

#include <poppler-qt6.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boegen::exporting {
namespace {

// The class of GradedClass (ten questions A…D, key B) with texts.
evaluation::ClassResults ClassWithTexts(const std::vector<int>& rights)
{
    evaluation::ClassResults results = testsupport::GradedClass(rights);
    // One point where B alone is ticked, as the key says.
    for (std::size_t i = 0; i < rights.size(); ++i) {
        // With rights[i] = 4, questions 1 to 4 get a point and 5 to 10 get none. The values are
        // appended, so entry q belongs to question q + 1 only while GradedClass leaves this list
        // empty.
        for (int q = 0; q < 10; ++q)
            results.students[i].questionPoints.push_back(q < rights[i] ? 1.0L : 0.0L);
    }
    const char* options[] = {"Ribosom", "Zellkern", "Vakuole", "Mitochondrium"};
    for (int i = 0; i < 10; ++i) {
        // at() throws if the class comes with fewer than ten questions, so the test stops here and
        // does not write past the end.
        model::Question& question = results.questions.at(static_cast<std::size_t>(i));
        // The number makes each text unique, so a match proves which question was printed. The
        // bold tags are there because the expected strings lack them: report and table must show
        // plain text.
        question.text =
            QStringLiteral("Frage Nummer %1: Welche <b>Organelle</b> enthält die Erbinformation?").arg(i + 1);
        for (std::size_t k = 0; k < 4; ++k)
            question.options[k].text = QString::fromUtf8(options[k]) + QStringLiteral(" %1").arg(i + 1);
    }
    return results;
}

// Reads the pages from `from` up to but not including `to`, counted from 0; a `to` past the end is
// cut to the page count. simplified() turns line breaks and runs of spaces into single spaces, so
// a phrase matches wherever the PDF wraps it. A file that does not load fails the expectation and
// gives an empty text.
QString PdfText(const QString& path, int from, int to)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    EXPECT_TRUE(document);
    QString text;
    for (int page = from; document && page < std::min(to, document->numPages()); ++page)
        text += document->page(page)->text(QRectF()) + u'\n';
    return text.simplified();
}

// An unreadable file counts as 0 pages, which the caller's minimum then catches.
int PdfPages(const QString& path)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    return document ? document->numPages() : 0;
}

TEST(QuestionTexts, TheReportWordsTheQuestionsAndEachPupilsAnswers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bericht.pdf"));
    // Pupil 1: B in every question; pupil 2: B in the first 4, A after.
    const evaluation::ClassResults results = ClassWithTexts({10, 4});
    ASSERT_TRUE(WriteReportPdf(results, path, true, {}));
    const int pages = PdfPages(path);
    // Four pages belong to the two pupils, so at least one must be left for the class's part;
    // otherwise the range read next would be empty.
    ASSERT_GE(pages, 5);
    // Sheet page and answers page for each of the two pupils last.
    const QString report = PdfText(path, 0, pages - 4);
    // The last number after each option is how often it was ticked, the one before it belongs to
    // the text. In question 7 pupil 1 ticked B and pupil 2 ticked A, hence 1 and 1; in question 1
    // both ticked B, hence 0 and 2. The star marks the key.
    for (const char* part : {"Fragen im Wortlaut", "Frage Nummer 7: Welche Organelle enthält die Erbinformation?",
                             "A Ribosom 7 1 B* Zellkern 7 1", "A Ribosom 1 0 B* Zellkern 1 2"}) {
        EXPECT_TRUE(report.contains(QString::fromUtf8(part))) << part << "\n" << report.toStdString();
    }
    const QString second = PdfText(path, pages - 1, pages);
    // Pupil 2 has four right answers, so questions 4 and 5 show both sides of the change, and with
    // them the singular "1 Punkt" and the plural "0 Punkte".
    for (const char* part :
         {"Fragen und Antworten: Schüler 2 (Bogen 2)",
          "4. Frage Nummer 4: Welche Organelle enthält die Erbinformation? angekreuzt: B: Zellkern 4 · richtig: B: "
          "Zellkern 4 · 1 Punkt",
          "5. Frage Nummer 5: Welche Organelle enthält die Erbinformation? angekreuzt: A: Ribosom 5 · richtig: B: "
          "Zellkern 5 · 0 Punkte"}) {
        EXPECT_TRUE(second.contains(QString::fromUtf8(part))) << part << "\n" << second.toStdString();
    }
}

TEST(QuestionTexts, WithoutTextsTheReportStaysAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bericht.pdf"));
    const evaluation::ClassResults results = testsupport::GradedClass({10, 4});
    // Without this the missing headings below would prove nothing.
    ASSERT_FALSE(results.HasQuestionTexts());
    ASSERT_TRUE(WriteReportPdf(results, path, true, {}));
    // 100 simply lies beyond the last page, so the whole report is searched.
    const QString text = PdfText(path, 0, 100);
    EXPECT_FALSE(text.contains(QStringLiteral("Fragen im Wortlaut")));
    EXPECT_FALSE(text.contains(QStringLiteral("Fragen und Antworten")));
    const ResultTable items = ItemTable(results);
    // Five fixed columns and one for each of the four options. With texts the next test expects
    // 14: the question's text and four answer texts more.
    EXPECT_EQ(items.headings.size(), 9u) << "Frage, Lösung, Richtig, Trennschärfe, Bewertet and A…D";
}

TEST(QuestionTexts, TheItemTableCarriesTheTextsOfQuestionsAndAnswers)
{
    const evaluation::ClassResults results = ClassWithTexts({10, 4, 0});
    const csvcheck::CsvReading csv = csvcheck::ReadStrictCsv(CsvText(CsvRows(ItemTable(results))));
    ASSERT_TRUE(csv.ok) << csv.error.toStdString();
    // One heading row and ten questions, so row n holds question n.
    ASSERT_EQ(csv.rows.size(), 11u);
    EXPECT_EQ(csv.rows[0],
              (QStringList{"Frage", "Fragetext", "Lösung", "Richtig (%)", "Trennschärfe", "Bewertet", "A angekreuzt",
                           "B angekreuzt", "C angekreuzt", "D angekreuzt", "Antwort A", "Antwort B", "Antwort C",
                           "Antwort D"}));
    const QStringList sixth = csv.rows[6];
    EXPECT_EQ(sixth[0], QStringLiteral("6"));
    EXPECT_EQ(sixth[1], QStringLiteral("Frage Nummer 6: Welche Organelle enthält die Erbinformation?"));
    EXPECT_EQ(sixth[2], QStringLiteral("B"));
    // Pupil 1 ticked B, pupils 2 and 3 A: one of three right.
    EXPECT_NEAR(csvcheck::GermanDecimal(sixth[3]), 100.0 / 3, 0.01);
    EXPECT_EQ(sixth[6], QStringLiteral("2"));
    EXPECT_EQ(sixth[7], QStringLiteral("1"));
    // The answer texts fill columns 10 to 13, so 11 is B and 13 is D.
    EXPECT_EQ(sixth[11], QStringLiteral("Zellkern 6"));
    EXPECT_EQ(sixth[13], QStringLiteral("Mitochondrium 6"));
}

} // namespace
} // namespace boegen::exporting
