// The command line on the pages read: the sheets' own PDF given to read is
// refused, a sheet is removed and brought back through the page history, a
// second scan made a pupil of its own names a number already read; the
// commands suggested run as they stand in a shell.

#include "command_line_runner.h"

#include "cli/exit_codes.h"
#include "store/exam_file.h"
#include "testing/read_pages.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boegen::cli {
namespace {

using testing::RunBoegen;

// Runs the command line against a real test file in a temporary folder and checks exit codes,
// printed German text and the stored pages. Each test starts from the exam SetUp creates; pages
// are then put straight into the file through Store, so no scan is needed, and RunBoegen runs the
// verb being tested. Results are read back by opening the file again, which shows what was saved
// and not merely what was printed. The last test hands the printed hint to a real shell.
class PageHistoryVerbs : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = dir_.filePath(QStringLiteral("bio.bogen"));
        const auto created = RunBoegen({QStringLiteral("create"), path_, QStringLiteral("--title"),
                                        QStringLiteral("Biologie 8c"), QStringLiteral("--questions"),
                                        QStringLiteral("3"), QStringLiteral("--options"), QStringLiteral("3"),
                                        QStringLiteral("--copies"), QStringLiteral("4"), QStringLiteral("--id-digits"),
                                        QStringLiteral("4"), QStringLiteral("--key"), QStringLiteral("A,B,C")});
        // A fatal failure here makes gtest skip the test body, so no test runs against a file that
        // was never created.
        ASSERT_EQ(created.exitCode, kExitDone) << created.err.toStdString();
    }
    // Puts one page into the file as if it had been read from a scan. The file object is local and
    // gone before the next command opens the same path.
    void Store(int copy, const std::vector<QString>& answers, const QString& number)
    {
        store::ExamFile file = store::ExamFile::Open(path_);
        model::ReadPage page = testsupport::ReadPageOf(file.Definition(), copy, answers, number);
        // The count is taken before storing, so the first page in an empty file gets source page 1
        // and the next one 2.
        page.sourcePage = static_cast<int>(file.ReadPageCount()) + 1;
        file.StorePage(page, false);
    }
    QTemporaryDir dir_;
    // Not constant: Store and the commands follow it when a test renames the file.
    QString path_;
};

TEST_F(PageHistoryVerbs, ReadRefusesTheSheetsOwnPdf)
{
    const QString pdf = dir_.filePath(QStringLiteral("Biologie 8c.pdf"));
    ASSERT_EQ(RunBoegen({QStringLiteral("sheets"), path_, QStringLiteral("--pdf"), pdf}).exitCode, kExitDone);
    // Even --replace must not get these pages in.
    const auto read = RunBoegen({QStringLiteral("read"), path_, pdf, QStringLiteral("--replace")});
    EXPECT_EQ(read.exitCode, kExitBadInput);
    // Four copies of one page each make page 4 the last one, so the refusal is reported right to
    // the end of the PDF.
    EXPECT_TRUE(read.out.contains(QStringLiteral("„Biologie 8c.pdf“, Seite 4: Das sind die gedruckten Bögen, keine "
                                                 "Scans")))
        << read.out.toStdString();
    EXPECT_TRUE(read.out.contains(QStringLiteral("Das sind die gedruckten Bögen, keine Scans: „Biologie 8c.pdf“ (4 "
                                                 "Seiten) hat das Programm selbst als Bögen geschrieben")))
        << read.out.toStdString();
    EXPECT_EQ(store::ExamFile::Open(path_).ReadPageCount(), 0);
}

