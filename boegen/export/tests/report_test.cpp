// The PDF report, from a class graded by the real grading; no output with a
// chance still pending.

#include "export/report_pdf.h"
#include "export/results_csv.h"
#include "export/results_xlsx.h"
#include "export/student_sheet_page.h"
#include "grading/class_grading.h"
#include "grading/guess_strategy.h"

#include "testing/graded_class.h"

#include <poppler-qt6.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace boegen::exporting {
namespace {

using model::BoxDecision;
using testsupport::GradedClass;

// One row of the verdict table: what was decided about a box, whether the key calls that box
// right, and the verdict expected from the two together.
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

// A withdrawn tick must count like an empty box: on a right option both give Missed, on a wrong
// one both give None. Only a box that stays marked can be Right or Wrong.
INSTANTIATE_TEST_SUITE_P(Table, Verdicts,
                         ::testing::Values(VerdictCase{BoxDecision::Marked, true, BoxVerdict::Right},
                                           VerdictCase{BoxDecision::Marked, false, BoxVerdict::Wrong},
                                           VerdictCase{BoxDecision::Empty, true, BoxVerdict::Missed},
                                           VerdictCase{BoxDecision::Withdrawn, true, BoxVerdict::Missed},
                                           VerdictCase{BoxDecision::Withdrawn, false, BoxVerdict::None},
                                           VerdictCase{BoxDecision::Empty, false, BoxVerdict::None},
                                           VerdictCase{BoxDecision::Doubtful, false, BoxVerdict::Doubtful}));

// Gives each test its own temporary folder, so a file at path_ can only come from the running
// test.
class Report : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    // Initialised from dir_, so dir_ has to stay declared above it.
    QString path_ = dir_.filePath(QStringLiteral("bericht.pdf"));
};

TEST_F(Report, HoldsTheClassTheItemsAndOnePagePerStudent)
{
    // Three pupils with 10, 6 and 2 right answers; the 3 in the page arithmetic below is this
    // number of pupils.
    const evaluation::ClassResults results = GradedClass({10, 6, 2});
    std::vector<int> progress;
    // The callback returns true to let the writing go on, and records each call, so a skipped or
    // repeated progress step shows up in the comparison below.
    ASSERT_TRUE(WriteReportPdf(results, path_, true, [&](int done, int total) {
        EXPECT_EQ(total, 3);
        progress.push_back(done);
        return true;
    }));
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path_);
    ASSERT_TRUE(document);
    // Three pupil pages and at least one page of the report proper. This also keeps numPages() - 3
    // positive, so the loops below really look at something and no page index is negative.
    ASSERT_GE(document->numPages(), 4);
    QString reportText;
    // The pupil pages come last, so everything before the final three belongs to the report
    // proper.
    for (int page = 0; page < document->numPages() - 3; ++page) {
        reportText += document->page(page)->text(QRectF());
    }
    for (const char* part :
         {"Ergebnisse: Englisch 6a", "Klassentabelle", "Schüler 2", "sehr gut", "Fragen", "Trennsch",
          "Schüler mit dieser Punktzahl", "erwartet bei reinem Raten", "Punkte",
          "Bewertung:", "Chance des besten Raters", "nicht die Wahrscheinlichkeit, dass dieser Schüler geraten hat",
          // Headings whole, not "ab Punk…".
          "ab Punkten", "Unsicher"}) {
        // simplified() turns line breaks into single spaces, so a phrase that wraps in a narrow
        // column is still found. The whole text is printed on failure, since the layout can't be
        // seen from the test.
        EXPECT_TRUE(reportText.simplified().contains(QString::fromUtf8(part))) << part << "\n"
                                                                               << reportText.toStdString();
    }
    // No page of the report holds only a heading or a lone row of a table.
    for (int page = 0; page < document->numPages() - 3; ++page) {
        // Empty parts are dropped, so the count below is of lines that hold text.
        const QStringList lines = document->page(page)->text(QRectF()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_GE(lines.size(), 4) << "page " << page + 1 << " nearly empty: " << lines.join(" | ").toStdString();
        // The empty list is tested first because constLast() must not be called on one.
        EXPECT_FALSE(lines.isEmpty() || lines.constLast().trimmed() == QStringLiteral("Noten und der beste Rater"))
            << "a heading alone at the foot of page " << page + 1;
    }
    for (int i = 0; i < 3; ++i) {
        // Pupil pages stand in the order of results.students: in a document of five pages, pupil 0
        // is at index 2 and pupil 2 at index 4.
        const QString studentPage = document->page(document->numPages() - 3 + i)->text(QRectF());
        const evaluation::StudentRow& student = results.students[static_cast<std::size_t>(i)];
        EXPECT_TRUE(studentPage.contains(student.name)) << studentPage.toStdString();
        EXPECT_TRUE(studentPage.contains(student.result.grade)) << studentPage.toStdString();
        // Each pupil page names the scoring.
        EXPECT_TRUE(studentPage.contains(QStringLiteral("Bewertung:"))) << studentPage.toStdString();
    }
}

