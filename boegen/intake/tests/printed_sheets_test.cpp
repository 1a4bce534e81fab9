// The sheets' own PDF picked instead of the scans: its pages are refused as
// the printed sheets, into a new test as into one whose pages are read, also
// when replacing is asked; a page of such a PDF filled in on screen is read,
// and unmarked pages of any other PDF (a scanner's) are read as before. The
// results' PDFs (report, pupils' PDFs) are refused whole, marks or not.

#include "reading_test_support.h"

#include "intake/scan_read_job.h"
#include "output/pdf_creator.h"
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
        EXPECT_EQ(OwnPdfsText(summary.pages),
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
    const ScanReadSummary tablet =
        Read(DrawnPdf(QStringLiteral("tablet.pdf"), output::PdfCreator(output::WrittenPdf::Sheets), {{2, 4, 1}}));
    ASSERT_EQ(tablet.pages.size(), 3u);
    EXPECT_EQ(tablet.pages[0].refusal, reading::RefusalKind::PrintedSheets);
    EXPECT_EQ(tablet.pages[1].outcome, store::PageOutcome::Stored);
    EXPECT_EQ(tablet.pages[1].copy, 2);
    EXPECT_EQ(tablet.pages[2].refusal, reading::RefusalKind::PrintedSheets);

    // Unmarked sheets from a scanner (absent pupils' sheets, say) are read.
    const ScanReadSummary scanner = Read(DrawnPdf(QStringLiteral("scanner.pdf"), QStringLiteral("Kopierer"), {}));
    EXPECT_EQ(scanner.Count(store::PageOutcome::Stored), 2) << "copies 1 and 3";
    EXPECT_EQ(scanner.Count(store::PageOutcome::Conflict), 1) << "copy 2 has marks stored";
    EXPECT_TRUE(OwnPdfsText(scanner.pages).isEmpty());
    // Stored, but named: unfilled sheets in the stack would count as pupils.
    EXPECT_EQ(PageResultText(scanner.pages[0]),
              QStringLiteral("„scanner.pdf“, Seite 1: Bogen 1, Seite 1 gelesen, ohne "
                             "ein einziges Kreuz."));
    EXPECT_EQ(StoredWithoutMarkText(scanner.pages, QStringLiteral("boegen remove test.bogen --copy NR")),
              QStringLiteral("Ohne ein einziges Kreuz gespeichert: Bogen 1 Seite 1, Bogen 3 Seite 1. Hat sie niemand "
                             "ausgefüllt (etwa übrige Bögen im Stapel), lassen sie sich wieder entfernen (boegen "
                             "remove test.bogen --copy NR)."));
    EXPECT_TRUE(StoredWithoutMarkText(tablet.pages, QStringLiteral("…")).isEmpty());
}

// A pupil's PDF to hand back, or the report with its pupil pages, redraws
// sheets already read, marks and all: picked as scans, nothing of it is
// stored, into a new test as beside the pages it came from; reports written
// before carry the program's file name as their creator.
TEST_F(PrintedSheets, TheResultsPdfsAreRefusedWholeMarksOrNot)
{
    const std::set<std::tuple<int, int, int>> marks = {{1, 1, 0}, {2, 3, 2}, {3, 2, 1}};
    const QString pupil =
        DrawnPdf(QStringLiteral("Anna Berg.pdf"), output::PdfCreator(output::WrittenPdf::Results), marks);
    const QString report = DrawnPdf(QStringLiteral("bericht.pdf"), QStringLiteral("boegen"), marks);
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        const ScanReadSummary summary = Read(pupil, replace);
        ASSERT_EQ(summary.pages.size(), 1u) << "the file, not its pages";
        EXPECT_EQ(summary.pages[0].refusal, reading::RefusalKind::ResultsPdf);
        EXPECT_EQ(summary.pages[0].outcome, store::PageOutcome::Rejected);
        EXPECT_EQ(PageResultText(summary.pages[0]),
                  QStringLiteral("„Anna Berg.pdf“: Das ist eine Auswertung, kein Scan: Diese PDF-Datei hat das "
                                 "Programm selbst aus schon gelesenen Bögen geschrieben (der Bericht oder das PDF "
                                 "eines Schülers zum Zurückgeben). Nichts gespeichert; bitte die Scans der "
                                 "ausgefüllten Bögen wählen."));
        EXPECT_EQ(store::ExamFile::Open(examFilePath_).ReadPageCount(), 0);
    }

    // Beside the class it came from, with other marks: no second scan either.
    ASSERT_EQ(Read(DrawnPdf(QStringLiteral("scan.pdf"), QStringLiteral("Kopierer"), {{1, 2, 0}}))
                  .Count(store::PageOutcome::Stored),
              3);
    ScanReadOptions options;
    options.threads = 2;
    const ScanReadSummary both = ScanReadJob(examFilePath_, {pupil, report}, options).Run();
    ASSERT_EQ(both.pages.size(), 2u);
    EXPECT_EQ(both.Count(store::PageOutcome::Rejected), 2);
    EXPECT_EQ(OwnPdfsText(both.pages),
              QStringLiteral("Das sind Auswertungen, keine Scans: „Anna Berg.pdf“, „bericht.pdf“ hat das Programm "
                             "selbst aus schon gelesenen Bögen geschrieben (den Bericht oder die PDFs der Schüler zum "
                             "Zurückgeben). Nichts davon ist gespeichert; bitte die Scans der ausgefüllten Bögen "
                             "wählen."));
    EXPECT_EQ(both.RefusalKindsText(), QStringLiteral("2 Auswertungen, keine Scans"));
    const store::ExamFile file = store::ExamFile::Open(examFilePath_);
    EXPECT_TRUE(file.Conflicts().empty());
    EXPECT_TRUE(file.PageHistory().empty());
}

} // namespace
} // namespace boegen::intake
