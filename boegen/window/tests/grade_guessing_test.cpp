// The Notentabelle tab against guessing: the file's thresholds as whole
// points with the best guesser's chance, a proposal under a chance stored
// with one click, the 15-point scale applied as sixteen rows (and undone),
// and the key check on the Lösung tab.

#include "evaluation_fixture.h"
#include "window_test_fixture.h"

#include "evaluation/class_results.h"
#include "grading/best_guess.h"
#include "review/chance_worker.h"
#include "review/review_view.h"

#include "exam_document.h"
#include "store/exam_file.h"
#include "window_state.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <new>

namespace boegen::window::testing {
namespace {

// 20 questions with one right of four, several right allowed: graded
// all-or-nothing, so ticking one box per question passes with 4,1 %.
void MakeTwentyQuestions(MainWindow* window)
{
    ExamDocument* document = window->Document();
    std::vector<model::OptionSet> key;
    for (int q = 0; q < 20; ++q)
        key.push_back(static_cast<model::OptionSet>(1u << (q % 4)));
    EXPECT_TRUE(document->Change(window, [&](store::ExamFile& file) {
        file.SetQuestionCount(20);
        file.SetOptionCount(4);
        file.SetAnswerMode(model::AnswerMode::SeveralRight);
        file.SetKey(key);
    }));
}

QString CellText(QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item == nullptr ? QString() : item->text();
}

TEST_F(WindowTest, GradeTableShowsTheBestGuesserAndStoresAProposal)
{
    const QString path = CreateTest("noten.bogen");
    MakeTwentyQuestions(window.get());
    ShowPage("Notentabelle");
    auto* table = Control<QTableWidget>("NotenGegenRaten");
    WaitForChances();
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(CellText(table, 3, 0), "ausreichend (bestanden)");
    EXPECT_EQ(CellText(table, 3, 1), "ab 9 Punkten (45 %)");
    EXPECT_EQ(CellText(table, 3, 2), "4,1 %");
    EXPECT_TRUE(CellText(table, 3, 3).startsWith("wer in jeder Frage 1 Kästchen zufällig ankreuzt"))
        << CellText(table, 3, 3).toStdString();
    // The meaning stands beside the table, not only in a tooltip.
    EXPECT_TRUE(Control<QLabel>("LNotenGegenRaten")->text().contains("nicht die Wahrscheinlichkeit"));
    auto* apply = Control<QPushButton>("BtVorschlagUebernehmen");
    EXPECT_FALSE(apply->isEnabled()) << "the file's own table has nothing to apply";

    auto* scale = Control<QComboBox>("CbNotenskala");
    scale->setCurrentIndex(scale->findData(QStringLiteral("standard")));
    Type("EdHoechstchance", "1");
    WaitForChances();
    EXPECT_EQ(CellText(table, 3, 1), "ab 11 Punkten (55 %)");
    ASSERT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_EQ(store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly).Definition().grades[3].minimumPoints,
              11.0);
    EXPECT_EQ(Edit("EdNote4")->text(), "11");

    // Fifteen grades above the pass do not fit 20 questions at 1 %; at 5 % they do.
    scale->setCurrentIndex(scale->findData(QStringLiteral("oberstufe")));
    WaitForChances();
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(Control<QLabel>("LNotenGegenRaten")->text().contains("zu wenige Fragen"));
    Type("EdHoechstchance", "5");
    WaitForChances();
    EXPECT_EQ(table->rowCount(), 16);
    EXPECT_EQ(CellText(table, 10, 0), "5 Punkte (bestanden)");
    EXPECT_EQ(CellText(table, 10, 1), "ab 9 Punkten (45 %)");
    ASSERT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    const model::GradeTable fifteen =
        store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly).Definition().grades;
    ASSERT_EQ(fifteen.size(), 16u);
    EXPECT_EQ(fifteen[10].grade, "5 Punkte");
    EXPECT_EQ(fifteen[10].minimumPoints, 9.0);
    // The editor above shows every row of the stored table.
    EXPECT_EQ(Edit("EdNote16")->text(), "0");
    EXPECT_TRUE(Edit("EdNote16")->isVisibleTo(window.get()));
    EXPECT_EQ(Edit("EdNote11")->text(), "9");
    EXPECT_EQ(window->findChildren<QLineEdit*>(QRegularExpression("^EdNote\\d+$")).size(), 16);

