// The reading job on real files: PDFs rendered by poppler, PNG, JPEG and
// multi-page TIFF, pages in any order, files that are not ours; every page
// stored in a real test file.

#include "hostile_pdfs.h"
#include "reading_test_support.h"
#include "scanner_pdf.h"

#include "intake/scan_read_job.h"
#include "output/output_path_check.h"
#include "scanmaker/scan_files_writer.h"
#include "store/exam_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace boegen::intake {
namespace {

using reading::testing::OnePageDefinition;
using reading::testing::TwoPageDefinition;

class ScanReadJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        definition_ = TwoPageDefinition();
        examFilePath_ = Path(QStringLiteral("test.bogen"));
        store::ExamFile::Create(examFilePath_, definition_);
    }

    QString Path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    scanmaker::ScanOrder Order(int copy, int page, bool upsideDown)
    {
        scanmaker::ScanOrder order;
        order.filled = scanmaker::RandomFilledPage(definition_, copy, page, random_, 0.05);
        order.distortion = scanmaker::ScannerDistortion(random_, 8.0, upsideDown);
        return order;
    }

    QImage Scan(const scanmaker::ScanOrder& order) { return scanmaker::MakeScan(definition_, order, 150, random_); }

    QTemporaryDir folder_;
    model::ExamDefinition definition_;
    QString examFilePath_;
    std::mt19937 random_{17};
};

TEST_F(ScanReadJobTest, ReadsEveryFormatAndListsWhatIsNotOurs)
{
    // Copy 1 in a PDF, pages swapped, with a page of another test between;
    // copy 2 as PNG and JPEG; copy 3 in a two-page TIFF, the second page blank.
    const std::vector<scanmaker::ScanOrder> pdfPages = {Order(1, 2, true), Order(1, 1, false)};
    const QString pdf = Path(QStringLiteral("kopierer.pdf"));
    const model::ExamDefinition other = OnePageDefinition();
    scanmaker::WriteImagePdf(pdf, 3, 150, [&](int index) {
        if (index == 1)
            return scanmaker::MakeScan(other, {{1, 1, {}}, {}}, 150, random_);
        return Scan(pdfPages[static_cast<std::size_t>(index == 0 ? 0 : 1)]);
    });
    const scanmaker::ScanOrder pngOrder = Order(2, 1, false);
    const scanmaker::ScanOrder jpegOrder = Order(2, 2, true);
    const QString png = Path(QStringLiteral("seite.png"));
    const QString jpeg = Path(QStringLiteral("foto.jpg"));
    scanmaker::WriteImage(png, Scan(pngOrder));
    scanmaker::WriteImage(jpeg, Scan(jpegOrder), 80);
    const scanmaker::ScanOrder tiffOrder = Order(3, 1, false);
    QImage blank(1240, 1754, QImage::Format_Grayscale8);
    blank.fill(240);
    const QString tiff = Path(QStringLiteral("stapel.tif"));
    scanmaker::WriteMultiPageTiff(tiff, {Scan(tiffOrder), blank});
    const QString text = Path(QStringLiteral("notizen.pdf.txt"));
    reading::testing::WriteBytes(text, "Keine Seite, nur Text.\n");
    const QString damaged = Path(QStringLiteral("kaputt.pdf"));
    reading::testing::WriteBytes(damaged,
                                 "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 9 0 R >>\nstartxref\n99999\n%%EOF\n");
    const QString locked = Path(QStringLiteral("geschuetzt.pdf"));
    reading::testing::WriteLockedPdf(locked);
    const QString missing = Path(QStringLiteral("fehlt.pdf"));

    const QStringList files = {pdf, png, jpeg, tiff, text, damaged, locked, missing};
    std::vector<ReadProgress> progress;
    ScanReadJob job(examFilePath_, files, {});
    job.SetProgressCallback([&](const ReadProgress& step) { progress.push_back(step); });
    const ScanReadSummary summary = job.Run();

    EXPECT_FALSE(summary.cancelled);
    EXPECT_EQ(summary.Count(store::PageOutcome::Stored), 5);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().done, progress.back().total);
    EXPECT_EQ(progress.back().total, 3 + 1 + 1 + 2); // pages of the readable files

    struct Expected {
        QString file;
        int page;
        int copy; // 0: refused for refusal
        int copyPage;
        reading::RefusalKind refusal;
    };
    const Expected expected[] = {
        {pdf, 1, 1, 2, reading::RefusalKind::None},
        {pdf, 2, 0, 0, reading::RefusalKind::OtherTest},
        {pdf, 3, 1, 1, reading::RefusalKind::None},
        {png, 1, 2, 1, reading::RefusalKind::None},
        {jpeg, 1, 2, 2, reading::RefusalKind::None},
        {tiff, 1, 3, 1, reading::RefusalKind::None},
        {tiff, 2, 0, 0, reading::RefusalKind::Blank},
        {text, 0, 0, 0, reading::RefusalKind::NotAScan},
        {damaged, 0, 0, 0, reading::RefusalKind::Damaged},
        {locked, 0, 0, 0, reading::RefusalKind::PasswordLocked},
        {missing, 0, 0, 0, reading::RefusalKind::FileMissing},
    };
    ASSERT_EQ(summary.pages.size(), std::size(expected));
    // The summary names each kind once, in the order of the scans.
    EXPECT_EQ(summary.RefusalKindsText(),
              QStringLiteral("1 anderer Test, 1 leer, 1 kein PDF und kein Bild, "
                             "1 beschädigt, 1 mit Kennwort geschützt, 1 Datei fehlt"));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const PageResult& result = summary.pages[i];
        SCOPED_TRACE(PageResultText(result).toStdString());
        EXPECT_EQ(result.sourceFile, expected[i].file);
        EXPECT_EQ(result.sourcePage, expected[i].page);
        if (expected[i].copy == 0) {
            EXPECT_EQ(result.outcome, store::PageOutcome::Rejected);
            EXPECT_EQ(result.refusal, expected[i].refusal);
            EXPECT_FALSE(result.reason.isEmpty());
            EXPECT_TRUE(PageResultText(result).contains(QFileInfo(expected[i].file).fileName()));
        } else {
            EXPECT_EQ(result.outcome, store::PageOutcome::Stored);
            EXPECT_EQ(result.refusal, reading::RefusalKind::None);
            EXPECT_EQ(result.copy, expected[i].copy);
            EXPECT_EQ(result.page, expected[i].copyPage);
        }
    }

    // What was stored is what was drawn.
    const store::ExamFile examFile = store::ExamFile::Open(examFilePath_);
    const std::map<std::pair<int, int>, const scanmaker::ScanOrder*> drawn = {{{1, 2}, &pdfPages[0]},
                                                                              {{1, 1}, &pdfPages[1]},
                                                                              {{2, 1}, &pngOrder},
                                                                              {{2, 2}, &jpegOrder},
                                                                              {{3, 1}, &tiffOrder}};
    const std::vector<store::StoredPage> stored = examFile.Pages();
    ASSERT_EQ(stored.size(), drawn.size());
    for (const store::StoredPage& page : stored) {
        const scanmaker::ScanOrder* order = drawn.at({page.page.copy, page.page.page});
        EXPECT_EQ(reading::testing::WrongBoxes(order->filled, page.page), "")
            << "copy " << page.page.copy << " page " << page.page.page;
        EXPECT_FALSE(page.page.pageImagePng.isEmpty());
    }
}

