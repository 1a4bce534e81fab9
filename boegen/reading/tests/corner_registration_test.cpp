// Pages with a corner mark lost: folded over (a dog-ear) on a copier, or
// cut off by a phone photo's frame with withdrawn (filled) boxes next to it,
// which look much like a mark. A page is read from its other three marks,
// the QR code and (on a photo seen at an angle) the printed boxes only when
// its printed boxes confirm the straightening; else it is refused, never
// read with boxes out of place.

#include "reading_test_support.h"

#include "reading/page_reader.h"
#include "scanmaker/scan_files_writer.h"
#include "sheet/sheet_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>

namespace boegen::reading {
namespace {

using testing::OnePageDefinition;

// The answer boxes closest to a corner mark, withdrawn (filled solid); the
// other questions get a clear cross or tick.
scanmaker::FilledPage FilledNearCorner(const model::ExamDefinition& definition, int corner, std::mt19937& random)
{
    scanmaker::FilledPage filled = scanmaker::RandomFilledPage(definition, 4, 1, random, 0.0);
    const sheet::PageGeometry page =
        sheet::SheetGeometry(definition.questionCount, definition.optionCount, definition.idDigits).Page(1);
    const QPointF mark = page.cornerMarkCentres[static_cast<std::size_t>(corner)];
    struct Near {
        double distance;
        int question;
        int option;
    };
    std::vector<Near> boxes;
    for (const sheet::QuestionBoxes& question : page.questions) {
        for (int option = 0; option < static_cast<int>(question.options.size()); ++option) {
            const QPointF centre = question.options[static_cast<std::size_t>(option)].center();
            boxes.push_back({std::hypot(centre.x() - mark.x(), centre.y() - mark.y()), question.question, option});
        }
    }
    std::sort(boxes.begin(), boxes.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
    for (std::size_t i = 0; i < 3; ++i) {
        std::erase_if(filled.marks, [&](const scanmaker::BoxMark& drawn) {
            return drawn.idColumn < 0 && drawn.question == boxes[i].question && drawn.option == boxes[i].option;
        });
        filled.marks.push_back({boxes[i].question, boxes[i].option, -1, scanmaker::MarkKind::Filled});
    }
    return filled;
}

// Boxes whose clear drawing (empty, marked, withdrawn) was read otherwise.
int ClearErrors(const scanmaker::FilledPage& filled, const model::ReadPage& read)
{
    int errors = 0;
    for (const model::ReadBox& box : read.boxes) {
        const model::BoxDecision expected =
            scanmaker::ExpectedDecisionOf(filled, box.question, box.option, box.idColumn);
        if (expected != model::BoxDecision::Doubtful && box.decision != expected
            && box.decision != model::BoxDecision::Doubtful)
            ++errors;
    }
    return errors;
}

class FoldedCornerTest : public ::testing::TestWithParam<int> {};

// A copier scan with one corner folded over: read from the other three
// marks, every box as drawn.
TEST_P(FoldedCornerTest, IsReadFromTheOtherThreeMarks)
{
    const int corner = GetParam();
    const model::ExamDefinition definition = OnePageDefinition();
    std::mt19937 random(300 + corner);
    scanmaker::ScanOrder order;
    order.filled = FilledNearCorner(definition, corner, random);
    order.distortion = scanmaker::ScannerDistortion(random, 6.0, corner % 2 == 1);
    order.distortion.foldedCorner = corner;
    const PageReading reading = ReadScanPage(scanmaker::MakeScan(definition, order, 200, random), definition,
                                             QStringLiteral("eselsohr.png"), 1);
    ASSERT_TRUE(reading.page) << qPrintable(reading.refusal.reason);
    EXPECT_EQ(reading.page->copy, 4);
    EXPECT_EQ(testing::WrongBoxes(order.filled, *reading.page), "");
}

INSTANTIATE_TEST_SUITE_P(Corners, FoldedCornerTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& testInfo) { return "corner_" + std::to_string(testInfo.param); });

// What became of a phone photo with a corner cut off.
struct CutCornerPhoto {
    bool read = false;
    int clearErrors = 0;
    QString reason; // when refused
    RefusalKind refusal = RefusalKind::None;
    std::string wrongBoxes;
};

// A phone photo of copy 4 (or another) whose real corner mark is cut off,
// with withdrawn boxes next to it that the corner finder could take for
// the mark, or without; read with the test it was printed for unless
// another is given.
CutCornerPhoto ReadCutCornerPhoto(unsigned seed, int corner, bool withdrawnNearCorner = true,
                                  const model::ExamDefinition& definition = OnePageDefinition(), int copy = 4,
                                  const model::ExamDefinition* readWith = nullptr)
{
    std::mt19937 random(seed);
    scanmaker::ScanOrder order;
    order.filled = withdrawnNearCorner ? FilledNearCorner(definition, corner, random)
                                       : scanmaker::RandomFilledPage(definition, copy, 1, random, 0.0);
    order.distortion = scanmaker::PhoneDistortion(random);
    order.distortion.cutCorner = corner;
    const PageReading reading = ReadScanPage(scanmaker::MakeScan(definition, order, 150, random),
                                             readWith ? *readWith : definition, QStringLiteral("foto.jpg"), 1);
    CutCornerPhoto photo;
    photo.reason = reading.refusal.reason;
    photo.refusal = reading.refusal.kind;
    if (reading.page) {
        photo.read = true;
        photo.clearErrors = ClearErrors(order.filled, *reading.page);
        photo.wrongBoxes = testing::WrongBoxes(order.filled, *reading.page);
    }
    return photo;
}

// Phone photos, each corner cut off in turn: read from the other three
// marks, the QR code and the printed boxes, with no clear error, or refused
// with a reason that names the marks or the misplaced boxes. The limits of
// the search were set on seeds 500–547 (48 of 48 read); these others were
// all 16 read when measured, and most must stay so.
TEST(CutCornerTest, PhotosAreReadFromThreeMarksTheQrCodeAndTheBoxes)
{
    constexpr unsigned kFirstCheckSeed = 600;
    constexpr int kCheckPhotos = 16;
    constexpr int kMustRead = 14;
    int read = 0;
    for (int photo = 0; photo < kCheckPhotos; ++photo) {
        const unsigned seed = kFirstCheckSeed + static_cast<unsigned>(photo);
        const CutCornerPhoto result = ReadCutCornerPhoto(seed, photo % 4);
        if (!result.read) {
            EXPECT_TRUE(result.refusal == RefusalKind::NoCornerMarks || result.refusal == RefusalKind::QrUnreadable
                        || result.refusal == RefusalKind::Misplaced)
                << "seed " << seed << ": " << qPrintable(result.reason);
            continue;
        }
        ++read;
        EXPECT_EQ(result.clearErrors, 0) << "seed " << seed << ":\n" << result.wrongBoxes;
    }
    EXPECT_GE(read, kMustRead) << "of " << kCheckPhotos << " photos with a corner cut off";
}

class CutCornerPlainPhotoTest : public ::testing::TestWithParam<int> {};

// A phone photo with a corner cut off and nothing next to it: the three
// marks left meet at an angle the perspective has skewed and foreshortened;
// the page is read with no clear error.
TEST_P(CutCornerPlainPhotoTest, IsReadFromTheOtherThreeMarks)
{
    const int corner = GetParam();
    const CutCornerPhoto photo = ReadCutCornerPhoto(620U + static_cast<unsigned>(corner), corner, false);
    ASSERT_TRUE(photo.read) << qPrintable(photo.reason);
    EXPECT_EQ(photo.clearErrors, 0) << photo.wrongBoxes;
}

INSTANTIATE_TEST_SUITE_P(Corners, CutCornerPlainPhotoTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& testInfo) { return "corner_" + std::to_string(testInfo.param); });

// A photo with a corner cut off of a page that is not one of this test:
// refused for what its QR code says, as the same page with four marks is,
// not for marks or a code the reader could not find.
struct ForeignCutCornerCase {
    const char* name;
    std::function<model::ExamDefinition(const model::ExamDefinition& test)> printed;
    int copy;
    RefusalKind kind;
};

const ForeignCutCornerCase kForeignCutCornerCases[] = {
    {"other_test", [](const model::ExamDefinition&) { return OnePageDefinition(); }, 4, RefusalKind::OtherTest},
    {"older_layout",
     [](const model::ExamDefinition& test) {
         model::ExamDefinition older = test;
         older.questionCount = 25;
         older.key.resize(25);
         return older;
     },
     4, RefusalKind::OtherVersion},
    {"copy_beyond_the_test", [](const model::ExamDefinition& test) { return test; }, 9, RefusalKind::CopyNotInTest},
};

class ForeignCutCornerTest : public ::testing::TestWithParam<ForeignCutCornerCase> {};

TEST_P(ForeignCutCornerTest, IsRefusedForWhatItsQrCodeSays)
{
    const model::ExamDefinition test = OnePageDefinition(); // 6 copies
    model::ExamDefinition printed = GetParam().printed(test);
    printed.copies = std::max(printed.copies, GetParam().copy);
    for (int corner = 0; corner < 4; ++corner) {
        const CutCornerPhoto photo =
            ReadCutCornerPhoto(620U + static_cast<unsigned>(corner), corner, false, printed, GetParam().copy, &test);
        EXPECT_FALSE(photo.read) << "corner " << corner;
        EXPECT_EQ(photo.refusal, GetParam().kind) << "corner " << corner << ": " << qPrintable(photo.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ForeignCutCornerTest, ::testing::ValuesIn(kForeignCutCornerCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A page lying turned by 10° on the scanner, two corners over the scan's
// edges, each edge through the middle of a corner mark: placed from the two
// marks left, the QR code's corners and the printed boxes, and read with no
// clear error when the boxes confirm it.
struct TwoCornersCutCase {
    const char* name;
    double degrees;
    std::array<int, 4> edgeThroughMark; // top, right, bottom, left edge of the scan
};

const TwoCornersCutCase kTwoCornersCutCases[] = {
    {"top_left_and_bottom_right", 10.0, {0, -1, 2, -1}},
    {"top_left_and_bottom_left", 10.0, {0, -1, -1, 3}},
    {"top_right_and_bottom_left", -10.0, {1, -1, 3, -1}},
    {"top_right_and_bottom_right", 10.0, {-1, 1, 2, -1}},
};

class TwoCornersCutTest : public ::testing::TestWithParam<TwoCornersCutCase> {};

TEST_P(TwoCornersCutTest, IsPlacedFromTheTwoMarksLeftTheQrCodeAndTheBoxes)
{
    const TwoCornersCutCase& cutCase = GetParam();
    const model::ExamDefinition definition = OnePageDefinition();
    std::mt19937 random(std::hash<std::string>{}(cutCase.name) & 0xffff);
    scanmaker::ScanOrder order;
    order.filled = scanmaker::RandomFilledPage(definition, 3, 1, random, 0.0);
    order.distortion = scanmaker::ScannerDistortion(random, 0.0);
    order.distortion.rotationDegrees = cutCase.degrees;
    order.distortion.edgeThroughMark = cutCase.edgeThroughMark;
    const PageReading reading =
        ReadScanPage(scanmaker::MakeScan(definition, order, 200, random), definition, QStringLiteral("schief.png"), 1);
    ASSERT_TRUE(reading.page) << qPrintable(reading.refusal.reason);
    EXPECT_EQ(reading.page->copy, 3);
    EXPECT_EQ(ClearErrors(order.filled, *reading.page), 0) << testing::WrongBoxes(order.filled, *reading.page);
}

INSTANTIATE_TEST_SUITE_P(Pages, TwoCornersCutTest, ::testing::ValuesIn(kTwoCornersCutCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A copier scan on a dark lid: the page's own edge and the marks stay apart,
// the page is read.
TEST(CutCornerTest, ACopierScanOnADarkLidIsRead)
{
    const model::ExamDefinition definition = OnePageDefinition();
    std::mt19937 random(77);
    scanmaker::ScanOrder order;
    order.filled = scanmaker::RandomFilledPage(definition, 2, 1, random, 0.0);
    order.distortion = scanmaker::ScannerDistortion(random, 4.0);
    order.distortion.background = 25;
    order.distortion.marginMm = 2.0;
    const PageReading reading =
        ReadScanPage(scanmaker::MakeScan(definition, order, 200, random), definition, QStringLiteral("deckel.png"), 1);
    ASSERT_TRUE(reading.page) << qPrintable(reading.refusal.reason);
    EXPECT_EQ(testing::WrongBoxes(order.filled, *reading.page), "");
}

} // namespace
} // namespace boegen::reading
