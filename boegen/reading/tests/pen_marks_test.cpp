// Real pens and habits, drawn by the scan maker on pages scanned grey, in
// colour and as 1-bit copies: the reader decides from the shape of a mark.
// Bold felt-tip crosses, pencil and coloured crosses are marked; a box
// scribbled solid is withdrawn; a ring around a box, a mark beside it,
// hatching and a cross shaded over with pencil are never read as a clear
// decision they are not. Each kind is tallied on its own. The limits were
// set on seeds 7 and 23 (with boegen_mark_statistics); these pages check
// them on others.

#include "reading_test_support.h"

#include "reading/box_decider.h"
#include "reading/page_reader.h"
#include "scanmaker/scan_files_writer.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <span>
#include <string>

namespace boegen::reading {
namespace {

using testing::OnePageDefinition;

struct PenScanCase {
    const char* name;
    double dpi;
    bool colour;
    bool bilevel; // passed through a 1-bit G4 TIFF as a copier writes it
    std::function<scanmaker::Distortion(std::mt19937&)> distortion;
};

using scanmaker::MarkKind;
constexpr MarkKind kGreyScanKinds[] = {
    MarkKind::Cross, MarkKind::BoldCross, MarkKind::PencilCross, MarkKind::ColouredCross, MarkKind::Scribbled,
    MarkKind::Ring,  MarkKind::Beside,    MarkKind::ShadedCross, MarkKind::Hatching,      MarkKind::Faint};
// A copier's 1-bit copy keeps only what is darker than its threshold: light
// pencil and pencil shading are gone or black before any reader sees them.
constexpr MarkKind kOneBitKinds[] = {MarkKind::Cross, MarkKind::BoldCross, MarkKind::PencilCross, MarkKind::Scribbled,
                                     MarkKind::Ring,  MarkKind::Beside,    MarkKind::Hatching};

std::span<const MarkKind> KindsFor(const PenScanCase& scanCase)
{
    if (scanCase.bilevel)
        return kOneBitKinds;
    if (!scanCase.colour)
        return kGreyScanKinds;
    return scanmaker::kPenMarkKinds;
}

const PenScanCase kPenScanCases[] = {
    {"grey_copier_200dpi", 200, false, false, [](std::mt19937& r) { return scanmaker::ScannerDistortion(r, 5.0); }},
    {"colour_copier_200dpi", 200, true, false, [](std::mt19937& r) { return scanmaker::ScannerDistortion(r, 5.0); }},
    {"colour_phone_photo", 200, true, false, [](std::mt19937& r) { return scanmaker::PhoneDistortion(r); }},
    {"grey_copier_300dpi_upside_down", 300, false, false,
     [](std::mt19937& r) { return scanmaker::ScannerDistortion(r, 4.0, true); }},
    {"one_bit_copier_300dpi", 300, false, true, [](std::mt19937& r) { return scanmaker::ScannerDistortion(r, 3.0); }},
};

// The scan as a copier's 1-bit G4 TIFF delivers it.
QImage ThroughBilevelTiff(const QImage& scan)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("kopie.tif"));
    scanmaker::WriteBilevelTiff(path, {scan});
    return QImageReader(path).read();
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
    for (int copy = 1; copy <= 2; ++copy) {
        scanmaker::ScanOrder order;
        order.filled = scanmaker::EveryKindPage(definition, copy, 1, random, KindsFor(scanCase));
        order.distortion = scanCase.distortion(random);
        order.distortion.colour = scanCase.colour;
        QImage scan = scanmaker::MakeScan(definition, order, scanCase.dpi, random);
        if (scanCase.bilevel)
            scan = ThroughBilevelTiff(scan);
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
    cross.ownWedges = 4;
    EXPECT_EQ(DecideBox(cross), model::BoxDecision::Marked);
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
}

INSTANTIATE_TEST_SUITE_P(Measurements, PaleMarkTest, ::testing::ValuesIn(kPaleMarkCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

INSTANTIATE_TEST_SUITE_P(Scans, PenMarksTest, ::testing::ValuesIn(kPenScanCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace boegen::reading