TEST_F(ScanReadJobTest, ReadingAgainChangesNothingAndAnotherScanReplacesOnlyWhenAsked)
{
    const QString first = Path(QStringLiteral("erster.png"));
    const QString second = Path(QStringLiteral("zweiter.png"));
    scanmaker::WriteImage(first, Scan(Order(2, 1, false)));
    scanmaker::WriteImage(second, Scan(Order(2, 1, true)));

    auto run = [&](const QString& file, bool replace) {
        ScanReadOptions options;
        options.replace = replace;
        const ScanReadSummary summary = ScanReadJob(examFilePath_, {file}, options).Run();
        EXPECT_EQ(summary.pages.size(), 1u);
        return summary.pages.empty() ? store::PageOutcome::Rejected : summary.pages.front().outcome;
    };
    EXPECT_EQ(run(first, false), store::PageOutcome::Stored);
    EXPECT_EQ(run(first, false), store::PageOutcome::Unchanged);
    EXPECT_EQ(run(second, false), store::PageOutcome::Conflict);
    EXPECT_EQ(store::ExamFile::Open(examFilePath_).PageOf(2, 1)->page.sourceFile, first);
    EXPECT_EQ(run(second, true), store::PageOutcome::Replaced);
    EXPECT_EQ(store::ExamFile::Open(examFilePath_).PageOf(2, 1)->page.sourceFile, second);
}