    // A row typed wrong is refused naming the row; the stored table stays.
    const QString twelfth = Edit("EdNote12")->text();
    Type("EdNote12", "9");
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Notentabelle, Zeile 12: „4 Punkte“ braucht weniger Punkte als „5 Punkte“ "
                                         "in Zeile 11"))
        << boxes[0].text.toStdString();
    EXPECT_EQ(store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly).Definition().grades, fifteen);
    Type("EdNote12", twelfth);
    EXPECT_TRUE(answerer.TakeBoxes().empty());

    // Undo takes the six grades back, field by field.
    Action("ActRueckgaengig")->trigger();
    const model::GradeTable six = store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly).Definition().grades;
    ASSERT_EQ(six.size(), 6u);
    EXPECT_EQ(six[3].minimumPoints, 11.0);
    // The fields of the rows gone are deleted once the events are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChildren<QLineEdit*>(QRegularExpression("^EdNote\\d+$")).size(), 6);
    EXPECT_EQ(Edit("EdNote4")->text(), "11");

    Type("EdHoechstchance", "abc");
    WaitForChances();
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(Control<QLabel>("LNotenGegenRaten")->text().contains("„abc“ ist keine Prozentzahl"));
}

TEST_F(WindowTest, KeyEditorWarnsOfALopsidedKeyAndProposesABalancedOne)
{
    CreateTest("schief.bogen");
    ExamDocument* document = window->Document();
    std::vector<model::OptionSet> key(30, 0b0001);
    for (int q = 14; q < 30; ++q)
        key[static_cast<std::size_t>(q)] = static_cast<model::OptionSet>(1u << (1 + q % 3));
    EXPECT_TRUE(document->Change(window.get(), [&](store::ExamFile& file) {
        file.SetQuestionCount(30);
        file.SetOptionCount(4);
        file.SetKey(key);
    }));
    ShowPage("Lösung");
    const QString status = Control<QLabel>("LoesungPruefung")->text();
    EXPECT_TRUE(status.contains("Wer überall A ankreuzt, erhält 14 Punkte und damit „ausreichend“"))
        << status.toStdString();
    EXPECT_TRUE(status.contains("Ausgewogen wäre die Lösung mit 8 × A, 8 × B, 7 × C, 7 × D")) << status.toStdString();
}

TEST_F(EvaluationTest, ScoringChosenInTheWindowIsStoredAndComesBackWithTheFile)
{
    const QString path = OpenClass();
    ShowPage("Auswertung");
    auto* penalty = Control<QComboBox>("Minuspunkte");
    // Typed and Enter, as the teacher does.
    penalty->setCurrentText("1/3");
    QTest::keyClick(penalty->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly).Scoring().wrongAnswerPenalty,
              (grading::PenaltyFraction{1, 3}));
    // The meaning of the chance stands beside the list.
    EXPECT_TRUE(Control<QLabel>("AuswertungUeberblick")->text().contains("Nicht die Wahrscheinlichkeit"));
    EXPECT_TRUE(Control<QLabel>("Ratechancen")->text().contains("Bewertung: 1 Punkt je richtige Antwort, Abzug 1/3"));
    // Copy 2: two right, two wrong at 1/3 each.
    EXPECT_EQ(Cell(window->Review(), 2, review::ReviewView::PointsColumn), "1,33 (1 1/3)");

    // The command line and the exports grade the file with its stored scoring: the same points.
    const store::ExamFile stored = store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly);
    const evaluation::ClassResults results = evaluation::GradeExamFile(stored, stored.Scoring());
    ASSERT_EQ(results.students.size(), 3u);
    EXPECT_EQ(results.students[1].result.pointsText, "1,33 (1 1/3)");

    auto again = NewWindow();
    again->show();
    ASSERT_TRUE(again->OpenFile(path));
    again->Pages()->setCurrentWidget(again->Review());
    EXPECT_EQ(Control<QComboBox>("Minuspunkte", again.get())->currentText(), "1/3");
    EXPECT_EQ(Cell(again->Review(), 2, review::ReviewView::PointsColumn), "1,33 (1 1/3)");
}

// Every chance worker of the window builds its best guesser with `build`.
void BuildChancesWith(MainWindow* window, const review::ChanceWorker::Build& build)
{
    for (review::ChanceWorker* worker : window->findChildren<review::ChanceWorker*>())
        worker->SetBuild(build);
}

