// Real pens and habits, drawn by the scan maker on pages scanned grey, in
// colour and as 1-bit copies: the reader decides from the shape of a mark.
// Bold felt-tip crosses, pencil and coloured crosses are marked; a box
// scribbled solid is withdrawn; a ring around a box, a mark beside it,
// hatching and a cross shaded over with pencil are never read as a clear
// decision they are not. The limits were set on other seeds (with
// boegen_mark_statistics); these pages check them.

#include "reading_test_support.h"

#include "reading/page_reader.h"
#include "scanmaker/scan_files_writer.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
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
// On a grey scan light inks (orange, green) are as pale as a light pencil;
// they go to the teacher, so the coloured crosses are read from colour scans.
constexpr MarkKind kGreyScanKinds[] = {MarkKind::Cross,       MarkKind::BoldCross, MarkKind::PencilCross,
                                       MarkKind::Scribbled,   MarkKind::Ring,      MarkKind::Beside,
                                       MarkKind::ShadedCross, MarkKind::Hatching,  MarkKind::Faint};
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

// The tally of one page: what the reader did with each kind of drawing.
struct Tally {
    int clearErrors = 0;    // a clear drawing (or an empty box) read as another clear decision
    int silentDoubtful = 0; // a doubtful drawing read as a clear decision it is not
    int marksToReview = 0;  // a clear mark (marked or withdrawn) sent to the teacher
    int marks = 0;          // clear marks drawn
    std::string wrong;
    std::string review;
};

Tally TallyOf(const scanmaker::FilledPage& filled, const model::ReadPage& read)
{
    Tally tally;
    for (const model::ReadBox& box : read.boxes) {
        const scanmaker::BoxMark* drawn = nullptr;
        for (const scanmaker::BoxMark& mark : filled.marks) {
            if (mark.question == box.question && mark.option == box.option && mark.idColumn == box.idColumn)
                drawn = &mark;
        }
        const model::BoxDecision expected =
            drawn ? scanmaker::ExpectedDecision(drawn->kind) : model::BoxDecision::Empty;
        const bool acceptable = drawn ? scanmaker::AcceptableDecision(drawn->kind, box.decision)
                                      : box.decision == model::BoxDecision::Empty;
        const bool mark = drawn && expected != model::BoxDecision::Doubtful;
        if (mark)
            ++tally.marks;
        if (acceptable)
            continue;
        const std::string line = QStringLiteral("question %1 option %2 column %3: %4 read %5\n")
                                     .arg(box.question)
                                     .arg(box.option)
                                     .arg(box.idColumn)
                                     .arg(drawn ? scanmaker::MarkKindName(drawn->kind) : QStringLiteral("leer"))
                                     .arg(model::DecisionName(box.decision))
                                     .toStdString();
        if (expected == model::BoxDecision::Doubtful) {
            ++tally.silentDoubtful;
            tally.wrong += line;
        } else if (box.decision != model::BoxDecision::Doubtful) {
            ++tally.clearErrors;
            tally.wrong += line;
        } else if (mark) {
            ++tally.marksToReview;
            tally.review += line;
        }
    }
    return tally;
}

class PenMarksTest : public ::testing::TestWithParam<PenScanCase> {};

TEST_P(PenMarksTest, EveryKindIsDecidedByItsShape)
{
    const PenScanCase& scanCase = GetParam();
    const model::ExamDefinition definition = OnePageDefinition();
    // Seeds 1000 and up: the limits were chosen on seeds below 100.
    std::mt19937 random(1000 + (std::hash<std::string>{}(scanCase.name) & 0xff));
    Tally total;
    for (int copy = 1; copy <= 2; ++copy) {
        scanmaker::ScanOrder order;
        order.filled = scanmaker::EveryKindPage(definition, copy, 1, random, KindsFor(scanCase));
        order.distortion = scanCase.distortion(random);
        order.distortion.colour = scanCase.colour;
        QImage scan = scanmaker::MakeScan(definition, order, scanCase.dpi, random);
        if (scanCase.bilevel)
            scan = ThroughBilevelTiff(scan);
        const PageReading reading = ReadScanPage(scan, definition, QStringLiteral("stifte.png"), copy);
        ASSERT_TRUE(reading.page) << qPrintable(reading.reason);
        const Tally tally = TallyOf(order.filled, *reading.page);
        total.clearErrors += tally.clearErrors;
        total.silentDoubtful += tally.silentDoubtful;
        total.marksToReview += tally.marksToReview;
        total.marks += tally.marks;
        total.wrong += tally.wrong;
        total.review += tally.review;
    }
    EXPECT_EQ(total.clearErrors, 0) << total.wrong;
    EXPECT_EQ(total.silentDoubtful, 0) << total.wrong;
    // At most 1 % of the clear marks go to the teacher; on two pages of
    // about 70 marks that is one.
    EXPECT_LE(total.marksToReview, 1 + total.marks / 100) << total.review;
}

INSTANTIATE_TEST_SUITE_P(Scans, PenMarksTest, ::testing::ValuesIn(kPenScanCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace boegen::reading