TEST_F(PageHistoryVerbs, ARemovedSheetComesBackThroughTheHistory)
{
    Store(2, {"x..", ".x.", "..x"}, QStringLiteral("0864"));
    // A second sheet that stays. Storing adds no step to the history, which is why exactly one
    // step is expected below.
    Store(3, {"x..", "x..", "x.."}, QStringLiteral("0865"));
    const auto removed = RunBoegen({QStringLiteral("remove"), path_, QStringLiteral("--copy"), QStringLiteral("2")});
    ASSERT_EQ(removed.exitCode, kExitDone) << removed.err.toStdString();
    EXPECT_TRUE(removed.out.startsWith(QStringLiteral("Bogen 2 entfernt. Zurückholen: boegen history")))
        << removed.out.toStdString();
    EXPECT_FALSE(store::ExamFile::Open(path_).PageOf(2, 1).has_value());

    // Copy 4 is one of the four copies but was never stored, so removing it fails, and the count
    // of 1 step checked next shows that the failed call left no trace in the history.
    const auto nothing = RunBoegen({QStringLiteral("remove"), path_, QStringLiteral("--copy"), QStringLiteral("4")});
    EXPECT_EQ(nothing.exitCode, kExitBadInput);
    EXPECT_TRUE(nothing.err.contains(QStringLiteral("Von Bogen 4 ist nichts eingelesen"))) << nothing.err.toStdString();

    EXPECT_TRUE(
        RunBoegen({QStringLiteral("info"), path_}).out.contains(QStringLiteral("Verlauf der Seiten: 1 Schritt")));
    const auto listed = RunBoegen({QStringLiteral("history"), path_});
    EXPECT_EQ(listed.out, QStringLiteral("Verlauf der Seiten:\n  1. Bogen 2 entfernt\n"));
    const auto undone = RunBoegen({QStringLiteral("history"), path_, QStringLiteral("--undo")});
    EXPECT_EQ(undone.out, QStringLiteral("Zurückgenommen: Bogen 2 entfernt\n"));
    EXPECT_TRUE(store::ExamFile::Open(path_).PageOf(2, 1).has_value());
    // Nothing is left to take back, so a second undo fails. The undone step is still kept, though:
    // clearing afterwards reports 1 step, not 0.
    EXPECT_EQ(RunBoegen({QStringLiteral("history"), path_, QStringLiteral("--undo")}).exitCode, kExitBadInput);
    const auto cleared = RunBoegen({QStringLiteral("history"), path_, QStringLiteral("--clear")});
    EXPECT_EQ(cleared.out, QStringLiteral("Der Verlauf der Seiten ist geleert (1 Schritt).\n"));
    EXPECT_EQ(RunBoegen({QStringLiteral("history"), path_}).out, QStringLiteral("Der Verlauf der Seiten ist leer.\n"));
}

TEST_F(PageHistoryVerbs, ANewPupilWithANumberReadAlreadyIsNamed)
{
    Store(2, {"x..", ".x.", "..x"}, QStringLiteral("0864"));
    // Both pages claim copy 2 and number 0864 and differ in the third answer only.
    Store(2, {"x..", ".x.", "x.."}, QStringLiteral("0864")); // a photocopy, changed
    const auto resolved =
        RunBoegen({QStringLiteral("resolve"), path_, QStringLiteral("--new-pupil"), QStringLiteral("alle")});
    // The repeated number is a warning on standard output, not an error: the verb still ends with
    // kExitDone.
    EXPECT_EQ(resolved.exitCode, kExitDone) << resolved.err.toStdString();
    EXPECT_TRUE(resolved.out.contains(QStringLiteral("Achtung: Die Schülernummer 0864 ist schon gelesen (Bogen 2)")))
        << resolved.out.toStdString();
    // The suggestion must name the new pupil's own copy number, 1001, which lies outside the
    // printed copies 1 to 4, and not copy 2.
    EXPECT_TRUE(resolved.out.contains(QStringLiteral("--copy 1001"))) << resolved.out.toStdString();
}

// Pasted into a shell as it stands, the suggested command brings the sheet
// back, also from a file whose name has spaces and an apostrophe.
TEST_F(PageHistoryVerbs, TheSuggestedCommandRunsAsItStandsInAShell)
{
    // Spaces, parentheses and the apostrophe all mean something to a shell, so the hint works only
    // if the path is quoted properly.
    const QString odd = dir_.filePath(QStringLiteral("Bio 8c (Müller's Klasse).bogen"));
    ASSERT_TRUE(QFile::rename(path_, odd));
    // Must follow the rename, since Store and the final check open path_.
    path_ = odd;
    Store(2, {"x..", ".x.", "..x"}, QStringLiteral("0864"));
    const auto removed = RunBoegen({QStringLiteral("remove"), path_, QStringLiteral("--copy"), QStringLiteral("2")});
    ASSERT_EQ(removed.exitCode, kExitDone) << removed.err.toStdString();
    // Everything from "boegen history " to the end of the output is run, so the hint must end with
    // the command; trimming takes off the closing line break.
    const QString hint = removed.out.trimmed();
    const qsizetype at = hint.indexOf(QStringLiteral("boegen history "));
    ASSERT_GE(at, 0) << hint.toStdString();

    QProcess shell;
    // The environment set on a QProcess replaces the inherited one, so it starts as a copy of the
    // system's with BOEGEN added.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BOEGEN"), QStringLiteral(BOEGEN_PROGRAM));
    shell.setProcessEnvironment(environment);
    // A shell function named boegen stands in for an installed program. "$@" passes the arguments
    // on unsplit, so the quoting under test is that of the hint alone.
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("boegen() { \"$BOEGEN\" \"$@\"; }; ") + hint.mid(at)});
    // Waits up to 60 seconds; false also covers a shell that did not start.
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << hint.mid(at).toStdString() << "\n" << shell.readAllStandardError().toStdString();
    EXPECT_TRUE(store::ExamFile::Open(path_).PageOf(2, 1).has_value());
}

} // namespace
} // namespace boegen::cli
