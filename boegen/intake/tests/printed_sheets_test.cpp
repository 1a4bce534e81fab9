// The sheets' own PDF picked instead of the scans: its pages are refused as
// the printed sheets, into a new test as into one whose pages are read, also
// when replacing is asked; a page of such a PDF filled in on screen is read,
// and unmarked pages of any other PDF (a scanner's) are read as before.

#include "reading_test_support.h"

#include "intake/scan_read_job.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_page_painter.h"
#include "sheet/sheet_pdf_writer.h"
#include "store/exam_file.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace boegen::intake {
namespace {

class PrintedSheets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        definition_ = reading::testing::OnePageDefinition();
        definition_.copies = 3;
        examFilePath_ = Path(QStringLiteral("test.bogen"));
        definition_ = store::ExamFile::Create(examFilePath_, definition_).Definition();
    }

    QString Path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    ScanReadSummary Read(const QString& scan, bool replace = false)
    {
        ScanReadOptions options;
        options.replace = replace;
        options.threads = 2;
        return ScanReadJob(examFilePath_, {scan}, options).Run();
    }

    // Copies 1 to 3 drawn into a PDF by the given creator, with the boxes
    // (copy, question, option) filled as on a tablet.
    QString DrawnPdf(const QString& name, const QString& creator, const std::set<std::tuple<int, int, int>>& filled)
    {
        const QString path = Path(name);
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setCreator(creator);
        QPainter painter(&writer);
        const sheet::PageGeometry geometry =
            sheet::SheetGeometry(definition_, model::SheetLayout::NumberedCopy).Page(1);
        for (int copy = 1; copy <= 3; ++copy) {
            if (copy > 1)
                writer.newPage();
            painter.save();
            sheet::UseMillimetres(painter);
            sheet::PaintSheetPage(painter, definition_, copy, 1, model::SheetLayout::NumberedCopy);
            for (const auto& [filledCopy, question, option] : filled)
                if (filledCopy == copy)
                    painter.fillRect(geometry.questions[static_cast<std::size_t>(question - 1)].options[option],
                                     Qt::black);
            painter.restore();
        }
        return path;
    }

    QTemporaryDir folder_;
    model::ExamDefinition definition_;
    QString examFilePath_;
};

int Refused(const ScanReadSummary& summary)
{
    int refused = 0;
    for (const PageResult& page : summary.pages) {
        EXPECT_EQ(page.outcome, store::PageOutcome::Rejected);
        EXPECT_EQ(page.reason,
                  QStringLiteral("Das sind die gedruckten Bögen, keine Scans: Diese PDF-Datei hat das "
                                 "Programm selbst als Bögen geschrieben, und auf der Seite ist kein "
                                 "einziges Kästchen angekreuzt. Nichts gespeichert; bitte die Scans der "
                                 "ausgefüllten Bögen wählen."));
        refused += page.refusal == reading::RefusalKind::PrintedSheets ? 1 : 0;
    }
    return refused;
}

TEST_F(PrintedSheets, TheSheetsPdfAndTheMasterAreRefusedIntoANewTest)
{
    for (const auto kind : {model::SheetKind::NumberedCopies, model::SheetKind::Master}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const QString pdf = Path(QStringLiteral("Lesetest.pdf"));
        ASSERT_TRUE(sheet::WriteSheetPdf(definition_, pdf, {}, kind));
        const ScanReadSummary summary = Read(pdf);
        const int pages = kind == model::SheetKind::Master ? 1 : 3;
        ASSERT_EQ(summary.pages.size(), static_cast<std::size_t>(pages));
        EXPECT_EQ(Refused(summary), pages);
        EXPECT_EQ(PrintedSheetsText(summary.pages),
                  QStringLiteral("Das sind die gedruckten Bögen, keine Scans: „Lesetest.pdf“ (%1) hat das Programm "
                                 "selbst als Bögen geschrieben, ohne ein einziges Kreuz. Diese Seiten sind nicht "
                                 "gespeichert; bitte die Scans der ausgefüllten Bögen wählen.")
                      .arg(pages == 1 ? QStringLiteral("1 Seite") : QStringLiteral("3 Seiten")));
        EXPECT_EQ(store::ExamFile::Open(examFilePath_).ReadPageCount(), 0);
    }
}

TEST_F(PrintedSheets, TheSheetsPdfReplacesNoPageEvenWhenAsked)
{
    const QString filled = DrawnPdf(QStringLiteral("tablet.pdf"), QStringLiteral("Scanner"), {{1, 1, 0}, {2, 3, 2}});
    const ScanReadSummary first = Read(filled);
    ASSERT_EQ(first.Count(store::PageOutcome::Stored), 3);
    std::vector<model::ReadPage> before;
    for (const store::StoredPage& stored : store::ExamFile::Open(examFilePath_).Pages())
        before.push_back(stored.page);

    const QString pdf = Path(QStringLiteral("Lesetest.pdf"));
    ASSERT_TRUE(sheet::WriteSheetPdf(definition_, pdf));
    EXPECT_EQ(Refused(Read(pdf, true)), 3);
    const store::ExamFile file = store::ExamFile::Open(examFilePath_);
    std::vector<model::ReadPage> after;
    for (const store::StoredPage& stored : file.Pages())
        after.push_back(stored.page);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(file.PageHistory().empty());
}

TEST_F(PrintedSheets, OnlyUnmarkedPagesOfTheProgramsOwnPdfAreRefused)
{
    // Filled in on a tablet, the creator kept: the marked page is a pupil's.
    const ScanReadSummary tablet = Read(DrawnPdf(QStringLiteral("tablet.pdf"), sheet::SheetPdfCreator(), {{2, 4, 1}}));
    ASSERT_EQ(tablet.pages.size(), 3u);
    EXPECT_EQ(tablet.pages[0].refusal, reading::RefusalKind::PrintedSheets);
    EXPECT_EQ(tablet.pages[1].outcome, store::PageOutcome::Stored);
    EXPECT_EQ(tablet.pages[1].copy, 2);
    EXPECT_EQ(tablet.pages[2].refusal, reading::RefusalKind::PrintedSheets);

    // Unmarked sheets from a scanner (absent pupils' sheets, say) are read.
    const ScanReadSummary scanner = Read(DrawnPdf(QStringLiteral("scanner.pdf"), QStringLiteral("Kopierer"), {}));
    EXPECT_EQ(scanner.Count(store::PageOutcome::Stored), 2) << "copies 1 and 3";
    EXPECT_EQ(scanner.Count(store::PageOutcome::Conflict), 1) << "copy 2 has marks stored";
    EXPECT_TRUE(PrintedSheetsText(scanner.pages).isEmpty());
}

} // namespace
} // namespace boegen::intake
