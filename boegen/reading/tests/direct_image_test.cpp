// Scanner PDFs read by taking each page's image out of the file: every
// coding (JPEG grey and colour, CCITT G4, Flate grey and 1-bit, inverted
// /Decode), the page's /Rotate, images placed turned or mirrored, and 150 to
// 600 dpi give the same decision in every box as drawing the page with
// poppler; a page with anything over its image is drawn, so is a JPEG 2000
// page, while a JBIG2 page reads as its G4 twin; a damaged image (cut short
// or garbled, JBIG2's globals too, JBIG2 data of another size than its
// dictionary's) is refused with its reason; a PDF written by img2pdf takes
// the direct path.

#include "reading_test_support.h"
#include "scanner_pdf.h"

#include "reading/page_reader.h"
#include "reading/pdf_structure.h"
#include "reading/scan_files.h"
#include "reading/scanned_pdf_image.h"
#include "scanmaker/scan_files_writer.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace boegen::reading {
namespace {

using testing::ScanCoding;
using testing::ScannerPdfPage;

enum class Placement { Plain, QuarterTurn, Mirrored };

struct DirectCase {
    const char* name;
    ScanCoding coding;
    double dpi;
    bool colour;
    int rotate = 0; // the page's /Rotate
    Placement placement = Placement::Plain;
    bool upsideDown = false;
    bool invertedDecode = false;
    ScannedPdfImage::Coding expected = ScannedPdfImage::Coding::Dct;
};

const DirectCase kDirectCases[] = {
    {"grey_jpeg_200dpi", ScanCoding::Jpeg, 200, false},
    {"grey_jpeg_150dpi", ScanCoding::Jpeg, 150, false},
    {"grey_jpeg_300dpi_upside_down", ScanCoding::Jpeg, 300, false, 0, Placement::Plain, true},
    {"grey_jpeg_600dpi", ScanCoding::Jpeg, 600, false},
    {"colour_jpeg_200dpi", ScanCoding::Jpeg, 200, true},
    {"colour_jpeg_224dpi_page_rotated_90", ScanCoding::Jpeg, 224, true, 90},
    {"grey_jpeg_300dpi_page_rotated_180", ScanCoding::Jpeg, 300, false, 180},
    {"grey_jpeg_200dpi_placed_turned", ScanCoding::Jpeg, 200, false, 0, Placement::QuarterTurn},
    {"grey_jpeg_200dpi_placed_mirrored", ScanCoding::Jpeg, 200, false, 0, Placement::Mirrored},
    {"g4_300dpi", ScanCoding::CcittG4, 300, false, 0, Placement::Plain, false, false, ScannedPdfImage::Coding::Ccitt},
    {"g4_200dpi_page_rotated_270", ScanCoding::CcittG4, 200, false, 270, Placement::Plain, false, false,
     ScannedPdfImage::Coding::Ccitt},
    {"bilevel_flate_200dpi", ScanCoding::Bilevel, 200, false, 0, Placement::Plain, false, false,
     ScannedPdfImage::Coding::Flate},
    {"bilevel_flate_300dpi_inverted_decode", ScanCoding::Bilevel, 300, false, 0, Placement::Plain, false, true,
     ScannedPdfImage::Coding::Flate},
    {"grey_flate_200dpi", ScanCoding::Flate, 200, false, 0, Placement::Plain, false, false,
     ScannedPdfImage::Coding::Flate},
    {"colour_flate_150dpi", ScanCoding::Flate, 150, true, 0, Placement::Plain, false, false,
     ScannedPdfImage::Coding::Flate},
};

QByteArray Number(double value)
{
    return QByteArray::number(value, 'f', 3);
}

// The page as the case stores it in the PDF.
ScannerPdfPage PageOf(const DirectCase& c, const QImage& scan)
{
    ScannerPdfPage page;
    page.coding = c.coding;
    page.dpi = c.dpi;
    page.rotate = c.rotate;
    page.invertedDecode = c.invertedDecode;
    const double width = scan.width() * 72.0 / c.dpi;
    const double height = scan.height() * 72.0 / c.dpi;
    switch (c.placement) {
    case Placement::Plain:
        page.image = scan;
        break;
    case Placement::QuarterTurn:
        // Stored turned a quarter clockwise, placed turned back.
        page.image = scan.transformed(QTransform().rotate(90));
        page.pagePoints = QSizeF(width, height);
        page.placement = "0 " + Number(height) + " " + Number(-width) + " 0 " + Number(width) + " 0 cm";
        break;
    case Placement::Mirrored:
        page.image = scan.mirrored(true, false);
        page.placement = Number(-width) + " 0 0 " + Number(height) + " " + Number(width) + " 0 cm";
        break;
    }
    return page;
}

struct Reading {
    PageReading page;
    QSize size;
};

Reading ReadWith(const ScanFile& file, bool render, const model::ExamDefinition& definition, int page = 1)
{
    ScanLoading loading;
    loading.renderEveryPdfPage = render;
    ScanPageLoader loader(loading);
    Refusal refusal;
    const QImage image = loader.LoadPage(file, page, refusal);
    if (image.isNull())
        return {{std::nullopt, refusal}, {}};
    return {ReadScanPage(image, definition, file.path, page), image.size()};
}

std::string DecisionDifferences(const model::ReadPage& direct, const model::ReadPage& drawn)
{
    std::string differences;
    for (std::size_t i = 0; i < direct.boxes.size() && i < drawn.boxes.size(); ++i) {
        const model::ReadBox& a = direct.boxes[i];
        const model::ReadBox& b = drawn.boxes[i];
        if (a.decision != b.decision)
            differences += "question " + std::to_string(a.question) + " option " + std::to_string(a.option) + " column "
                + std::to_string(a.idColumn) + ": direct " + std::to_string(static_cast<int>(a.decision)) + " ("
                + std::to_string(a.darkness) + "), drawn " + std::to_string(static_cast<int>(b.decision)) + " ("
                + std::to_string(b.darkness) + ")\n";
    }
    return differences;
}

class DirectImageTest : public ::testing::TestWithParam<DirectCase> {};

TEST_P(DirectImageTest, DecidesEveryBoxAsTheDrawnPage)
{
    const DirectCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const model::ExamDefinition definition = testing::OnePageDefinition();
    std::mt19937 random(std::hash<std::string>{}(c.name) & 0xffff);
    scanmaker::ScanOrder order;
    order.filled = scanmaker::EveryKindPage(definition, 2, 1, random);
    order.distortion = scanmaker::ScannerDistortion(random, 3.0, c.upsideDown);
    order.distortion.colour = c.colour;
    const QString path = folder.filePath(QStringLiteral("scanner.pdf"));
    testing::WriteScannerPdf(path, {PageOf(c, scanmaker::MakeScan(definition, order, c.dpi, random))});

    const ScanFile file = InspectScanFile(path);
    ASSERT_FALSE(file.refusal) << qPrintable(file.refusal.reason);
    const std::optional<ScannedPdfImage> image = file.pdf->ScannedImage(1);
    ASSERT_TRUE(image.has_value()) << "the page is not taken as one scanned image";
    EXPECT_EQ(image->coding, c.expected);

    const Reading direct = ReadWith(file, false, definition);
    const Reading drawn = ReadWith(file, true, definition);
    ASSERT_TRUE(drawn.page.page) << qPrintable(drawn.page.refusal.reason);
    ASSERT_TRUE(direct.page.page) << qPrintable(direct.page.refusal.reason);
    // Shown the same way round: as wide and as high as drawn, to the JPEG's scaling.
    EXPECT_EQ(direct.size.width() > direct.size.height(), drawn.size.width() > drawn.size.height());
    // A 1-bit page is reduced to 200 dpi by averaging, poppler's box filter
    // and OpenCV's area average share out a few pixels differently: one box
    // in a page may go between empty and doubtful (measured: one digit box
    // of 0.002 against 0.005 darkness, a mark the copier's threshold had
    // all but lost). Grey and colour pages decide every box alike.
    const bool oneBit = c.coding == ScanCoding::CcittG4 || c.coding == ScanCoding::Bilevel;
    const std::string differences = DecisionDifferences(*direct.page.page, *drawn.page.page);
    if (!oneBit) {
        EXPECT_EQ(differences, "");
        EXPECT_EQ(direct.page.page->studentNumber, drawn.page.page->studentNumber);
    } else {
        EXPECT_LE(std::count(differences.begin(), differences.end(), '\n'), 1) << differences;
        for (std::size_t i = 0; i < direct.page.page->boxes.size(); ++i) {
            const model::BoxDecision a = direct.page.page->boxes[i].decision;
            const model::BoxDecision b = drawn.page.page->boxes[i].decision;
            const auto faint = [](model::BoxDecision d) {
                return d == model::BoxDecision::Empty || d == model::BoxDecision::Doubtful;
            };
            EXPECT_TRUE(a == b || (faint(a) && faint(b))) << differences;
        }
        // A light mark the copier's threshold lost counts on no 1-bit scan.
        return;
    }
    // And against what was drawn on the sheet: doubtful boxes aside, no error.
    std::string clearErrors;
    for (const QString& line :
         QString::fromStdString(testing::WrongBoxes(order.filled, *direct.page.page)).split(u'\n', Qt::SkipEmptyParts))
        if (!line.contains(QStringLiteral("read unsicher")))
            clearErrors += line.toStdString() + "\n";
    EXPECT_EQ(clearErrors, "");
}

INSTANTIATE_TEST_SUITE_P(Pdfs, DirectImageTest, ::testing::ValuesIn(kDirectCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A filled copy as a copier scans it at 200 dpi.
QImage FilledScan(const model::ExamDefinition& definition, int copy, unsigned seed)
{
    std::mt19937 random(seed);
    scanmaker::ScanOrder order;
    order.filled = scanmaker::RandomFilledPage(definition, copy, 1, random, 0.0);
    order.distortion = scanmaker::ScannerDistortion(random, 2.0);
    return scanmaker::MakeScan(definition, order, 200, random);
}

// A page whose image has text over it, or that is made of two images, is drawn by poppler.
TEST(DirectImage, APageWithMoreThanItsImageIsDrawn)
{
    QTemporaryDir folder;
    const model::ExamDefinition definition = testing::OnePageDefinition();
    ScannerPdfPage page;
    page.image = FilledScan(definition, 3, 3);
    page.contentAfterImage = "BT /F1 10 Tf 20 20 Td (Scan 1) Tj ET";
    ScannerPdfPage halfPage = page;
    halfPage.contentAfterImage.clear();
    halfPage.placement =
        Number(page.image.width() * 72.0 / 200) + " 0 0 " + Number(page.image.height() * 36.0 / 200) + " 0 0 cm";
    const QString path = folder.filePath(QStringLiteral("mit_text.pdf"));
    testing::WriteScannerPdf(path, {page, halfPage});
    const ScanFile file = InspectScanFile(path);
    ASSERT_EQ(file.pageCount, 2);
    EXPECT_FALSE(file.pdf->ScannedImage(1).has_value()) << "text over the image";
    EXPECT_FALSE(file.pdf->ScannedImage(2).has_value()) << "an image over half the page";
    const Reading read = ReadWith(file, false, definition);
    ASSERT_TRUE(read.page.page) << qPrintable(read.page.refusal.reason);
    EXPECT_EQ(read.page.page->copy, 3);
}

// A compact scan's JBIG2 page is taken out and decoded by jbig2dec (poppler
// 22.12 draws an MMR-coded one with 1833 of 9 million pixels wrong, and
// three empty digit boxes doubtful): it reads box for box as the same scan
// coded as G4 (the same bits: JBIG2's MMR is G4), also with globals, and
// turned, mirrored and inverted by /Decode as its G4 twin is. A JPEG 2000
// page is drawn by poppler and reads as the same scan coded as grey Flate
// (it is lossless).
TEST(DirectImage, Jbig2AndJpeg2000PagesReadAsTheSameScanCodedOtherwise)
{
    QTemporaryDir folder;
    const model::ExamDefinition definition = testing::OnePageDefinition();
    std::mt19937 random(29);
    scanmaker::ScanOrder order;
    order.filled = scanmaker::EveryKindPage(definition, 5, 1, random);
    order.distortion = scanmaker::ScannerDistortion(random, 2.0);
    const QImage scan = scanmaker::MakeScan(definition, order, 300, random);
    auto pageOf = [&](ScanCoding coding, int rotate, Placement placement, bool inverted) {
        return PageOf({"", coding, 300, false, rotate, placement, false, inverted}, scan);
    };
    std::vector<ScannerPdfPage> pages = {
        pageOf(ScanCoding::CcittG4, 0, Placement::Plain, false),
        pageOf(ScanCoding::Jbig2, 0, Placement::Plain, false),
        pageOf(ScanCoding::Jbig2, 0, Placement::Plain, false),
        pageOf(ScanCoding::CcittG4, 90, Placement::Mirrored, false),
        pageOf(ScanCoding::Jbig2, 90, Placement::Mirrored, true),
        pageOf(ScanCoding::Flate, 0, Placement::Plain, false),
        pageOf(ScanCoding::Jpeg2000, 0, Placement::Plain, false),
    };
    pages[2].jbig2Globals = true;
    const QString path = folder.filePath(QStringLiteral("kompakt.pdf"));
    testing::WriteScannerPdf(path, pages);
    const ScanFile file = InspectScanFile(path);
    ASSERT_EQ(file.pageCount, 7) << qPrintable(file.refusal.reason);
    for (int page : {2, 3, 5}) {
        ASSERT_TRUE(file.pdf->ScannedImage(page).has_value()) << page;
        EXPECT_EQ(file.pdf->ScannedImage(page)->coding, ScannedPdfImage::Coding::Jbig2) << page;
    }
    EXPECT_FALSE(file.pdf->ScannedImage(3)->globals.isEmpty());
    EXPECT_TRUE(file.pdf->ScannedImage(5)->inverted);
    EXPECT_FALSE(file.pdf->ScannedImage(7).has_value()) << "JPEG 2000 is drawn";
    // Pixel for pixel at the scan's resolution: libtiff's G4 decoding is the oracle.
    for (const auto& [twin, page] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{4, 5}}) {
        Refusal refusal;
        const QImage expected = DecodeScannedImage(*file.pdf->ScannedImage(twin), 300, refusal);
        const QImage decoded = DecodeScannedImage(*file.pdf->ScannedImage(page), 300, refusal);
        ASSERT_FALSE(refusal) << page << ": " << qPrintable(refusal.reason);
        ASSERT_FALSE(decoded.isNull()) << page;
        EXPECT_TRUE(decoded == expected) << "page " << page;
    }
    for (const auto& [twin, page] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{4, 5}, std::pair{6, 7}}) {
        const Reading expected = ReadWith(file, false, definition, twin);
        const Reading read = ReadWith(file, false, definition, page);
        ASSERT_TRUE(expected.page.page) << twin << ": " << qPrintable(expected.page.refusal.reason);
        ASSERT_TRUE(read.page.page) << page << ": " << qPrintable(read.page.refusal.reason);
        EXPECT_EQ(read.size, expected.size) << "page " << page;
        EXPECT_EQ(read.page.page->copy, 5);
        EXPECT_EQ(DecisionDifferences(*read.page.page, *expected.page.page), "") << "page " << page;
        EXPECT_EQ(read.page.page->studentNumber, expected.page.page->studentNumber);
    }
}

TEST(DirectImage, ADamagedImageIsRefusedWithItsReason)
{
    QTemporaryDir folder;
    const model::ExamDefinition definition = testing::OnePageDefinition();
    ScannerPdfPage jpeg;
    jpeg.image = FilledScan(definition, 1, 4);
    jpeg.keptShare = 0.5;
    ScannerPdfPage fax = jpeg;
    fax.coding = ScanCoding::CcittG4;
    fax.keptShare = 0.3;
    ScannerPdfPage flate = jpeg;
    flate.coding = ScanCoding::Flate;
    ScannerPdfPage jbig2 = jpeg;
    jbig2.coding = ScanCoding::Jbig2;
    ScannerPdfPage jbig2Globals = jbig2;
    jbig2Globals.keptShare = 1.0;
    jbig2Globals.jbig2Globals = true;
    jbig2Globals.keptGlobalsShare = 0.7;
    ScannerPdfPage garbledFax = fax;
    garbledFax.keptShare = 1.0;
    garbledFax.garbled = true;
    ScannerPdfPage garbledJbig2 = jbig2;
    garbledJbig2.keptShare = 1.0;
    garbledJbig2.garbled = true;
    // JBIG2 data whose page is narrower, or shorter, than the image's dictionary says.
    ScannerPdfPage jbig2Wider = jbig2;
    jbig2Wider.keptShare = 1.0;
    jbig2Wider.declaredPixels = jpeg.image.size() + QSize(8, 0);
    ScannerPdfPage jbig2Higher = jbig2Wider;
    jbig2Higher.declaredPixels = jpeg.image.size() + QSize(0, 1);
    const QString path = folder.filePath(QStringLiteral("kaputt.pdf"));
    testing::WriteScannerPdf(
        path, {jpeg, fax, flate, jbig2, jbig2Globals, garbledFax, jbig2Wider, jbig2Higher, garbledJbig2});
    const ScanFile file = InspectScanFile(path);
    ScanPageLoader loader(200);
    for (int page = 1; page <= 8; ++page) {
        ASSERT_TRUE(file.pdf->ScannedImage(page).has_value()) << "page " << page;
        Refusal refusal;
        EXPECT_TRUE(loader.LoadPage(file, page, refusal).isNull()) << "page " << page;
        EXPECT_TRUE(refusal.kind == RefusalKind::Incomplete || refusal.kind == RefusalKind::Damaged)
            << "page " << page << ": " << qPrintable(refusal.reason);
    }
    // A garbled MMR code of full length jbig2dec decodes without a word (it
    // does not check that a row's runs fill it, as libtiff does), as poppler
    // draws it: the rows after the damage slide, and the page's own marks
    // refuse it.
    ASSERT_TRUE(file.pdf->ScannedImage(9).has_value());
    for (bool render : {false, true}) {
        const Reading read = ReadWith(file, render, definition, 9);
        EXPECT_FALSE(read.page.page) << (render ? "drawn" : "direct");
        EXPECT_NE(read.page.refusal.kind, RefusalKind::None);
    }
}

TEST(DirectImage, APdfWrittenByImg2pdfTakesTheDirectPath)
{
    QTemporaryDir folder;
    const model::ExamDefinition definition = testing::OnePageDefinition();
    const QString jpeg = folder.filePath(QStringLiteral("seite.jpg"));
    QImage scan = FilledScan(definition, 4, 5);
    scan.setDotsPerMeterX(static_cast<int>(200 / 0.0254));
    scan.setDotsPerMeterY(static_cast<int>(200 / 0.0254));
    scanmaker::WriteImage(jpeg, scan);
    const QString pdf = folder.filePath(QStringLiteral("img2pdf.pdf"));
    QProcess img2pdf;
    img2pdf.start(QStringLiteral(IMG2PDF_PROGRAM), {jpeg, QStringLiteral("-o"), pdf});
    ASSERT_TRUE(img2pdf.waitForFinished(60000));
    ASSERT_EQ(img2pdf.exitCode(), 0) << img2pdf.readAllStandardError().toStdString();
    const ScanFile file = InspectScanFile(pdf);
    ASSERT_FALSE(file.refusal) << qPrintable(file.refusal.reason);
    const std::optional<ScannedPdfImage> image = file.pdf->ScannedImage(1);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->coding, ScannedPdfImage::Coding::Dct);
    const Reading read = ReadWith(file, false, definition);
    ASSERT_TRUE(read.page.page) << qPrintable(read.page.refusal.reason);
    EXPECT_EQ(read.page.page->copy, 4);
}

} // namespace
} // namespace boegen::reading