TEST_F(ScanReadJobTest, SameScanFromAnotherFolderOrThroughALinkIsKnownAndProtectedWhileRead)
{
    const QString scan = Path(QStringLiteral("erster.png"));
    scanmaker::WriteImage(scan, Scan(Order(2, 1, false)));
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("unter")));
    ASSERT_TRUE(QFile::link(scan, Path(QStringLiteral("unter/verweis.png"))));
    const QString current = QDir::currentPath();
    QDir::setCurrent(Path(QStringLiteral("unter")));
    QStringList refusals;
    auto run = [&](const QString& file) {
        ScanReadJob job(examFilePath_, {file}, {});
        job.SetProgressCallback([&](const ReadProgress&) {
            try {
                output::CheckOutputPath(file);
            } catch (const common::FileError& error) {
                refusals << error.Message();
            }
        });
        const ScanReadSummary summary = job.Run();
        return summary.pages.empty() ? store::PageOutcome::Rejected : summary.pages.front().outcome;
    };
    const store::PageOutcome byName = run(QStringLiteral("../erster.png"));
    const store::PageOutcome byLink = run(QStringLiteral("verweis.png"));
    QDir::setCurrent(current);
    EXPECT_EQ(byName, store::PageOutcome::Stored);
    EXPECT_EQ(byLink, store::PageOutcome::Unchanged);
    EXPECT_EQ(run(scan), store::PageOutcome::Unchanged);
    EXPECT_EQ(store::ExamFile::Open(examFilePath_).PageOf(2, 1)->page.sourceFile, QFileInfo(scan).canonicalFilePath());
    ASSERT_FALSE(refusals.isEmpty()) << "no output check ran while reading";
    for (const QString& refusal : refusals)
        EXPECT_TRUE(refusal.contains(QStringLiteral("Scan, der gerade gelesen wird"))) << refusal.toStdString();
    EXPECT_NO_THROW(output::CheckOutputPath(scan)) << "the scan stays protected after reading";
}

TEST_F(ScanReadJobTest, CancelKeepsThePagesAlreadyReadAndStartsNoMore)
{
    const QString pdf = Path(QStringLiteral("stapel.pdf"));
    std::vector<scanmaker::ScanOrder> orders;
    for (int copy = 1; copy <= 3; ++copy) {
        for (int page = 1; page <= 2; ++page)
            orders.push_back(Order(copy, page, false));
    }
    scanmaker::WriteScanPdf(pdf, definition_, orders, 150, 3);

    store::ExamFile examFile = store::ExamFile::Open(examFilePath_);
    ScanReadOptions options;
    options.threads = 1;
    ScanReadJob job(examFile, {pdf}, options);
    job.SetProgressCallback([&](const ReadProgress& step) {
        if (step.done == 1)
            job.Cancel();
    });
    const ScanReadSummary summary = job.Run();
    EXPECT_TRUE(summary.cancelled);
    EXPECT_TRUE(job.Cancelled());
    // One thread reads at most two pages ahead: the one that finished and those under way.
    EXPECT_GE(summary.Count(store::PageOutcome::Stored), 1);
    EXPECT_LT(summary.Count(store::PageOutcome::Stored), 6);
    EXPECT_EQ(examFile.Pages().size(), static_cast<std::size_t>(summary.Count(store::PageOutcome::Stored)));
}

// A PDF of a few hundred bytes whose four pages are 3.2 m square: every page
// is refused with its reason, and the whole read stays far below 500 MB.
TEST(ScanReadJobMemory, HugePdfPagesAreRefusedWithinBoundedMemory)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("vier_plakate.pdf"));
    reading::testing::WriteHugePagePdf(pdf, 4, 9000);
    EXPECT_LT(QFileInfo(pdf).size(), 800);
    const QString examFile = QDir(folder.path()).filePath(QStringLiteral("test.bogen"));
    store::ExamFile::Create(examFile, OnePageDefinition());

    reading::testing::ResetPeakMemory();
    const double before = reading::testing::PeakMemoryMb();
    const ScanReadSummary summary = ScanReadJob(examFile, {pdf}).Run();
    const double peak = reading::testing::PeakMemoryMb();

    ASSERT_EQ(summary.pages.size(), 4U);
    for (const PageResult& page : summary.pages) {
        EXPECT_EQ(page.outcome, store::PageOutcome::Rejected);
        EXPECT_EQ(page.refusal, reading::RefusalKind::TooLarge) << qPrintable(page.reason);
    }
    if (testing_support::kResidentSizeShowsLeaks) {
        EXPECT_LT(peak, 500.0);
        EXPECT_LT(peak - before, 100.0);
    }
}

