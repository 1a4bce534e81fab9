// Scan files made to hang, flood or mislead the reader: a page drawn for
// ever stops at its limit or at a cancel, images that would decode to
// gigabytes are refused before they are decoded, a page count that lies
// gives only the pages there are, and files that end early or cannot be
// reached are named for what they are.

#include "hostile_pdfs.h"
#include "reading_test_support.h"

#include "reading/pdf_structure.h"
#include "reading/scan_files.h"
#include "scanmaker/scan_files_writer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace boegen::reading {
namespace {

using testing::WriteBytes;

class HostileScans : public ::testing::Test {
protected:
    QString Written(const char* name, const QByteArray& bytes)
    {
        const QString path = folder_.filePath(QString::fromUtf8(name));
        WriteBytes(path, bytes);
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(HostileScans, APageDrawnLongerThanItsLimitIsRefusedAsTooComplex)
{
    const ScanFile file = InspectScanFile(Written("verschachtelt.pdf", testing::NestedFormsPdf(9)));
    ASSERT_FALSE(file.refusal) << qPrintable(file.refusal.reason);
    ScanLoading loading;
    loading.drawSecondsLimit = 1.0;
    ScanPageLoader loader(loading);
    QElapsedTimer timer;
    timer.start();
    Refusal refusal;
    EXPECT_TRUE(loader.LoadPage(file, 1, refusal).isNull());
    EXPECT_EQ(refusal.kind, RefusalKind::TooComplex) << qPrintable(refusal.reason);
    EXPECT_TRUE(refusal.reason.contains(QStringLiteral("Die Seite ist zu aufwendig gezeichnet")));
    // Unbounded, nine levels draw for hours.
    EXPECT_LT(timer.elapsed(), 10'000);
}

TEST_F(HostileScans, ACancelStopsAPageWhileItIsDrawn)
{
    const ScanFile file = InspectScanFile(Written("verschachtelt.pdf", testing::NestedFormsPdf(9)));
    std::atomic<bool> cancelled{false};
    ScanLoading loading;
    loading.cancelled = &cancelled;
    ScanPageLoader loader(loading);
    QElapsedTimer sinceCancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sinceCancel.start();
        cancelled = true;
    });
    Refusal refusal;
    EXPECT_TRUE(loader.LoadPage(file, 1, refusal).isNull());
    const qint64 afterCancel = sinceCancel.elapsed();
    canceller.join();
    EXPECT_EQ(refusal.kind, RefusalKind::Cancelled) << qPrintable(refusal.reason);
    EXPECT_LT(afterCancel, 1000) << "ms after the cancel";
}

struct BombCase {
    const char* name;
    testing::BombCoding coding;
    long long declaredSide; // in the image's dictionary
    long long dataSide;     // in the image data's own header
};

class ImageBombTest : public ::testing::TestWithParam<BombCase> {};

TEST_P(ImageBombTest, IsRefusedBeforeItIsDecoded)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bombe.pdf"));
    const BombCase& bomb = GetParam();
    WriteBytes(path, testing::ImageBombPdf(bomb.coding, bomb.declaredSide, bomb.dataSide));
    const ScanFile file = InspectScanFile(path);
    ASSERT_FALSE(file.refusal) << qPrintable(file.refusal.reason);
    ScanPageLoader loader(200);
    testing::ResetPeakMemory();
    const double before = testing::PeakMemoryMb();
    Refusal refusal;
    EXPECT_TRUE(loader.LoadPage(file, 1, refusal).isNull());
    EXPECT_EQ(refusal.kind, RefusalKind::TooLarge) << qPrintable(refusal.reason);
    EXPECT_TRUE(refusal.reason.contains(QString::number(std::max(bomb.declaredSide, bomb.dataSide))))
        << qPrintable(refusal.reason);
    if (testing_support::kResidentSizeShowsLeaks) {
        EXPECT_LT(testing::PeakMemoryMb() - before, 50.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pdfs, ImageBombTest,
    ::testing::Values(BombCase{"jbig2_declared_130000", testing::BombCoding::Jbig2, 130000, 130000},
                      BombCase{"jbig2_page_information_130000", testing::BombCoding::Jbig2, 100, 130000},
                      BombCase{"jpx_declared_100000", testing::BombCoding::Jpx, 100000, 100000},
                      BombCase{"jpx_code_stream_100000", testing::BombCoding::Jpx, 100, 100000}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A JBIG2 image of 100 × 100 pixels whose symbol dictionary declares 16
// million symbols (and as many exported) in a hundred bytes: poppler took
// 140 MB for it before decoding any (jbig2dec's own tool 150 MB); such a
// page is refused by what it would take, drawn or taken out of the file,
// its dictionary in the image's data or in its globals.
TEST_F(HostileScans, AJbig2DictionaryOfMillionsOfSymbolsIsRefusedBeforeItIsDecoded)
{
    for (bool inGlobals : {false, true}) {
        for (bool render : {false, true}) {
            const ScanFile file =
                InspectScanFile(Written("symbole.pdf", testing::Jbig2SymbolsPdf(16'000'000, inGlobals)));
            ASSERT_FALSE(file.refusal) << qPrintable(file.refusal.reason);
            ASSERT_TRUE(file.pdf->ScannedImage(1).has_value()) << "one image over the page";
            ScanLoading loading;
            loading.renderEveryPdfPage = render;
            ScanPageLoader loader(loading);
            testing::ResetPeakMemory();
            const double before = testing::PeakMemoryMb();
            Refusal refusal;
            EXPECT_TRUE(loader.LoadPage(file, 1, refusal).isNull());
            EXPECT_EQ(refusal.kind, RefusalKind::TooLarge) << qPrintable(refusal.reason);
            if (testing_support::kResidentSizeShowsLeaks) {
                EXPECT_LT(testing::PeakMemoryMb() - before, 50.0) << inGlobals << render;
            }
        }
    }
}

// Images no look at a page's resources finds: before, poppler took 2 GB
// for the JBIG2 ones and drew the inline image of 200 000 × 200 000 pixels
// for minutes, deaf to a cancel.
struct HiddenImageCase {
    const char* name;
    testing::HiddenImage where;
    long long side;
};

class HiddenImageTest : public ::testing::TestWithParam<HiddenImageCase> {};

TEST_P(HiddenImageTest, IsRefusedBeforeItIsDecoded)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("versteckt.pdf"));
    WriteBytes(path, testing::HiddenImagePdf(GetParam().where, GetParam().side));
    const ScanFile file = InspectScanFile(path);
    ASSERT_FALSE(file.refusal) << qPrintable(file.refusal.reason);
    ScanPageLoader loader(200);
    testing::ResetPeakMemory();
    const double before = testing::PeakMemoryMb();
    QElapsedTimer timer;
    timer.start();
    Refusal refusal;
    EXPECT_TRUE(loader.LoadPage(file, 1, refusal).isNull());
    EXPECT_LT(timer.elapsed(), 2'000);
    EXPECT_EQ(refusal.kind, RefusalKind::TooLarge) << qPrintable(refusal.reason);
    EXPECT_TRUE(refusal.reason.contains(QString::number(GetParam().side))) << qPrintable(refusal.reason);
    if (testing_support::kResidentSizeShowsLeaks) {
        EXPECT_LT(testing::PeakMemoryMb() - before, 50.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pdfs, HiddenImageTest,
    ::testing::Values(HiddenImageCase{"inline_200000", testing::HiddenImage::Inline, 200000},
                      HiddenImageCase{"inline_jbig2_130000", testing::HiddenImage::InlineJbig2, 130000},
                      HiddenImageCase{"inline_jpx_60000", testing::HiddenImage::InlineJpx, 60000},
                      HiddenImageCase{"inline_in_a_form_200000", testing::HiddenImage::InlineInForm, 200000},
                      HiddenImageCase{"type3_glyph_jbig2_130000", testing::HiddenImage::Type3Glyph, 130000}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Work that poppler does inside one operator, where it cannot stop: the
// cells of a tiling pattern and the glyphs of a Type 3 text. Beyond about a
// second of it the page is refused before it is drawn (a pattern of
// 0.01 pt cells drew for hours before); ordinary ones are drawn.
struct DrawingWorkCase {
    const char* name;
    QByteArray pdf;
    bool refused;
};

class DrawingWorkTest : public ::testing::TestWithParam<DrawingWorkCase> {};

TEST_P(DrawingWorkTest, BeyondWhatPopplerCanStopIsRefusedBeforeDrawing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("muster.pdf"));
    WriteBytes(path, GetParam().pdf);
    const ScanFile file = InspectScanFile(path);
    ASSERT_FALSE(file.refusal) << qPrintable(file.refusal.reason);
    ScanPageLoader loader(200);
    QElapsedTimer timer;
    timer.start();
    Refusal refusal;
    const QImage page = loader.LoadPage(file, 1, refusal);
    EXPECT_LT(timer.elapsed(), 5'000);
    if (GetParam().refused) {
        EXPECT_TRUE(page.isNull());
        EXPECT_EQ(refusal.kind, RefusalKind::TooComplex) << qPrintable(refusal.reason);
    } else {
        EXPECT_FALSE(page.isNull()) << qPrintable(refusal.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pdfs, DrawingWorkTest,
    ::testing::Values(DrawingWorkCase{"pattern_of_hundredth_points", testing::TilingPatternPdf(0.01), true},
                      DrawingWorkCase{"pattern_of_tenth_points", testing::TilingPatternPdf(0.1), true},
                      DrawingWorkCase{"pattern_of_20_points", testing::TilingPatternPdf(20), false},
                      DrawingWorkCase{"type3_text_of_100000_glyphs", testing::Type3TextPdf(100000, 50), true},
                      DrawingWorkCase{"type3_text_of_20_glyphs", testing::Type3TextPdf(20, 5), false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Poppler decodes a JPEG 2000 image whole at 4 bytes a sample, libjpeg a
// progressive JPEG with every coefficient: an image whose decoding takes
// more than a page's share of memory is refused before it is decoded.
TEST_F(HostileScans, AnImageWhoseDecodingTakesMoreThanAPageMayIsRefused)
{
    struct Image {
        const char* name;
        QByteArray pdf;
        bool refused;
    };
    const Image images[] = {
        {"jpx_colour_8000.pdf", testing::Jpeg2000Pdf(8000, 3, 1), true},
        {"jpx_grey_2000.pdf", testing::Jpeg2000Pdf(2000, 1, 1), false},
        {"progressive_7000.pdf", testing::ProgressiveJpegPdf(7000, 1), true},
        {"progressive_2000.pdf", testing::ProgressiveJpegPdf(2000, 1), false},
    };
    ScanPageLoader loader(200);
    for (const Image& image : images) {
        const ScanFile file = InspectScanFile(Written(image.name, image.pdf));
        ASSERT_FALSE(file.refusal) << image.name << ": " << qPrintable(file.refusal.reason);
        testing::ResetPeakMemory();
        const double before = testing::PeakMemoryMb();
        Refusal refusal;
        const QImage page = loader.LoadPage(file, 1, refusal);
        if (image.refused) {
            EXPECT_TRUE(page.isNull()) << image.name;
            EXPECT_EQ(refusal.kind, RefusalKind::TooLarge) << image.name << ": " << qPrintable(refusal.reason);
            EXPECT_TRUE(refusal.reason.contains(QStringLiteral("zum Entpacken"))) << qPrintable(refusal.reason);
            if (testing_support::kResidentSizeShowsLeaks) {
                EXPECT_LT(testing::PeakMemoryMb() - before, 50.0) << image.name;
            }
        } else {
            EXPECT_FALSE(page.isNull()) << image.name << ": " << qPrintable(refusal.reason);
        }
    }
}

// The lying page tree also with an honest cross-reference table, where
// poppler itself finds no page at all: the page there is drawn from a
// repaired copy.
TEST_F(HostileScans, APageCountThatLiesGivesOnlyThePagesThatExistAndNamesTheDamageOnce)
{
    for (const bool tableLiesToo : {true, false}) {
        const QString path = Written("lügt.pdf", testing::LyingPageCountPdf(1'000'000, tableLiesToo));
        EXPECT_LT(QFileInfo(path).size(), 400);
        QElapsedTimer timer;
        timer.start();
        const ScanFile file = InspectScanFile(path);
        EXPECT_LT(timer.elapsed(), 5'000);
        ASSERT_FALSE(file.refusal) << qPrintable(file.refusal.reason);
        EXPECT_EQ(file.pageCount, 1);
        EXPECT_EQ(file.damage.kind, RefusalKind::Damaged);
        EXPECT_TRUE(file.damage.reason.contains(QStringLiteral("1000000"))) << qPrintable(file.damage.reason);
        ScanPageLoader loader(200);
        Refusal refusal;
        EXPECT_FALSE(loader.LoadPage(file, 1, refusal).isNull()) << tableLiesToo << ": " << qPrintable(refusal.reason);
    }
}

TEST_F(HostileScans, AnImageFileThatEndsEarlyIsRefusedAsIncomplete)
{
    const model::ExamDefinition definition = testing::OnePageDefinition();
    std::mt19937 random(5);
    scanmaker::ScanOrder order;
    order.filled = scanmaker::RandomFilledPage(definition, 1, 1, random, 0.0);
    const QImage scan = scanmaker::MakeScan(definition, order, 150, random);
    for (const char* name : {"abgeschnitten.jpg", "abgeschnitten.png"}) {
        const QString whole = folder_.filePath(QStringLiteral("ganz_") + QString::fromUtf8(name));
        scanmaker::WriteImage(whole, scan);
        QFile file(whole);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString cut = Written(name, bytes.left(bytes.size() * 6 / 10));
        const ScanFile inspected = InspectScanFile(cut);
        ASSERT_FALSE(inspected.refusal) << name << ": " << qPrintable(inspected.refusal.reason);
        ScanPageLoader loader(200);
        Refusal refusal;
        EXPECT_TRUE(loader.LoadPage(inspected, 1, refusal).isNull()) << name;
        EXPECT_EQ(refusal.kind, RefusalKind::Incomplete) << name << ": " << qPrintable(refusal.reason);
    }
}

// A name with a byte that is not UTF-8 reaches the program with the byte
// replaced; a link that leads to itself or to nothing is no missing file.
TEST_F(HostileScans, UnreachableFilesAreNamedForWhatIsWrong)
{
    const QByteArray latin1Name = QFile::encodeName(folder_.path()) + "/Sch\xfcler.pdf";
    const int descriptor = ::open(latin1Name.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(descriptor, 0);
    ::close(descriptor);
    const ScanFile notText = InspectScanFile(QString::fromLocal8Bit(latin1Name));
    EXPECT_EQ(notText.refusal.kind, RefusalKind::FileUnreachable) << qPrintable(notText.refusal.reason);
    EXPECT_TRUE(notText.refusal.reason.contains(QStringLiteral("UTF-8"))) << qPrintable(notText.refusal.reason);

    const QString first = folder_.filePath(QStringLiteral("a.pdf"));
    const QString second = folder_.filePath(QStringLiteral("b.pdf"));
    ASSERT_TRUE(QFile::link(second, first));
    ASSERT_TRUE(QFile::link(first, second));
    const ScanFile loop = InspectScanFile(first);
    EXPECT_EQ(loop.refusal.kind, RefusalKind::FileUnreachable) << qPrintable(loop.refusal.reason);
    EXPECT_FALSE(loop.refusal.reason.contains(QStringLiteral("gibt es nicht"))) << qPrintable(loop.refusal.reason);

    const QString dangling = folder_.filePath(QStringLiteral("weg.pdf"));
    ASSERT_TRUE(QFile::link(folder_.filePath(QStringLiteral("gelöscht.pdf")), dangling));
    const ScanFile nothing = InspectScanFile(dangling);
    EXPECT_EQ(nothing.refusal.kind, RefusalKind::FileMissing);
    EXPECT_TRUE(nothing.refusal.reason.contains(QStringLiteral("Verknüpfung"))) << qPrintable(nothing.refusal.reason);
}

} // namespace
} // namespace boegen::reading
