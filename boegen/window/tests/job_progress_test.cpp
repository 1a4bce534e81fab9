// Long work of the window shows one progress dialog with the program's
// title, and "Abbrechen" stops it without leaving a file.

#include "evaluation_fixture.h"
#include "result_exports.h"

#include "evaluation/class_results.h"
#include "store/exam_file.h"

#include "desktop/program_title.h"

#include <QFile>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>

#include <functional>

namespace boegen::window::testing {
namespace {

constexpr const char* kTitle = "Prüfbögen";

// Sets a title of its own for the test and gives the old one back.
class ProgramTitleForTest {
public:
    ProgramTitleForTest() : old_(desktop::ProgramTitle()) { desktop::SetProgramTitle(QString::fromUtf8(kTitle)); }
    ~ProgramTitleForTest() { desktop::SetProgramTitle(old_); }

private:
    QString old_;
};

struct SeenProgress {
    bool shown = false;
    QString title;
};

// Runs job while the user presses "Abbrechen" as soon as the progress shows.
SeenProgress CancelWhenShown(const QWidget* window, const std::function<void()>& job)
{
    SeenProgress seen;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* progress = window->findChild<QProgressDialog*>("Fortschritt");
        if (progress && progress->isVisible() && !seen.shown) {
            seen.shown = true;
            seen.title = progress->windowTitle();
            progress->cancel();
        }
    });
    cancel.start(20);
    job();
    return seen;
}

using JobProgressTest = EvaluationTest;

TEST_F(JobProgressTest, SheetsPdfProgressHasTheProgramTitleAndCancelLeavesNoFile)
{
    const ProgramTitleForTest title;
    CreateTest("abbruch.bogen");
    Type("EdFragen", "200");
    Type("EdExemplare", "500");
    pdfPath = FilePath("abbruch.pdf");
    const SeenProgress seen = CancelWhenShown(window.get(), [&] { Action("ActPdf")->trigger(); });
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QString::fromUtf8(kTitle));
    EXPECT_FALSE(QFile::exists(pdfPath));
    EXPECT_EQ(window->statusBar()->currentMessage(), "");
    EXPECT_TRUE(answerer.TakeBoxes().empty());
}

TEST_F(JobProgressTest, ReportProgressHasTheProgramTitleAndCancelLeavesNoFile)
{
    const ProgramTitleForTest title;
    const QString examPath = OpenClass();
    evaluation::ClassResults results = [&] {
        const store::ExamFile file = store::ExamFile::Open(examPath, store::ExamFile::OpenMode::ReadOnly);
        return evaluation::GradeExamFile(file, {});
    }();
    ASSERT_FALSE(results.students.empty());
    // A large class, so that its pupil pages take longer than a moment.
    const auto read = results.students;
    while (results.students.size() < 600)
        results.students.insert(results.students.end(), read.begin(), read.end());
    const QString path = FilePath("bericht.pdf");
    JobOutcome outcome = JobOutcome::Done;
    const SeenProgress seen =
        CancelWhenShown(window.get(), [&] { outcome = WriteReportWithProgress(window.get(), results, path, true); });
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QString::fromUtf8(kTitle));
    EXPECT_EQ(outcome, JobOutcome::Cancelled);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(answerer.TakeBoxes().empty());
}

} // namespace
} // namespace boegen::window::testing