// Files made to hang or flood the reader (also where a look at a page's
// resources misses it: inline images, a Type 3 font's glyph, a pattern of
// hundredth-point cells), read together with a scanner's PDF and a copier's JBIG2 PDF on every core: each refused for
// what it is, the scanner's and the copier's pages read, a page count that lies named once, and the whole read within
// 500 MB.
TEST(ScanReadJobMemory, HostileScansOnEveryCoreAreRefusedWithinBoundedMemory)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const model::ExamDefinition definition = OnePageDefinition();
    const QString examFile = QDir(folder.path()).filePath(QStringLiteral("test.bogen"));
    store::ExamFile::Create(examFile, definition);
    auto path = [&](const char* name) { return QDir(folder.path()).filePath(QString::fromUtf8(name)); };
    reading::testing::WriteBytes(path("verschachtelt.pdf"), reading::testing::NestedFormsPdf(9));
    reading::testing::WriteBytes(path("jbig2.pdf"),
                                 reading::testing::ImageBombPdf(reading::testing::BombCoding::Jbig2, 100, 130000));
    reading::testing::WriteBytes(path("jpx-bombe.pdf"),
                                 reading::testing::ImageBombPdf(reading::testing::BombCoding::Jpx, 100000, 100000));
    reading::testing::WriteBytes(path("lügt.pdf"), reading::testing::LyingPageCountPdf(1'000'000));
    reading::testing::WriteHugePagePdf(path("plakate.pdf"), 4, 9000);
    reading::testing::WriteBytes(path("inline.pdf"),
                                 reading::testing::HiddenImagePdf(reading::testing::HiddenImage::Inline, 200000));
    reading::testing::WriteBytes(path("schrift.pdf"),
                                 reading::testing::HiddenImagePdf(reading::testing::HiddenImage::Type3Glyph, 130000));
    reading::testing::WriteBytes(path("muster.pdf"), reading::testing::TilingPatternPdf(0.01));
    // Pages of a few hundred bytes each that poppler would decode at 733 MB,
    // and a progressive JPEG that libjpeg would keep at 280 MB, one a core.
    const int threads = std::max(2, QThread::idealThreadCount());
    reading::testing::WriteBytes(path("jpx.pdf"), reading::testing::Jpeg2000Pdf(8000, 3, threads));
    reading::testing::WriteBytes(path("progressiv.pdf"), reading::testing::ProgressiveJpegPdf(7000, threads));
    // Drawn pages whose file claims 30 million objects: poppler reserved
    // 1.2 GB for them in each thread's document.
    reading::testing::WriteBytes(path("objekte.pdf"), reading::testing::LyingObjectCountPdf(30'000'000, threads));
    // A colour scanner's PDF at 300 dpi, one JPEG a page, as many pages as cores.
    std::mt19937 random(17);
    scanmaker::ScanOrder order;
    order.filled = scanmaker::RandomFilledPage(definition, 1, 1, random, 0.0);
    order.distortion = scanmaker::ScannerDistortion(random, 0.0);
    order.distortion.colour = true;
    reading::testing::ScannerPdfPage page;
    page.image = scanmaker::MakeScan(definition, order, 300, random);
    page.dpi = 300;
    reading::testing::WriteScannerPdf(path("scanner.pdf"), std::vector(static_cast<std::size_t>(threads), page));
    // A copier's compact PDF of copy 2, one JBIG2 image a page, decoded by jbig2dec on every core.
    order.filled = scanmaker::RandomFilledPage(definition, 2, 1, random, 0.0);
    order.distortion.colour = false;
    reading::testing::ScannerPdfPage compact;
    compact.image = scanmaker::MakeScan(definition, order, 300, random);
    compact.dpi = 300;
    compact.coding = reading::testing::ScanCoding::Jbig2;
    reading::testing::WriteScannerPdf(path("kompakt.pdf"), std::vector(static_cast<std::size_t>(threads), compact));

    ScanReadOptions options;
    options.drawSecondsLimit = 2.0;
    reading::testing::ResetPeakMemory();
    const ScanReadSummary summary =
        ScanReadJob(examFile,
                    {path("verschachtelt.pdf"), path("jbig2.pdf"), path("jpx-bombe.pdf"), path("lügt.pdf"),
                     path("plakate.pdf"), path("inline.pdf"), path("schrift.pdf"), path("muster.pdf"), path("jpx.pdf"),
                     path("progressiv.pdf"), path("objekte.pdf"), path("scanner.pdf"), path("kompakt.pdf")},
                    options)
            .Run();
    const double peak = reading::testing::PeakMemoryMb();

    std::map<QString, std::vector<reading::RefusalKind>> kinds;
    for (const PageResult& result : summary.pages)
        kinds[QFileInfo(result.sourceFile).fileName()].push_back(result.refusal);
    using reading::RefusalKind;
    EXPECT_EQ(kinds[QStringLiteral("verschachtelt.pdf")], std::vector{RefusalKind::TooComplex});
    EXPECT_EQ(kinds[QStringLiteral("jbig2.pdf")], std::vector{RefusalKind::TooLarge});
    EXPECT_EQ(kinds[QStringLiteral("jpx-bombe.pdf")], std::vector{RefusalKind::TooLarge});
    EXPECT_EQ(kinds[QStringLiteral("inline.pdf")], std::vector{RefusalKind::TooLarge});
    EXPECT_EQ(kinds[QStringLiteral("schrift.pdf")], std::vector{RefusalKind::TooLarge});
    EXPECT_EQ(kinds[QStringLiteral("muster.pdf")], std::vector{RefusalKind::TooComplex});
    EXPECT_EQ(kinds[QStringLiteral("jpx.pdf")], std::vector(static_cast<std::size_t>(threads), RefusalKind::TooLarge));
    EXPECT_EQ(kinds[QStringLiteral("objekte.pdf")], std::vector(static_cast<std::size_t>(threads), RefusalKind::Blank));
    EXPECT_EQ(kinds[QStringLiteral("progressiv.pdf")],
              std::vector(static_cast<std::size_t>(threads), RefusalKind::TooLarge));
    // The damage once, then the one page there is.
    EXPECT_EQ(kinds[QStringLiteral("lügt.pdf")], (std::vector{RefusalKind::Damaged, RefusalKind::Blank}));
    EXPECT_EQ(kinds[QStringLiteral("plakate.pdf")], std::vector(4, RefusalKind::TooLarge));
    // The first scan of copies 1 and 2 is stored, the others are the same marks again.
    EXPECT_EQ(kinds[QStringLiteral("scanner.pdf")], std::vector(static_cast<std::size_t>(threads), RefusalKind::None));
    EXPECT_EQ(kinds[QStringLiteral("kompakt.pdf")], std::vector(static_cast<std::size_t>(threads), RefusalKind::None));
    EXPECT_EQ(summary.Count(store::PageOutcome::Stored), 2);
    ::testing::Test::RecordProperty("peak_memory_mb", static_cast<int>(peak));
    if (testing_support::kResidentSizeShowsLeaks) {
        EXPECT_LT(peak, 500.0) << "MB with " << threads << " threads";
    }
}

