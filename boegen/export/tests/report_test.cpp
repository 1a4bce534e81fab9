// The PDF report and its chart data, from a class graded by the real grading.

#include "export/class_results.h"
#include "export/report_pdf.h"
#include "export/score_histogram.h"
#include "export/student_sheet_page.h"

#include "grading/class_grading.h"
#include "grading/student_answers.h"
#include "sheet/sheet_image.h"

#include <poppler-qt6.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

namespace boegen::exporting {
namespace {

using model::BoxDecision;

// Ten questions A…D, key all "B"; student i marks B in the first rights[i] questions and A elsewhere.
ClassResults GradedClass(const std::vector<int>& rights)
{
    ClassResults results;
    results.filePath = QStringLiteral("klasse.bogen");
    results.definition = model::NewExamDefinition(QStringLiteral("Englisch 6a"), 10, 4, model::AnswerMode::OneRight);
    results.definition.key.assign(10, 0b0010);
    results.definition.copies = static_cast<int>(rights.size());
    std::vector<grading::StudentAnswers> answers;
    for (std::size_t i = 0; i < rights.size(); ++i) {
        grading::StudentAnswers student = grading::EmptyAnswers(10, 4);
        student.copy = static_cast<int>(i) + 1;
        for (int q = 0; q < 10; ++q) {
            student.decisions[static_cast<std::size_t>(q)][q < rights[i] ? 1 : 0] = BoxDecision::Marked;
        }
        answers.push_back(student);
    }
    results.grading = grading::GradeClass(results.definition, results.options, answers);
    EXPECT_TRUE(results.grading.error.isEmpty()) << results.grading.error.toStdString();
    for (std::size_t i = 0; i < rights.size(); ++i) {
        StudentRow row;
        row.copy = answers[i].copy;
        row.name = QStringLiteral("Schüler %1").arg(row.copy);
        row.result = results.grading.students[i];
        model::ReadPage page;
        page.copy = row.copy;
        QBuffer png(&page.pageImagePng);
        png.open(QIODevice::WriteOnly);
        sheet::RenderSheetPage(results.definition, row.copy, 1, 60).save(&png, "PNG");
        for (int q = 0; q < 10; ++q) {
            for (int o = 0; o < 4; ++o) {
                page.boxes.push_back({q + 1, o, -1, 0.0,
                                      answers[i].decisions[static_cast<std::size_t>(q)][static_cast<std::size_t>(o)]});
            }
        }
        row.pages.push_back(page);
        results.students.push_back(row);
    }
    return results;
}

TEST(ScoreHistogram, OneBinPerPointHoldingTheClassAndAsManyExpectedGuessers)
{
    const std::vector<int> rights = {10, 7, 7, 3, 0};
    const ScoreHistogram histogram = MakeScoreHistogram(GradedClass(rights));
    ASSERT_EQ(histogram.bins.size(), 11u);
    std::vector<int> expectedCounts(11, 0);
    for (int right : rights) {
        ++expectedCounts[static_cast<std::size_t>(right)];
    }
    double guessers = 0.0;
    for (const ScoreBin& bin : histogram.bins) {
        EXPECT_EQ(bin.students, expectedCounts[static_cast<std::size_t>(bin.points)]) << "bin " << bin.points;
        guessers += bin.expectedGuessers;
    }
    EXPECT_NEAR(guessers, static_cast<double>(rights.size()), 1e-9) << "expected guessers add up to the class";
    EXPECT_GT(histogram.bins[2].expectedGuessers, histogram.bins[8].expectedGuessers) << "guessing a quarter lands low";
    ASSERT_EQ(histogram.gradeLines.size(), 5u) << "the lowest grade starts at 0 and gets no line";
    EXPECT_EQ(histogram.gradeLines.front().grade, QStringLiteral("sehr gut"));
    EXPECT_DOUBLE_EQ(histogram.gradeLines.front().minimumPoints, 8.7);
}

struct VerdictCase {
    BoxDecision decision;
    bool right;
    BoxVerdict verdict;
};

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, CompareTheDecisionWithTheKey)
{
    EXPECT_EQ(VerdictOf(GetParam().decision, GetParam().right), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(Table, Verdicts,
                         ::testing::Values(VerdictCase{BoxDecision::Marked, true, BoxVerdict::Right},
                                           VerdictCase{BoxDecision::Marked, false, BoxVerdict::Wrong},
                                           VerdictCase{BoxDecision::Empty, true, BoxVerdict::Missed},
                                           VerdictCase{BoxDecision::Withdrawn, true, BoxVerdict::Missed},
                                           VerdictCase{BoxDecision::Withdrawn, false, BoxVerdict::None},
                                           VerdictCase{BoxDecision::Empty, false, BoxVerdict::None},
                                           VerdictCase{BoxDecision::Doubtful, false, BoxVerdict::Doubtful}));

TEST(ChanceTexts, StayReadableAndNeverRoundTinyChancesToZero)
{
    EXPECT_EQ(ChanceText(0.775), QStringLiteral("77,5 %"));
    EXPECT_EQ(ChanceText(1.0), QStringLiteral("100 %"));
    EXPECT_EQ(ChanceText(0.0), QStringLiteral("0 %"));
    EXPECT_NE(ChanceText(1e-12), QStringLiteral("0 %"));
    EXPECT_TRUE(ChanceText(1e-12).contains(QStringLiteral("E-10"))) << ChanceText(1e-12).toStdString();
}

class Report : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("bericht.pdf"));
};

TEST_F(Report, HoldsTheClassTheItemsAndOnePagePerStudent)
{
    const ClassResults results = GradedClass({10, 6, 2});
    std::vector<int> progress;
    ASSERT_TRUE(WriteReportPdf(results, path_, true, [&](int done, int total) {
        EXPECT_EQ(total, 3);
        progress.push_back(done);
        return true;
    }));
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path_);
    ASSERT_TRUE(document);
    ASSERT_GE(document->numPages(), 4);
    QString reportText;
    for (int page = 0; page < document->numPages() - 3; ++page) {
        reportText += document->page(page)->text(QRectF());
    }
    for (const char* part :
         {"Ergebnisse: Englisch 6a", "Klassentabelle", "Schüler 2", "sehr gut", "Fragen", "Trennsch"}) {
        EXPECT_TRUE(reportText.contains(QString::fromUtf8(part))) << part;
    }
    for (int i = 0; i < 3; ++i) {
        const QString studentPage = document->page(document->numPages() - 3 + i)->text(QRectF());
        const StudentRow& student = results.students[static_cast<std::size_t>(i)];
        EXPECT_TRUE(studentPage.contains(student.name)) << studentPage.toStdString();
        EXPECT_TRUE(studentPage.contains(student.result.grade)) << studentPage.toStdString();
    }
}

TEST_F(Report, CancelledWritingLeavesTheOlderFile)
{
    QFile older(path_);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("der alte Bericht");
    older.close();
    EXPECT_FALSE(WriteReportPdf(GradedClass({5, 6}), path_, true, [](int done, int) { return done < 1; }));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), QByteArray("der alte Bericht"));
}

} // namespace
} // namespace boegen::exporting
