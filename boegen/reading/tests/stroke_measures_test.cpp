// The reader's measures of a mark on drawn masks and patches whose answer
// is known: how many strokes a line across meets, how alike the strokes
// run, how two pieces lie, a cross too faint for a dark pixel, and ink
// measured against a highlighter's tint as against white paper.

#include "reading/box_decider.h"
#include "reading/cross_trace.h"
#include "reading/local_paper.h"
#include "reading/stroke_shape.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <random>

namespace boegen::reading {
namespace {

// A box's inside at the straightened page's 6 px/mm: 21 pixels.
constexpr int kSide = 21;

cv::Mat Mask()
{
    return cv::Mat(kSide, kSide, CV_8UC1, cv::Scalar(0));
}

void Line(cv::Mat& mask, cv::Point from, cv::Point to, int width = 2)
{
    cv::line(mask, from, to, cv::Scalar(255), width);
}

cv::Mat Cross()
{
    cv::Mat mask = Mask();
    Line(mask, {1, 2}, {19, 19});
    Line(mask, {19, 1}, {2, 19});
    return mask;
}

cv::Mat Tick()
{
    cv::Mat mask = Mask();
    Line(mask, {2, 10}, {8, 18});
    Line(mask, {8, 18}, {20, 0});
    return mask;
}

// Parallel diagonal strokes, gap pixels apart across them.
cv::Mat Hatching(int strokes, int gap)
{
    cv::Mat mask = Mask();
    for (int i = 0; i < strokes; ++i) {
        const int shift = (i - (strokes - 1) / 2) * gap * 14 / 10;
        Line(mask, {shift, kSide}, {kSide + shift, 0});
    }
    return mask;
}

TEST(StrokeMeasureTest, ACrossOrATickMeetsALineTwiceHatchingMoreOften)
{
    EXPECT_LT(ManyStrokesShare(Cross()), 0.4);
    EXPECT_LT(ManyStrokesShare(Tick()), 0.4);
    EXPECT_GE(ManyStrokesShare(Hatching(4, 5)), 0.4);
    EXPECT_GE(ManyStrokesShare(Hatching(3, 6)), 0.4);
}

TEST(StrokeMeasureTest, HatchingRunsAlikeACrossInTwoDirections)
{
    EXPECT_LT(StrokeCoherence(Cross()), 0.3);
    const double tick = StrokeCoherence(Tick());
    EXPECT_GT(tick, 0.2);
    EXPECT_LT(tick, 0.73);
    EXPECT_GT(StrokeCoherence(Hatching(4, 5)), 0.85);
    EXPECT_GT(StrokeCoherence(Hatching(1, 5)), 0.9);
}

TEST(StrokeMeasureTest, TwoPiecesSideBySideLieApartInLineTheyDoNot)
{
    cv::Mat sideBySide = Mask();
    Line(sideBySide, {4, 2}, {4, 18});
    Line(sideBySide, {12, 2}, {12, 18});
    EXPECT_EQ(InkPieces(sideBySide), 2);
    const TwoPieces apart = TwoLargestPieces(sideBySide);
    EXPECT_LT(apart.angleDegrees, 5.0);
    EXPECT_NEAR(apart.apart, 8.0, 1.0);

    cv::Mat broken = Mask();
    Line(broken, {2, 2}, {8, 8});
    Line(broken, {12, 12}, {19, 19});
    const TwoPieces inLine = TwoLargestPieces(broken);
    EXPECT_LT(inLine.angleDegrees, 5.0);
    EXPECT_LT(inLine.apart, 1.5);

    cv::Mat tick = Mask();
    Line(tick, {2, 10}, {7, 17});
    Line(tick, {10, 15}, {20, 0});
    EXPECT_GT(TwoLargestPieces(tick).angleDegrees, 45.0);
    EXPECT_EQ(TwoLargestPieces(Cross()).angleDegrees, 90.0) << "one piece";
}

TEST(StrokeMeasureTest, ABoldCrossKeepsWholeWedgesAScribbleOnlySlivers)
{
    // A felt-tip cross turned a little, its strokes reaching every edge
    // middle, and a dense zigzag over the whole box.
    cv::Mat bold = Mask();
    Line(bold, {0, 5}, {20, 15}, 6);
    Line(bold, {6, 20}, {14, 0}, 6);
    cv::Mat zigzag = Mask();
    for (int y = 0; y < kSide; y += 3)
        Line(zigzag, {0, y}, {kSide - 1, y + 2}, 2);
    cv::Mat filled(kSide, kSide, CV_8UC1, cv::Scalar(255));
    EXPECT_GE(PaperPieces(bold), 4);
    EXPECT_GT(LargestPaperCore(bold), 0.011);
    EXPECT_LT(LargestPaperCore(zigzag), 0.011);
    EXPECT_EQ(LargestPaperCore(filled), 0.0);
}

// The inside of a box as darkness (0 paper, 1 ink) with the scan's noise.
cv::Mat NoisyPaper(double noise, unsigned seed)
{
    cv::Mat darkness(kSide, kSide, CV_32F);
    cv::RNG random(seed);
    random.fill(darkness, cv::RNG::NORMAL, 0.0, noise);
    return darkness;
}

TEST(CrossTraceTest, TwoFaintStrokesStandOutOfTheNoiseOneOrNoneDoNot)
{
    constexpr double kNoise = 0.025;
    // A hard pencil's stroke, hardly pressed: 7 % of the way to ink, less
    // than three times the noise of a pixel.
    constexpr double kStroke = 0.07;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        const cv::Mat paper = NoisyPaper(kNoise, seed);
        EXPECT_LT(MeasureCrossTrace(paper).contrast, 0.02);

        cv::Mat cross(kSide, kSide, CV_32F, cv::Scalar(0));
        cv::line(cross, {2, 2}, {18, 18}, cv::Scalar(kStroke), 2);
        cv::line(cross, {18, 2}, {2, 18}, cv::Scalar(kStroke), 2);
        cross += paper;
        // As the decider asks of a trace: at least 0.022, five times the
        // noise of a line's mean.
        const CrossTrace trace = MeasureCrossTrace(cross);
        EXPECT_GT(trace.contrast, 0.022);
        EXPECT_LT(trace.contrast, kStroke);
        EXPECT_GT(trace.significance, 5.0);

        cv::Mat line(kSide, kSide, CV_32F, cv::Scalar(0));
        cv::line(line, {2, 2}, {18, 18}, cv::Scalar(kStroke), 2);
        line += paper;
        EXPECT_LT(MeasureCrossTrace(line).contrast, 0.02) << "a cross has two strokes";
    }
}

// A page 100 × 60 mm at 6 px/mm: white paper (240 in every channel), a
// highlighter stripe 6 mm tall across it, a pen stroke and a filled box in
// the stripe, and a filled box and an orange square on the white paper.
struct StripedPage {
    cv::Mat pixels;
    cv::Rect stripe;
    cv::Rect strokeInStripe;
    cv::Rect boxInStripe;
    cv::Rect boxOnPaper;
    cv::Rect orangeOnPaper;
};

StripedPage Striped(const cv::Scalar& tint, int channels)
{
    StripedPage page;
    page.pixels = cv::Mat(360, 600, CV_8UC(channels), cv::Scalar::all(240));
    page.stripe = cv::Rect(0, 120, 600, 36);
    page.strokeInStripe = cv::Rect(100, 136, 30, 3);
    page.boxInStripe = cv::Rect(300, 123, 30, 30);
    page.boxOnPaper = cv::Rect(300, 250, 30, 30);
    page.orangeOnPaper = cv::Rect(400, 250, 30, 30);
    // Translucent: the tint multiplies what lies below.
    page.pixels(page.stripe).setTo(cv::Scalar(tint[0] * 240 / 255, tint[1] * 240 / 255, tint[2] * 240 / 255));
    const cv::Scalar ink = cv::Scalar::all(30);
    page.pixels(page.strokeInStripe)
        .setTo(cv::Scalar(ink[0] * tint[0] / 255, ink[1] * tint[1] / 255, ink[2] * tint[2] / 255));
    page.pixels(page.boxInStripe)
        .setTo(cv::Scalar(ink[0] * tint[0] / 255, ink[1] * tint[1] / 255, ink[2] * tint[2] / 255));
    page.pixels(page.boxOnPaper).setTo(ink);
    page.pixels(page.orangeOnPaper).setTo(cv::Scalar(240, 130, 20));
    return page;
}

cv::Mat OverPaper(const cv::Mat& pixels)
{
    return InkOverLocalPaper(
        [&](int first, int count, cv::Mat& strip) { strip = pixels.rowRange(first, first + count); }, pixels.size(),
        pixels.channels(), 6.0);
}

double MeanIn(const cv::Mat& image, const cv::Rect& area)
{
    const int margin = 2;
    return cv::mean(
        image(cv::Rect(area.x + margin, area.y + margin, area.width - 2 * margin, area.height - 2 * margin)))[0];
}

TEST(LocalPaperTest, AHighlighterStripeIsPaperAndWhatIsUnderItInk)
{
    struct Case {
        const char* name;
        cv::Scalar tint;
        int channels;
    };
    const Case cases[] = {
        {"yellow_colour", {250, 238, 90}, 3}, {"pink_colour", {245, 140, 200}, 3}, {"pink_grey", {185, 185, 185}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StripedPage page = Striped(c.tint, c.channels);
        const cv::Mat over = OverPaper(page.pixels);
        // The stripe away from its edges and marks reads as paper.
        EXPECT_GT(MeanIn(over, cv::Rect(150, 128, 100, 20)), 245.0);
        // The pen's ink under it is ink; on white paper too (30 of 240: 32).
        EXPECT_LT(MeanIn(over, page.boxInStripe), 60.0);
        EXPECT_LT(over.at<uchar>(137, 115), 90);
        EXPECT_NEAR(MeanIn(over, page.boxOnPaper), 32.0, 4.0);
        EXPECT_GT(MeanIn(over, cv::Rect(150, 200, 100, 20)), 250.0);
        // Orange ink on white paper stays as dark as before: its blue channel
        // (a colour scan), its brightness (a grey one).
        if (c.channels == 3) {
            EXPECT_NEAR(MeanIn(over, page.orangeOnPaper), 20.0 * 255 / 240, 4.0);
        }
    }
}

} // namespace
} // namespace boegen::reading