// Pages stored with many crosses too pale to count: each page's line names
// them (a grey scan's with the hint to scan in colour), and one sentence
// per kind of scan sums them up; a few pale crosses, or a refused page, go
// unmentioned.
TEST(PaleCrossTexts, NameThePagesAndForGreyScansSayToScanInColour)
{
    auto stored = [](int pale, bool colour) {
        PageResult result;
        result.sourceFile = QStringLiteral("/scans/klasse.pdf");
        result.sourcePage = 2;
        result.outcome = store::PageOutcome::Stored;
        result.copy = 4;
        result.page = 1;
        result.doubtfulBoxes = pale + 1;
        result.paleCrosses = pale;
        result.colourScan = colour;
        return result;
    };
    EXPECT_EQ(PageResultText(stored(5, false)),
              QStringLiteral("„klasse.pdf“, Seite 2: Bogen 4, Seite 1 gelesen (6 unsichere Kästchen, davon 5 blasse "
                             "Kreuze; in Farbe gescannt zählen orange und helle Tinte)."));
    EXPECT_EQ(PageResultText(stored(5, true)),
              QStringLiteral("„klasse.pdf“, Seite 2: Bogen 4, Seite 1 gelesen (6 unsichere Kästchen, davon 5 blasse "
                             "Kreuze)."));
    EXPECT_EQ(PageResultText(stored(kManyPaleCrosses - 1, false)),
              QStringLiteral("„klasse.pdf“, Seite 2: Bogen 4, Seite 1 gelesen (3 unsichere Kästchen)."));

    PageResult refused = stored(5, false);
    refused.outcome = store::PageOutcome::Rejected;
    EXPECT_EQ(PaleCrossesText({stored(1, false), refused}), QString());
    const QString both = PaleCrossesText({stored(5, false), stored(4, false), stored(3, true)});
    EXPECT_TRUE(both.startsWith(QStringLiteral("Viele blasse Kreuze auf 2 Seiten eines Graustufen-Scans: ")))
        << qPrintable(both);
    EXPECT_TRUE(both.contains(QStringLiteral(" In Farbe gescannt wird sie so sicher gelesen wie ein Kugelschreiber.")));
    EXPECT_TRUE(both.contains(QStringLiteral("Viele blasse Kreuze auf 1 Seite eines Farbscans: zu hell")));
}

} // namespace
} // namespace boegen::intake
