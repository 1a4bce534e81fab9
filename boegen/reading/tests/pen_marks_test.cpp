// Real pens and habits, drawn by the scan maker on pages scanned grey, in
// colour and as 1-bit copies (G4 TIFF, bilevel PDF), from 150 to 600 dpi:
// the reader decides from the shape of a mark. Bold felt-tip crosses, pencil
// and coloured crosses are marked; a box scribbled solid is withdrawn; a
// ring around a box, a mark beside it, hatching (ruled or by hand), a cross
// shaded, zigzagged or pencilled over, and a thin cross of a hard pencil are
// never read as a clear decision they are not, the last never as empty. A
// highlighter stripe along a row changes no box. Each kind is tallied on its
// own. The limits were set on seeds 7 to 101 (with boegen_mark_statistics);
// these pages check them on others.

#include "reading_test_support.h"

#include "scanner_pdf.h"

#include "reading/box_decider.h"
#include "reading/page_reader.h"
#include "reading/scan_files.h"
#include "scanmaker/scan_files_writer.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <span>
#include <string>

namespace boegen::reading {
namespace {

using testing::OnePageDefinition;

// How a scan reaches the reader.
enum class Delivery {
    Image,      // the image itself (as a PNG or a JPEG the distortion made)
    G4Tiff,     // a copier's 1-bit G4 TIFF
    BilevelPdf, // a copier's 1-bit PDF
    JpegPdf,    // a scanner's PDF of one JPEG a page
};

struct PenScanCase {
    const char* name;
    double dpi;
    bool colour;
    Delivery delivery;
    std::function<scanmaker::Distortion(std::mt19937&)> distortion;
    int pages = 2;
};

using scanmaker::MarkKind;
// A grey scan shows every kind; a copier's 1-bit copy only those darker
// than its threshold (scanmaker::kOneBitMarkKinds).
constexpr MarkKind kGreyScanKinds[] = {MarkKind::Cross,         MarkKind::BoldCross,       MarkKind::PencilCross,
                                       MarkKind::ColouredCross, MarkKind::Scribbled,       MarkKind::Ring,
                                       MarkKind::Beside,        MarkKind::ShadedCross,     MarkKind::Hatching,
                                       MarkKind::Faint,         MarkKind::ZigzagOverCross, MarkKind::PencilOverCross,
                                       MarkKind::HandHatching,  MarkKind::HardPencilCross, MarkKind::DryPenCross,
                                       MarkKind::Tick};

std::span<const MarkKind> KindsFor(const PenScanCase& scanCase)
{
    if (scanCase.delivery == Delivery::G4Tiff || scanCase.delivery == Delivery::BilevelPdf)
        return scanmaker::kOneBitMarkKinds;
    if (!scanCase.colour)
        return kGreyScanKinds;
    return scanmaker::kPenMarkKinds;
}

scanmaker::Distortion Copier(std::mt19937& random, double maxDegrees, int jpegQuality = 0)
{
    scanmaker::Distortion distortion = scanmaker::ScannerDistortion(random, maxDegrees);
    distortion.jpegQuality = jpegQuality;
    return distortion;
}

const PenScanCase kPenScanCases[] = {
    {"grey_copier_200dpi", 200, false, Delivery::Image, [](std::mt19937& r) { return Copier(r, 5.0); }},
    {"colour_copier_200dpi", 200, true, Delivery::Image, [](std::mt19937& r) { return Copier(r, 5.0); }},
    {"colour_phone_photo", 200, true, Delivery::Image, [](std::mt19937& r) { return scanmaker::PhoneDistortion(r); }},
    {"grey_copier_300dpi_upside_down", 300, false, Delivery::Image,
     [](std::mt19937& r) { return scanmaker::ScannerDistortion(r, 4.0, true); }},
    {"grey_copier_150dpi_jpeg_60", 150, false, Delivery::Image, [](std::mt19937& r) { return Copier(r, 5.0, 60); }},
    {"colour_copier_200dpi_jpeg_55", 200, true, Delivery::Image, [](std::mt19937& r) { return Copier(r, 5.0, 55); }},
    {"colour_copier_150dpi_jpeg_70", 150, true, Delivery::Image, [](std::mt19937& r) { return Copier(r, 5.0, 70); }},
    {"grey_scanner_pdf_600dpi", 600, false, Delivery::JpegPdf, [](std::mt19937& r) { return Copier(r, 3.0); }, 1},
    {"colour_scanner_pdf_600dpi", 600, true, Delivery::JpegPdf, [](std::mt19937& r) { return Copier(r, 3.0); }, 1},
    {"one_bit_g4_tiff_300dpi", 300, false, Delivery::G4Tiff, [](std::mt19937& r) { return Copier(r, 3.0); }},
    {"one_bit_pdf_200dpi", 200, false, Delivery::BilevelPdf, [](std::mt19937& r) { return Copier(r, 3.0); }},
};

// The scan as the reader gets it from the file it was delivered in.
QImage Delivered(const QImage& scan, const PenScanCase& scanCase)
{
    if (scanCase.delivery == Delivery::Image)
        return scan;
    QTemporaryDir folder;
    QString path;
    if (scanCase.delivery == Delivery::G4Tiff) {
        path = QDir(folder.path()).filePath(QStringLiteral("kopie.tif"));
        scanmaker::WriteBilevelTiff(path, {scan});
    } else {
        path = QDir(folder.path()).filePath(QStringLiteral("scan.pdf"));
        testing::ScannerPdfPage page;
        page.image = scan;
        page.dpi = scanCase.dpi;
        page.coding =
            scanCase.delivery == Delivery::BilevelPdf ? testing::ScanCoding::Bilevel : testing::ScanCoding::Jpeg;
        testing::WriteScannerPdf(path, {page});
    }
    const ScanFile file = InspectScanFile(path);
    Refusal refusal = file.refusal;
    ScanPageLoader loader(200);
    return refusal ? QImage() : loader.LoadPage(file, 1, refusal);
}

// What the reader did with one kind of drawing (or with empty boxes).
struct PenTally {
    int drawn = 0;
    int clearErrors = 0;    // a clear drawing (or an empty box) read as another clear decision
    int silentDoubtful = 0; // a doubtful drawing read as a clear decision it is not
    int toReview = 0;       // a clear drawing (or an empty box) sent to the teacher
    std::string lines;
};

// Per kind, keyed by its name; "leer" for the empty answer boxes, "leer
// Ziffer" for those of the number grid.
using PenTallies = std::map<QString, PenTally>;

void TallyPenPage(const scanmaker::FilledPage& filled, const model::ReadPage& read, PenTallies& tallies)
{
    for (const model::ReadBox& box : read.boxes) {
        const scanmaker::BoxMark* drawn = nullptr;
        for (const scanmaker::BoxMark& mark : filled.marks) {
            if (mark.question == box.question && mark.option == box.option && mark.idColumn == box.idColumn)
                drawn = &mark;
        }
        const QString name = drawn ? scanmaker::MarkKindName(drawn->kind)
            : box.idColumn >= 0    ? QStringLiteral("leer Ziffer")
                                   : QStringLiteral("leer");
        PenTally& tally = tallies[name];
        ++tally.drawn;
        const model::BoxDecision expected =
            drawn ? scanmaker::ExpectedDecision(drawn->kind) : model::BoxDecision::Empty;
        const bool acceptable = drawn ? scanmaker::AcceptableDecision(drawn->kind, box.decision)
                                      : box.decision == model::BoxDecision::Empty;
        if (acceptable)
            continue;
        tally.lines += QStringLiteral("question %1 option %2 column %3: %4 read %5\n")
                           .arg(box.question)
                           .arg(box.option)
                           .arg(box.idColumn)
                           .arg(name)
                           .arg(model::DecisionName(box.decision))
                           .toStdString();
        if (expected == model::BoxDecision::Doubtful)
            ++tally.silentDoubtful;
        else if (box.decision != model::BoxDecision::Doubtful)
            ++tally.clearErrors;
        else
            ++tally.toReview;
    }
}

class PenMarksTest : public ::testing::TestWithParam<PenScanCase> {};

TEST_P(PenMarksTest, EveryKindIsDecidedByItsShape)
{
    const PenScanCase& scanCase = GetParam();
    const model::ExamDefinition definition = OnePageDefinition();
    // Seeds 1000 and up: the limits were chosen on seeds 7 and 23.
    std::mt19937 random(1000 + (std::hash<std::string>{}(scanCase.name) & 0xff));
    PenTallies tallies;
    for (int copy = 1; copy <= scanCase.pages; ++copy) {
        scanmaker::ScanOrder order;
        order.filled = scanmaker::EveryKindPage(definition, copy, 1, random, KindsFor(scanCase));
        order.distortion = scanCase.distortion(random);
        order.distortion.colour = scanCase.colour;
        const QImage scan = Delivered(scanmaker::MakeScan(definition, order, scanCase.dpi, random), scanCase);
        const PageReading reading = ReadScanPage(scan, definition, QStringLiteral("stifte.png"), copy);
        ASSERT_TRUE(reading.page) << qPrintable(reading.refusal.reason);
        TallyPenPage(order.filled, *reading.page, tallies);
    }
    // Light inks (orange, green) on a grey scan are as pale as a light
    // pencil, which is doubtful: about a quarter of them go to the teacher.
    const QString paleOnGrey = scanCase.colour ? QString() : scanmaker::MarkKindName(MarkKind::ColouredCross);
    int marks = 0;
    int marksToReview = 0;
    for (const auto& [kind, tally] : tallies) {
        SCOPED_TRACE(qPrintable(kind));
        EXPECT_EQ(tally.clearErrors, 0) << tally.lines;
        EXPECT_EQ(tally.silentDoubtful, 0) << tally.lines;
        if (kind == paleOnGrey) {
            EXPECT_LE(2 * tally.toReview, tally.drawn) << tally.lines;
        } else if (kind == QStringLiteral("leer")) {
            // An empty box touched by a neighbour's ring or mark beside it
            // goes to the teacher: about 3 % of them.
            EXPECT_LE(tally.toReview, 1 + tally.drawn / 10) << tally.lines;
        } else if (kind == QStringLiteral("leer Ziffer")) {
            // The digit boxes are 2 mm apart: a mark beside one touches the
            // next one too, which then goes to the teacher as well.
            EXPECT_LE(2 * tally.toReview, tally.drawn) << tally.lines;
        } else {
            // About 25 of a kind on two pages: 1 % of them is at most one.
            EXPECT_LE(tally.toReview, 1 + tally.drawn / 100) << tally.lines;
            marks += tally.drawn;
            marksToReview += tally.toReview;
        }
    }
    // At most 1 % of all clear marks go to the teacher; on two pages of
    // about 120 marks that is two.
    EXPECT_LE(marksToReview, 1 + marks / 100);
}

// A pupil's highlighter stripe along a row (yellow, green or pink, once or
// twice over) is paper of another colour: the boxes under it are read as
// drawn, on a colour scan as on a grey one; none turns marked or withdrawn.
class HighlighterTest : public ::testing::TestWithParam<bool> {};

TEST_P(HighlighterTest, BoxesUnderAStripeAreReadAsDrawn)
{
    const bool colour = GetParam();
    constexpr MarkKind kinds[] = {MarkKind::Cross,         MarkKind::Tick,   MarkKind::PencilCross,
                                  MarkKind::ColouredCross, MarkKind::Filled, MarkKind::Faint};
    const model::ExamDefinition definition = OnePageDefinition();
    std::mt19937 random(colour ? 2001 : 2002);
    PenTallies tallies;
    for (int copy = 1; copy <= 2; ++copy) {
        scanmaker::ScanOrder order;
        order.filled = scanmaker::EveryKindPage(definition, copy, 1, random, kinds);
        scanmaker::HighlightQuestions(definition, order.filled, 12, random);
        order.distortion = Copier(random, 5.0);
        order.distortion.colour = colour;
        const PageReading reading = ReadScanPage(scanmaker::MakeScan(definition, order, 200, random), definition,
                                                 QStringLiteral("m.png"), copy);
        ASSERT_TRUE(reading.page) << qPrintable(reading.refusal.reason);
        model::ReadPage underStripes = *reading.page;
        std::erase_if(underStripes.boxes, [&](const model::ReadBox& box) {
            return std::find(order.filled.highlightedQuestions.begin(), order.filled.highlightedQuestions.end(),
                             box.question)
                == order.filled.highlightedQuestions.end();
        });
        TallyPenPage(order.filled, underStripes, tallies);
    }
    // Light inks on a grey scan are as pale as a light pencil (see above).
    const QString paleOnGrey = colour ? QString() : scanmaker::MarkKindName(MarkKind::ColouredCross);
    for (const auto& [kind, tally] : tallies) {
        SCOPED_TRACE(qPrintable(kind));
        EXPECT_EQ(tally.clearErrors, 0) << tally.lines;
        EXPECT_EQ(tally.silentDoubtful, 0) << tally.lines;
        // Ink the stripe has darkened itself (orange under yellow, pencil
        // under pink) now and then goes to the teacher.
        EXPECT_LE((kind == paleOnGrey ? 3 : 4) * tally.toReview, 2 * tally.drawn) << tally.lines;
    }
}

INSTANTIATE_TEST_SUITE_P(Scans, HighlighterTest, ::testing::Bool(),
                         [](const auto& testInfo) { return testInfo.param ? "colour" : "grey"; });

// A page crossed in coloured ink and scanned grey: the orange crosses are
// as pale as a light pencil, go to the teacher and are counted as too pale
// crosses, so the page can say to scan in colour; scanned in colour the
// same crosses are read as marked and none is counted.
TEST(PaleCrossTest, AreCountedOnAGreyScanNotOnAColourOne)
{
    const model::ExamDefinition definition = OnePageDefinition();
    std::mt19937 random(2100);
    for (const bool colour : {false, true}) {
        SCOPED_TRACE(colour ? "colour" : "grey");
        scanmaker::ScanOrder order;
        order.filled = testing::ColouredCrossesPage(definition, 1, 60);
        order.distortion = Copier(random, 4.0);
        order.distortion.colour = colour;
        const PageReading reading =
            ReadScanPage(scanmaker::MakeScan(definition, order, 200, random), definition, QStringLiteral("f.png"), 1);
        ASSERT_TRUE(reading.page) << qPrintable(reading.refusal.reason);
        EXPECT_EQ(reading.colourScan, colour);
        const auto doubtful =
            std::count_if(reading.page->boxes.begin(), reading.page->boxes.end(),
                          [](const model::ReadBox& box) { return box.decision == model::BoxDecision::Doubtful; });
        if (colour) {
            EXPECT_EQ(reading.paleCrosses, 0);
            EXPECT_EQ(doubtful, 0);
        } else {
            // About a quarter of the crosses (the orange ones), each doubtful.
            EXPECT_GE(reading.paleCrosses, 8);
            EXPECT_LE(reading.paleCrosses, doubtful);
        }
    }
}

// A pale mark is judged against its own darkest strokes, over the fourth
// root of the printed border's darkness (blur lightens both): a cross in
// pale ink is marked like a ballpoint cross, a light pencil, pale shading,
// pale hatching or a pale single line is not.
struct PaleMarkCase {
    const char* name;
    double markInk;
    double borderInk;
    double ownShare;
    double ownOffLine;
    int ownWedges;
    model::BoxDecision expected;
};

const PaleMarkCase kPaleMarkCases[] = {
    {"pale_ink_cross", 0.60, 0.85, 0.33, 0.49, 4, model::BoxDecision::Marked},
    {"pencil_cross_on_a_blurred_scan", 0.48, 0.65, 0.29, 0.47, 4, model::BoxDecision::Marked},
    {"as_pale_on_a_sharp_scan", 0.48, 0.95, 0.29, 0.47, 4, model::BoxDecision::Doubtful},
    {"light_pencil_cross", 0.45, 0.85, 0.30, 0.36, 4, model::BoxDecision::Doubtful},
    {"pale_shading_over_the_box", 0.60, 0.85, 0.90, 0.66, 0, model::BoxDecision::Doubtful},
    {"pale_hatching", 0.60, 0.85, 0.50, 0.57, 1, model::BoxDecision::Doubtful},
    {"pale_single_line", 0.60, 0.85, 0.15, 0.0, 3, model::BoxDecision::Doubtful},
};

class PaleMarkTest : public ::testing::TestWithParam<PaleMarkCase> {};

TEST_P(PaleMarkTest, IsJudgedAgainstItsOwnInk)
{
    const PaleMarkCase& paleCase = GetParam();
    // Too light for the dark level: hardly any dark pixel among the faint ones.
    BoxMeasurement measurement;
    measurement.darkShare = 0.0;
    measurement.faintShare = 0.35;
    measurement.clearWedges = 4;
    measurement.markInk = paleCase.markInk;
    measurement.borderInk = paleCase.borderInk;
    measurement.ownShare = paleCase.ownShare;
    measurement.ownRows = 1.0;
    measurement.ownColumns = paleCase.ownOffLine > 0.0 ? 1.0 : 0.9;
    measurement.ownOffLine = paleCase.ownOffLine;
    measurement.ownWedges = paleCase.ownWedges;
    EXPECT_EQ(DecideBox(measurement), paleCase.expected);
}

// Thin, widely spaced hatching keeps the edge middles clear of dark ink but
// not of its own ink at half its darkness; a cross keeps them clear of both.
TEST(PenDecisionTest, ThinHatchingIsToldByItsOwnInk)
{
    BoxMeasurement hatching;
    hatching.darkShare = 0.19;
    hatching.faintShare = 0.52;
    hatching.rowCover = 1.0;
    hatching.columnCover = 1.0;
    hatching.offLine = 0.62;
    hatching.clearWedges = 4;
    hatching.markInk = 0.56;
    hatching.ownShare = 0.51;
    hatching.ownWedges = 0;
    EXPECT_EQ(DecideBox(hatching), model::BoxDecision::Doubtful);
    BoxMeasurement cross = hatching;
    cross.faintShare = 0.30;
    cross.offLine = 0.48;
    cross.ownOffLine = 0.48;
    cross.ownWedges = 4;
    EXPECT_EQ(DecideBox(cross), model::BoxDecision::Marked);
}

// A cross scribbled out with a zigzag whose strokes cross one another (as
// measured under a highlighter stripe on a 200 dpi colour scan): neither
// alike nor three strokes deep on most lines across, but its paper is cut
// into slivers, where a cross leaves at most its four wedges and a hook.
TEST(PenDecisionTest, AZigzagOverACrossCuttingItsPaperIntoSliversIsNoCross)
{
    BoxMeasurement zigzag;
    zigzag.darkShare = 0.51;
    zigzag.faintShare = 0.79;
    zigzag.solidShare = 0.127;
    zigzag.rowCover = 1.0;
    zigzag.columnCover = 1.0;
    zigzag.offLine = 0.53;
    zigzag.clearWedges = 4;
    zigzag.offCentre = 0.053;
    zigzag.markInk = 0.74;
    zigzag.ownShare = 0.66;
    zigzag.ownRows = 1.0;
    zigzag.ownColumns = 1.0;
    zigzag.ownOffLine = 0.53;
    zigzag.ownWedges = 2;
    zigzag.borderInk = 0.65;
    zigzag.ownManyStrokes = 0.385;
    zigzag.ownCoherence = 0.39;
    zigzag.ownPaperPieces = 7;
    zigzag.ownInkPieces = 1;
    zigzag.ownPaperDarkness = 0.05;
    zigzag.ownInkSpread = 0.053;
    EXPECT_EQ(DecideBox(zigzag), model::BoxDecision::Doubtful);
    BoxMeasurement hooked = zigzag; // the same strokes leaving four wedges and a hook's corner
    hooked.ownPaperPieces = 5;
    EXPECT_EQ(DecideBox(hooked), model::BoxDecision::Marked);
}

// A felt-tip cross so bold and turned that no edge middle stays white (as
// measured on a 200 dpi grey scan): dark and solid like a filled box, but
// its paper lies in four whole wedges, where a box filled or scribbled out
// leaves slivers at most.
TEST(PenDecisionTest, ABoldCrossLeavingWedgesOffTheEdgeMiddlesIsNotWithdrawn)
{
    BoxMeasurement bold;
    bold.darkShare = 0.8435;
    bold.faintShare = 0.8957;
    bold.solidShare = 0.7256;
    bold.rowCover = 1.0;
    bold.columnCover = 1.0;
    bold.offLine = 0.6477;
    bold.clearWedges = 0;
    bold.aroundShare = 0.0696;
    bold.offCentre = 0.0057;
    bold.markInk = 0.9441;
    bold.ownShare = 0.8503;
    bold.ownRows = 1.0;
    bold.ownColumns = 1.0;
    bold.ownOffLine = 0.6613;
    bold.ownWedges = 0;
    bold.nearOutsideInk = 0.1444;
    bold.borderInk = 0.895;
    bold.ownManyStrokes = 0.0769;
    bold.ownCoherence = 0.0524;
    bold.ownPaperPieces = 4;
    bold.ownPaperCore = 0.0227;
    bold.traceContrast = 0.1638;
    bold.traceSignificance = 28.87;
    bold.ownInkPieces = 1;
    bold.ownPaperDarkness = 0.0135;
    bold.throughOutsideInk = 0.1222;
    bold.ownInkSpread = 0.0237;
    EXPECT_EQ(DecideBox(bold), model::BoxDecision::Doubtful);
    BoxMeasurement scribbled = bold; // the same ink leaving slivers between the strokes
    scribbled.ownPaperPieces = 6;
    scribbled.ownPaperCore = 0.0068;
    EXPECT_EQ(DecideBox(scribbled), model::BoxDecision::Withdrawn);
}

// An empty box is doubtful when ink outside touches it (a ring, a mark
// beside it), not when a neighbour's mark only reaches its outer band.
TEST(PenDecisionTest, EmptyBoxIsDoubtfulOnlyWhenInkTouchesIt)
{
    BoxMeasurement neighbours;
    neighbours.aroundShare = 0.05;
    neighbours.nearOutsideInk = 0.0;
    EXPECT_EQ(DecideBox(neighbours), model::BoxDecision::Empty);
    BoxMeasurement touched = neighbours;
    touched.nearOutsideInk = 0.05;
    EXPECT_EQ(DecideBox(touched), model::BoxDecision::Doubtful);
    BoxMeasurement clean;
    EXPECT_EQ(DecideBox(clean), model::BoxDecision::Empty);
}

// A cross too light for the faint level (a hard pencil hardly pressed, a
// cross half rubbed out) is doubtful, never empty: its own ink shows strokes
// across the box. Paper noise of an empty box has no stroke there.
TEST(PenDecisionTest, ATraceTooLightForTheFaintLevelIsDoubtful)
{
    BoxMeasurement trace;
    trace.faintShare = 0.0;
    trace.clearWedges = 4;
    trace.markInk = 0.17;
    trace.ownShare = 0.2;
    trace.ownRows = 0.76;
    trace.ownColumns = 0.86;
    EXPECT_EQ(DecideBox(trace), model::BoxDecision::Doubtful);
    BoxMeasurement speck = trace; // a dot of dust: dark enough, but no stroke across
    speck.ownRows = 0.1;
    speck.ownColumns = 0.1;
    EXPECT_EQ(DecideBox(speck), model::BoxDecision::Empty);
    BoxMeasurement paper;
    paper.clearWedges = 4;
    paper.markInk = 0.07;
    EXPECT_EQ(DecideBox(paper), model::BoxDecision::Empty);
    // Lighter still, no stroke at its own lowest level: two straight lines
    // a little darker than the paper beside them (a hard pencil's cross on
    // a 150 dpi phone photo, as measured), however noisy the photo.
    BoxMeasurement lines = paper;
    lines.markInk = 0.111;
    lines.traceContrast = 0.0224;
    lines.traceSignificance = 4.6;
    EXPECT_EQ(DecideBox(lines), model::BoxDecision::Doubtful);
    BoxMeasurement noise = lines; // the best lines through mere noise
    noise.traceSignificance = 2.5;
    EXPECT_EQ(DecideBox(noise), model::BoxDecision::Empty);
}

INSTANTIATE_TEST_SUITE_P(Measurements, PaleMarkTest, ::testing::ValuesIn(kPaleMarkCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

INSTANTIATE_TEST_SUITE_P(Scans, PenMarksTest, ::testing::ValuesIn(kPenScanCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace boegen::reading