// Classes and tests of the sizes teachers have: every heading of the report
// stands on the page where its table begins, and no page is nearly empty.
TEST_F(Report, EveryHeadingStandsAboveItsTable)
{
    struct Size {
        int pupils;
        int questions;
    };
    // How the header row of each table begins, at the same index as its heading in the list below.
    // The two lists must keep the same order and length.
    const QStringList tablesStart = {QStringLiteral("Bogen Nummer Name"), QStringLiteral("Note ab Punkten"),
                                     QStringLiteral("Frage Schlüssel richtig")};
    const QStringList headings = {QStringLiteral("Klassentabelle"), QStringLiteral("Noten und der beste Rater"),
                                  QStringLiteral("Fragen")};
    // Many pupils, many questions and few of either move the page breaks to different places,
    // which is where a heading could be parted from its table.
    for (const Size size : {Size{28, 20}, Size{49, 10}, Size{12, 52}, Size{3, 45}}) {
        SCOPED_TRACE(testing::Message() << size.pupils << " pupils, " << size.questions << " questions");
        std::vector<int> rights;
        // The number of right answers runs from 0 to all questions and starts again: with 10
        // questions, pupil 10 has 10 right and pupil 11 has 0. The class table and the grades thus
        // get varied rows.
        for (int pupil = 0; pupil < size.pupils; ++pupil)
            rights.push_back(pupil % (size.questions + 1));
        // No pupil pages are asked for here, so the loop below can hold every page to the rules of
        // the report proper. The empty callback means that progress isn't followed.
        ASSERT_TRUE(WriteReportPdf(GradedClass(rights, size.questions), path_, false, {}));
        const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path_);
        ASSERT_TRUE(document);
        int found = 0;
        for (int page = 0; page < document->numPages(); ++page) {
            // Each line is simplified on its own, keeping the line structure: a heading can then
            // be matched as a whole line, and the cells of a header row are parted by single
            // spaces.
            QStringList lines = document->page(page)->text(QRectF()).split(u'\n', Qt::SkipEmptyParts);
            for (QString& line : lines)
                line = line.simplified();
            EXPECT_GE(lines.size(), 4) << "page " << page + 1 << " nearly empty: " << lines.join(" | ").toStdString();
            for (qsizetype h = 0; h < headings.size(); ++h) {
                // Matches a whole line only, so a sentence or cell that merely contains "Fragen"
                // isn't taken for the heading.
                const qsizetype at = lines.indexOf(headings[h]);
                if (at < 0)
                    continue;
                ++found;
                // The search starts at the heading, so a table header further up on the same page
                // doesn't count as its table.
                const bool tableBelow = std::any_of(lines.begin() + at, lines.end(), [&](const QString& line) {
                    return line.startsWith(tablesStart[h]);
                });
                EXPECT_TRUE(tableBelow) << "„" << headings[h].toStdString() << "“ alone at the foot of page "
                                        << page + 1 << ": " << lines.mid(at).join(" | ").toStdString();
            }
        }
        // A heading that is absent from the document would be skipped silently by the loop above;
        // the count makes that fail, and also a heading repeated on a second page.
        EXPECT_EQ(found, headings.size());
    }
}

