// boegen create --master and boegen sheets: a test for the copier gets one
// master per page, numbered copies stay the default; a master of several
// pages without the number grid is refused before anything is written.

#include "command_line_runner.h"

#include "cli/exit_codes.h"
#include "store/exam_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <memory>

namespace boegen::cli {
namespace {

using testing::RunBoegen;

// Creates test files with and without --master, writes their sheets and judges the result by exit
// code, message, stored state and the page count of the PDF. Each test has its own temporary
// folder, so a file name used in both tests never meets a leftover of the other. Within a test the
// order matters: sheets works on the file that create left behind.
class MasterSheets : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    int PdfPages(const QString& path) const
    {
        const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
        // A PDF that is missing or cannot be loaded gives -1, which no expected page count equals,
        // so it fails the comparison instead of crashing on a null document.
        return document ? document->numPages() : -1;
    }
    QTemporaryDir dir_;
};

TEST_F(MasterSheets, AMasterTestWritesOneMasterPerPageAndNumberedCopiesOnRequest)
{
    const QString path = PathOf(QStringLiteral("vorlage.bogen"));
    const auto created = RunBoegen({QStringLiteral("create"), path, QStringLiteral("--title"), QStringLiteral("Chemie"),
                                    QStringLiteral("--questions"), QStringLiteral("10"), QStringLiteral("--options"),
                                    QStringLiteral("3"), QStringLiteral("--copies"), QStringLiteral("25"),
                                    QStringLiteral("--master")});
    ASSERT_EQ(created.exitCode, kExitDone) << created.err.toStdString();
    EXPECT_TRUE(created.out.contains(QStringLiteral("Bögen als Kopiervorlage"))) << created.out.toStdString();
    // The kind is stored in the test file. That is why the first sheets call below gets a master
    // without naming --master.
    EXPECT_EQ(store::ExamFile::Open(path).KindOfSheets(), model::SheetKind::Master);

    const QString master = PathOf(QStringLiteral("vorlage.pdf"));
    const auto sheets = RunBoegen({QStringLiteral("sheets"), path, QStringLiteral("--pdf"), master});
    ASSERT_EQ(sheets.exitCode, kExitDone) << sheets.err.toStdString();
    EXPECT_TRUE(sheets.out.contains(QStringLiteral("Kopiervorlage, 1 Seite."))) << sheets.out.toStdString();
    // The 25 copies asked for at creation do not multiply the master: 10 questions with 3 options
    // fit one page, and that page is written once.
    EXPECT_EQ(PdfPages(master), 1);
    EXPECT_TRUE(store::ExamFile::Open(path).SheetsWrittenForLayout());

    const QString numbered = PathOf(QStringLiteral("exemplare.pdf"));
    // --numbered overrides the stored kind for this call. One page for each of the 25 copies makes
    // 25 pages.
    const auto copies = RunBoegen({QStringLiteral("sheets"), path, QStringLiteral("--pdf"), numbered,
                                   QStringLiteral("--numbered")});
    ASSERT_EQ(copies.exitCode, kExitDone) << copies.err.toStdString();
    EXPECT_EQ(PdfPages(numbered), 25);
}

TEST_F(MasterSheets, AMasterOfSeveralPagesWithoutNumberGridIsRefused)
{
    const QString path = PathOf(QStringLiteral("lang.bogen"));
    const auto created = RunBoegen({QStringLiteral("create"), path, QStringLiteral("--title"), QStringLiteral("Lang"),
                                    QStringLiteral("--questions"), QStringLiteral("200"), QStringLiteral("--options"),
                                    QStringLiteral("10"), QStringLiteral("--master")});
    EXPECT_EQ(created.exitCode, kExitBadInput);
    EXPECT_TRUE(created.err.contains(QStringLiteral("Schülernummer"))) << created.err.toStdString();
    // The refusal has to come before the file is created; the second create below uses the same
    // path.
    EXPECT_FALSE(QFile::exists(path));

    // A test of numbered copies asked for its master: refused the same way, no PDF.
    ASSERT_EQ(RunBoegen({QStringLiteral("create"), path, QStringLiteral("--title"), QStringLiteral("Lang"),
                         QStringLiteral("--questions"), QStringLiteral("200"), QStringLiteral("--options"),
                         QStringLiteral("10")})
                  .exitCode,
              kExitDone);
    // The create call above differs from the refused one just by the absent --master and succeeds,
    // so it is the master that 200 questions with 10 options rule out, not the size of the test.
    const QString pdf = PathOf(QStringLiteral("vorlage.pdf"));
    const auto sheets = RunBoegen({QStringLiteral("sheets"), path, QStringLiteral("--pdf"), pdf, QStringLiteral("--master")});
    EXPECT_EQ(sheets.exitCode, kExitBadInput);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
} // namespace boegen::cli