// A test of both kinds of questions names the guesser's ticks per kind, a
// long text: on a 1366 × 768 screen it wraps in its column, nothing runs off
// to the right and every line of it is in its row.
TEST_F(WindowTest, TheGuessersLongWayWrapsInItsColumn)
{
    window->resize(FirstWindowSize(QSize(1366, 728)));
    CreateTest("gemischt.bogen");
    ASSERT_TRUE(window->Document()->Change(window.get(), [](store::ExamFile& file) {
        std::vector<model::Question> questions;
        for (int q = 0; q < 8; ++q)
            questions.push_back(model::BareQuestion(4, model::AnswerMode::OneRight, 1u << (q % 4)));
        for (const model::OptionSet key : {0b00011u, 0b00100u, 0b01011u, 0b10010u, 0b00001u, 0b11100u})
            questions.push_back(model::BareQuestion(5, model::AnswerMode::SeveralRight, key));
        for (int q = 0; q < 4; ++q)
            questions.push_back(model::BareQuestion(3, model::AnswerMode::OneRight, 1u << (q % 3)));
        file.ImportQuestions(questions, store::ExamFile::QuestionPlacement::Replace);
        grading::ScoringOptions scoring;
        scoring.severalRight = grading::SeveralRightScoring::WeighedTicks;
        scoring.wrongAnswerPenalty = {1, 2};
        file.SetScoring(scoring);
    }));
    ShowPage("Notentabelle");
    auto* table = Control<QTableWidget>("NotenGegenRaten");
    WaitForChances();
    QCoreApplication::processEvents();
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << "a column runs off to the right";
    const int width = table->columnWidth(3);
    bool anyWrapped = false;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString way = CellText(table, row, 3);
        const QRect needed = table->fontMetrics().boundingRect(QRect(0, 0, width - 8, 10000), Qt::TextWordWrap, way);
        anyWrapped = anyWrapped || needed.height() > table->fontMetrics().height();
        EXPECT_GE(table->rowHeight(row), needed.height()) << way.toStdString();
    }
    EXPECT_TRUE(anyWrapped) << "no way was long enough to need a second line";
    EXPECT_LE(table->columnViewportPosition(3) + width, table->viewport()->width());
}

TEST_F(EvaluationTest, AChanceThatCannotBeComputedIsSaidAndTheWindowStaysUsable)
{
    ASSERT_EQ(window->findChildren<review::ChanceWorker*>().size(), 2u) << "the evaluation's and the grade table's";
    BuildChancesWith(
        window.get(),
        [](const model::ExamDefinition&, const grading::ScoringOptions&) -> std::shared_ptr<const grading::BestGuess> {
            throw std::bad_alloc();
        });
    OpenClass();
    ShowPage("Auswertung");
    WaitForChances();
    review::ReviewView* view = window->Review();
    // Said in German instead of "wird berechnet …" for ever; points and grades stand.
    for (int copy = 1; copy <= 3; ++copy)
        EXPECT_EQ(Cell(view, copy, review::ReviewView::ChanceColumn), "nicht berechnet") << copy;
    EXPECT_EQ(Cell(view, 1, review::ReviewView::PointsColumn), "4");
    EXPECT_TRUE(Control<QLabel>("AuswertungUeberblick")->text().contains("„ausreichend“ durch Raten: nicht berechnet"))
        << Control<QLabel>("AuswertungUeberblick")->text().toStdString();
    const QString said = Control<QLabel>("Ratechancen")->text();
    EXPECT_TRUE(said.contains("Die Chancen durch Raten ließen sich nicht berechnen. Der Arbeitsspeicher reicht nicht "
                              "aus. Punkte und Noten gelten trotzdem"))
        << said.toStdString();
    EXPECT_FALSE(said.contains("wird berechnet")) << said.toStdString();

    ShowPage("Notentabelle");
    WaitForChances();
    EXPECT_EQ(Control<QTableWidget>("NotenGegenRaten")->rowCount(), 0);
    EXPECT_TRUE(
        Control<QLabel>("LNotenGegenRaten")->text().contains("ließen sich nicht berechnen: Der Arbeitsspeicher"))
        << Control<QLabel>("LNotenGegenRaten")->text().toStdString();
    EXPECT_FALSE(Control<QPushButton>("BtVorschlagUebernehmen")->isEnabled());

    // Once it can be computed, the next change brings every chance.
    BuildChancesWith(window.get(), [](const model::ExamDefinition& definition, const grading::ScoringOptions& options) {
        return std::make_shared<const grading::BestGuess>(definition, options);
    });
    auto* scale = Control<QComboBox>("CbNotenskala");
    scale->setCurrentIndex(scale->findData(QStringLiteral("standard")));
    scale->setCurrentIndex(0); // the file's own table again
    WaitForChances();
    EXPECT_EQ(Control<QTableWidget>("NotenGegenRaten")->rowCount(), 6);
    EXPECT_FALSE(Control<QLabel>("LNotenGegenRaten")->text().contains("nicht berechnen"));
    ShowPage("Auswertung");
    auto* penalty = Control<QComboBox>("Minuspunkte");
    penalty->setCurrentText("1/3");
    QTest::keyClick(penalty->lineEdit(), Qt::Key_Return);
    WaitForChances();
    for (int copy = 1; copy <= 3; ++copy)
        EXPECT_TRUE(Cell(view, copy, review::ReviewView::ChanceColumn).contains(" %"))
            << Cell(view, copy, review::ReviewView::ChanceColumn).toStdString();
    EXPECT_FALSE(Control<QLabel>("Ratechancen")->text().contains("nicht berechnen"));
}

} // namespace
} // namespace boegen::window::testing