TEST_F(Report, APageBeyondTheShortenedTestIsShownWithoutBoxesNotAnError)
{
    // The assertions below guard the indexing: the test needs a pupil with at least one page to
    // copy.
    evaluation::ClassResults results = GradedClass({10, 6, 2});
    ASSERT_FALSE(results.students.empty());
    ASSERT_FALSE(results.students[0].pages.empty());
    // A second page read from sheets of a longer version of the test.
    model::ReadPage beyond = results.students[0].pages[0];
    // Only the page number differs from the real first page, so the number alone must make the
    // report treat it as not belonging to the test.
    beyond.page = 2;
    results.students[0].pages.push_back(beyond);
    // Writing must still succeed: one page that doesn't fit may not cost the teacher the whole
    // report.
    ASSERT_TRUE(WriteReportPdf(results, path_, true, {}));
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path_);
    ASSERT_TRUE(document);
    QString text;
    for (int page = 0; page < document->numPages(); ++page)
        text += document->page(page)->text(QRectF());
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("Seite 2 passt nicht zur jetzigen Fassung des Tests")))
        << text.toStdString();
}

// One pupil's name and number as read, with the start of the page expected for them. A "?" in the
// number stands for a digit that couldn't be read.
struct HeadingCase {
    const char* name;
    const char* number;
    const char* firstLine; // the page's heading
    // Expected only when the number has unread digits and no name is there to identify the pupil.
    bool notesUnclearDigits;
};

// Report derives from the plain Test, so the parameter comes in through WithParamInterface, and
// the temporary folder is kept.
class PupilPageHeadings : public Report, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(PupilPageHeadings, NameFirstWithTheNumberAsReadElseTheNumberWithANote)
{
    // With a single pupil, the last page of the document is that pupil's page.
    evaluation::ClassResults results = GradedClass({10});
    ASSERT_EQ(results.students.size(), 1u);
    results.students[0].name = QString::fromUtf8(GetParam().name);
    results.students[0].studentNumber = QString::fromUtf8(GetParam().number);
    ASSERT_TRUE(WriteReportPdf(results, path_, true, {}));
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path_);
    ASSERT_TRUE(document);
    const QString page = document->page(document->numPages() - 1)->text(QRectF()).simplified();
    // The text is one long line by now, so the expected start may run past the heading into what
    // follows it. "Schülernummer 110 Englisch" shows in this way that no note stands between the
    // heading and the rest.
    EXPECT_TRUE(page.startsWith(QString::fromUtf8(GetParam().firstLine))) << page.toStdString();
    EXPECT_EQ(page.contains(QStringLiteral("nicht eindeutig lesbar")), GetParam().notesUnclearDigits)
        << page.toStdString();
}

// A name wins over an unclear number, which is then shown without a note. Without a name, an
// unclear number, a clear one and a missing one each get a wording of their own.
INSTANTIATE_TEST_SUITE_P(
    Table, PupilPageHeadings,
    ::testing::Values(HeadingCase{"Anna Berg", "?1?0", "Anna Berg (Bogen 1, Schülernummer ?1?0)", false},
                      HeadingCase{"Anna Berg", "", "Anna Berg (Bogen 1)", false},
                      HeadingCase{"", "?1?0", "Bogen 1, Schülernummer ?1?0 Kein Name zugeordnet", true},
                      HeadingCase{"", "110", "Bogen 1, Schülernummer 110 Englisch", false},
                      HeadingCase{"", "", "Bogen 1 Kein Name zugeordnet und keine Schülernummer gelesen", false}));

// A provisional result says what waits for the teacher, counted in German.
TEST_F(Report, APupilPageSaysWhatWaitsForTheTeacher)
{
    // One and three check the singular and plural of noun and verb. Zero doubtful boxes in a
    // provisional result leaves missing pages as the reason.
    const struct {
        int doubtful;
        const char* said;
    } cases[] = {{1, "Vorläufig: 1 unsicheres Kästchen wartet auf die Lehrkraft."},
                 {3, "Vorläufig: 3 unsichere Kästchen warten auf die Lehrkraft."},
                 {0, "Vorläufig: fehlende Seiten warten auf die Lehrkraft."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doubtful);
        evaluation::ClassResults results = GradedClass({7});
        // Both values are set by hand after the grading, so each wording can be tested without
        // building sheets that lead to it.
        results.students[0].result.provisional = true;
        results.students[0].doubtfulBoxes = c.doubtful;
        ASSERT_TRUE(WriteReportPdf(results, path_, true, {}));
        const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path_);
        ASSERT_TRUE(document);
        // The PDF's text has the "fi" ligature of "Vorläufig" as one character.
        const QString page = document->page(document->numPages() - 1)
                                 ->text(QRectF())
                                 .normalized(QString::NormalizationForm_KC)
                                 .simplified();
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.said))) << page.toStdString();
    }
}

