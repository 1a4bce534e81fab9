// The evaluation in the window: the class in the tab "Auswertung", the
// teacher's decisions kept in the file, the results as CSV and the report
// as PDF through the menu, and grading refused without a complete key.

#include "evaluation_fixture.h"
#include "exam_document.h"
#include "testing/pdf_text.h"

#include "review/review_view.h"
#include "store/exam_file.h"
#include "testing/spreadsheet_reader.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>

namespace boegen::window::testing {
namespace {

TEST_F(EvaluationTest, ShowsTheClassAndKeepsTheTeachersDecisionInTheFile)
{
    const QString path = OpenClass();
    ShowPage("Auswertung");
    review::ReviewView* view = window->Review();
    ASSERT_EQ(view->StudentTable()->rowCount(), 3);
    EXPECT_EQ(Cell(view, 1, review::ReviewView::PointsColumn), "4");
    EXPECT_EQ(Cell(view, 2, review::ReviewView::PointsColumn), "2");
    EXPECT_EQ(Cell(view, 3, review::ReviewView::DoubtfulColumn), "1");

    // The menu walks to the doubtful box, only while the boxes are in view;
    // the teacher calls it marked: the right answer.
    QAction* next = view->NextDoubtfulAction();
    EXPECT_TRUE(Control<QMenu>("MenuAuswertung")->actions().contains(next));
    ShowPage("Test");
    EXPECT_FALSE(next->isEnabled());
    ShowPage("Auswertung");
    ASSERT_TRUE(next->isEnabled());
    next->trigger();
    const std::optional<review::BoxPosition> doubtful = view->SelectedBox();
    ASSERT_TRUE(doubtful.has_value());
    EXPECT_EQ(*doubtful, (review::BoxPosition{3, 1, {1, 0, -1}}));
    view->SetDecision(*doubtful, model::BoxDecision::Marked);
    EXPECT_EQ(Cell(view, 3, review::ReviewView::PointsColumn), "1");

    // Another file in this window: the view follows it.
    CreateTest("leer.bogen");
    ShowPage("Auswertung");
    EXPECT_FALSE(view->Results().has_value()) << "a new test has no key";
    EXPECT_TRUE(view->Message()->isVisible());

    auto again = NewWindow();
    again->show();
    ASSERT_TRUE(again->OpenFile(path));
    again->Pages()->setCurrentWidget(again->Review());
    ASSERT_EQ(again->Review()->StudentTable()->rowCount(), 3);
    EXPECT_EQ(Cell(again->Review(), 3, review::ReviewView::PointsColumn), "1");
    EXPECT_EQ(Cell(again->Review(), 3, review::ReviewView::DoubtfulColumn), "0");
}

// The scoring stored in the file, though the evaluation was never shown
// (as after the command line stored it): the export grades with it.
TEST_F(EvaluationTest, ResultsAsCsvUseTheScoringStoredWhenTheEvaluationWasNeverShown)
{
    OpenClass();
    grading::ScoringOptions options;
    options.wrongAnswerPenalty = {1, 4};
    window->Document()->File().SetScoring(options);
    resultsCsvPath = FilePath("ergebnisse.csv");
    Action("ActErgebnisseCsv")->trigger();
    EXPECT_EQ(answerer.TakeBoxes().size(), 1u) << "copy 3 is provisional: asked first, answered OK";

    QFile written(resultsCsvPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(written.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[2].startsWith("2;;;\"1,5\";"))
        << "two right, two wrong at a quarter point each: " << lines[2].toStdString();
}

TEST_F(EvaluationTest, ResultsAsCsvUseTheScoringChosenInTheView)
{
    OpenClass();
    grading::ScoringOptions options;
    options.wrongAnswerPenalty = {1, 4};
    window->Review()->SetOptions(options);
    resultsCsvPath = FilePath("ergebnisse.csv");
    // Not shown since it was set: the export grades the file itself.
    ShowPage("Test");
    Action("ActErgebnisseCsv")->trigger();
    EXPECT_EQ(answerer.TakeBoxes().size(), 1u) << "copy 3 is provisional: asked first, answered OK";
    EXPECT_TRUE(suggestedPaths.constLast().endsWith(".csv")) << suggestedPaths.constLast().toStdString();

    QFile written(resultsCsvPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    EXPECT_TRUE(content.startsWith("\xEF\xBB\xBF")) << "UTF-8 with byte order mark";
    const QStringList lines = QString::fromUtf8(content.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    // Texts and numbers with a comma in quotes: an import that splits at commas too keeps the columns.
    EXPECT_TRUE(lines[0].startsWith("\"Exemplar\";\"Schülernummer\";\"Name\";\"Punkte\";")) << lines[0].toStdString();
    // Two right, two wrong at a quarter point each.
    EXPECT_TRUE(lines[2].startsWith("2;;;\"1,5\";")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(";1;1;\"-0,25\";\"-0,25\";")) << lines[2].toStdString();
    // The last column names the scoring.
    EXPECT_TRUE(lines[2].endsWith(";\"1 Punkt je richtige Antwort, Abzug 1/4 je falsche, insgesamt mindestens 0\""))
        << lines[2].toStdString();

    // A folder that is not there: the error box names the file.
    resultsCsvPath = FilePath("fehlt/ergebnisse.csv");
    Action("ActErgebnisseCsv")->trigger();
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].text.contains("ergebnisse.csv")) << boxes[1].text.toStdString();
}

TEST_F(EvaluationTest, ReportAsPdfWithAPagePerStudentOnRequest)
{
    OpenClass();
    QStringList pageTexts[2];
    for (const bool studentPages : {false, true}) {
        reportPdfPath = FilePath(studentPages ? "mit-boegen.pdf" : "bericht.pdf");
        Action(studentPages ? "ActBerichtSchuelerPdf" : "ActBerichtPdf")->trigger();
        EXPECT_EQ(answerer.TakeBoxes().size(), 1u) << "copy 3 is provisional: asked first, answered OK";
        pageTexts[studentPages] = sheet_testing::PdfPageTexts(reportPdfPath);
        EXPECT_TRUE(pageTexts[studentPages].join(u'\n').contains("klasse")) << "the report names the test";
    }
    ASSERT_FALSE(pageTexts[0].isEmpty());
    EXPECT_EQ(pageTexts[1].size(), pageTexts[0].size() + 3) << "one page per student";
    EXPECT_TRUE(answerer.Boxes().empty());
}

// The menu's spreadsheet: typed cells as another program reads them, a
// sheet for the class (with the absent pupil) and one for the questions.
TEST_F(EvaluationTest, ResultsAsSpreadsheetHoldTheClassAndTheQuestions)
{
    OpenClass();
    ASSERT_TRUE(window->Document()->Change(window.get(), [](store::ExamFile& file) {
        file.SetClassList({{QStringLiteral("Müller, Jürgen"), QStringLiteral("0864")}});
    }));
    resultsXlsxPath = FilePath("ergebnisse.xlsx");
    Action("ActErgebnisseXlsx")->trigger();
    EXPECT_EQ(answerer.TakeBoxes().size(), 1u) << "copy 3 is provisional: asked first, answered OK";
    EXPECT_TRUE(suggestedPaths.constLast().endsWith(" – Ergebnisse.xlsx")) << suggestedPaths.constLast().toStdString();
    const std::map<QString, testsupport::SheetRows> sheets = testsupport::ReadXlsxWithOpenpyxl(resultsXlsxPath);
    ASSERT_EQ(sheets.size(), 2u);
    const testsupport::SheetRows& pupils = sheets.at(QStringLiteral("Klasse"));
    ASSERT_EQ(pupils.size(), 5u) << "heading, three copies, the absent pupil";
    EXPECT_EQ(pupils[1][3].type, 'n');
    EXPECT_EQ(pupils[1][3].value, QStringLiteral("4"));
    EXPECT_EQ(pupils[4][1].type, 's');
    EXPECT_EQ(pupils[4][1].value, QStringLiteral("0864"));
    EXPECT_EQ(pupils[4][4].value, QStringLiteral("fehlt"));
    EXPECT_EQ(sheets.at(QStringLiteral("Aufgaben")).size(), 5u) << "heading and four questions";
}

TEST_F(EvaluationTest, EveryPupilGetsAPdfOfTheirOwnFromTheMenu)
{
    OpenClass();
    ASSERT_TRUE(window->Document()->Change(window.get(), [](store::ExamFile& file) {
        file.SetClassList({{QStringLiteral("Müller, Jürgen"), QString()}});
    }));
    window->Document()->File().SetStudentName(1, QStringLiteral("Müller, Jürgen"));
    pupilPdfFolder = FilePath("zurückgeben");
    Action("ActSchuelerPdfs")->trigger();
    EXPECT_EQ(answerer.TakeBoxes().size(), 1u) << "copy 3 is provisional: asked first, answered OK";
    const QStringList files = QDir(pupilPdfFolder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"Bogen 2.pdf", "Bogen 3.pdf", "Müller, Jürgen.pdf"}));
    const QStringList pages = sheet_testing::PdfPageTexts(QDir(pupilPdfFolder).filePath("Müller, Jürgen.pdf"));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.join("\n").contains("Müller, Jürgen"));
}

TEST_F(EvaluationTest, WithoutTheKeyEveryExportAsksForItOnTheKeyPage)
{
    OpenClass(false);
    resultsCsvPath = FilePath("ergebnisse.csv");
    for (const char* action :
         {"ActErgebnisseCsv", "ActErgebnisseXlsx", "ActBerichtPdf", "ActBerichtSchuelerPdf", "ActSchuelerPdfs"}) {
        SCOPED_TRACE(action);
        ShowPage("Auswertung");
        const qsizetype asked = suggestedPaths.size();
        Action(action)->trigger();
        const auto boxes = answerer.TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.contains("vollständige Lösung")) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains("klasse.bogen"));
        EXPECT_EQ(CurrentPage(), "Lösung");
        EXPECT_EQ(suggestedPaths.size(), asked) << "no file is asked for";
    }
    EXPECT_FALSE(QFile::exists(resultsCsvPath));
}

} // namespace
} // namespace boegen::window::testing