TEST_F(Report, CancelledWritingLeavesTheOlderFile)
{
    // An earlier report lies at the very path the new one is to be written to.
    QFile older(path_);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("der alte Bericht");
    older.close();
    // The callback says stop at its first call, where done is 1. By then some output has been
    // produced, so the older file survives only if the new one doesn't replace it before it is
    // complete.
    EXPECT_FALSE(WriteReportPdf(GradedClass({5, 6}), path_, true, [](int done, int) { return done < 1; }));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), QByteArray("der alte Bericht"));
}

TEST_F(Report, AGuesserTooLongForItsColumnIsNamedWholeBelowTheTable)
{
    evaluation::ClassResults results = GradedClass({5, 6});
    // Each group holds the mode, the options, the right answers, the ticks and the number of
    // questions. Three groups with different ticks give a description too long for the table
    // column.
    const grading::GuessStrategy mixed = grading::StrategyOf(std::vector<grading::TickGroup>{
        {model::AnswerMode::SeveralRight, 5, 1, 3, 67},
        {model::AnswerMode::SeveralRight, 5, 2, 4, 67},
        {model::AnswerMode::SeveralRight, 5, 3, 1, 66},
    });
    // A reference into results, so the strategy set here reaches the report, and the grade's name
    // and points serve again for the expected sentence.
    grading::GradeChance& pass = results.grading.grades[static_cast<std::size_t>(results.grading.passIndex)];
    pass.guess.strategy = mixed;
    ASSERT_TRUE(WriteReportPdf(results, path_, false, {}));
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path_);
    ASSERT_TRUE(document);
    QString text;
    // The line break between pages keeps the last word of one page from running into the first of
    // the next.
    for (int page = 0; page < document->numPages(); ++page)
        text += document->page(page)->text(QRectF()) + QLatin1Char('\n');
    text = text.simplified();
    const QString whole = QStringLiteral("„%1“ (ab %2 Punkten) am ehesten: wer bei Fragen mit einer richtigen "
                                         "Antwort 3, mit 2 richtigen Antworten 4 und mit 3 richtigen Antworten 1 "
                                         "Kästchen zufällig ankreuzt.")
                              .arg(pass.grade, pass.minimumPointsText);
    EXPECT_TRUE(text.contains(whole)) << text.toStdString();
    // The guessers that fit their column are not said twice.
    EXPECT_EQ(text.count(QStringLiteral("am ehesten:")), 1) << text.toStdString();
}

TEST_F(Report, NoOutputShowsAChanceStillPending)
{
    // A chance not computed yet would read as 0 % of a guesser who leaves everything blank.
    const std::vector<std::function<void(evaluation::ClassResults&)>> pending{
        [](evaluation::ClassResults& results) { results.grading.grades[3].guessPending = true; },
        [](evaluation::ClassResults& results) { results.students[1].result.guessPending = true; },
    };
    for (std::size_t c = 0; c < pending.size(); ++c) {
        SCOPED_TRACE(c);
        evaluation::ClassResults results = GradedClass({5, 6});
        pending[c](results);
        // The CSV table, the workbook and the PDF must each refuse by themselves, as none of them
        // is built from another here.
        EXPECT_THROW(ResultsTable(results), std::logic_error);
        EXPECT_THROW(ResultsWorkbook(results), std::logic_error);
        EXPECT_THROW(WriteReportPdf(results, path_, true, {}), std::logic_error);
        // The refusal has to come before a file is created, or the teacher would find a broken
        // report at this path.
        EXPECT_FALSE(QFile::exists(path_));
    }
}

} // namespace
} // namespace boegen::exporting
