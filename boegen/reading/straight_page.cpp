#include "straight_page.h"

#include "local_paper.h"
#include "stroke_shape.h"

#include "sheet/sheet_geometry.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace boegen::reading {

cv::Rect PixelRect(const QRectF& mm, double pixelsPerMm)
{
    const int left = static_cast<int>(std::lround(mm.left() * pixelsPerMm));
    const int top = static_cast<int>(std::lround(mm.top() * pixelsPerMm));
    const int right = static_cast<int>(std::lround(mm.right() * pixelsPerMm));
    const int bottom = static_cast<int>(std::lround(mm.bottom() * pixelsPerMm));
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

namespace {

// Dark areas at least this wide are fillings, not pen strokes.
constexpr double kSolidWidthMm = 1.2;
constexpr double kSolidSearchFrom = 0.03;
// The band searched for a ring or a mark beside a box: from a box's own
// strokes over its border (up to 0.5 mm) to well before the next box.
constexpr double kAroundFromMm = 0.55;
constexpr double kAroundToMm = 1.05;
// In the stored images everything this close to the paper is paper.
constexpr int kWhiteFrom = 225;

// Grey levels at or below which a pixel of a box counts as dark, faint,
// or part of a pen stroke.
struct InkLevels {
    double dark;
    double faint;
    double stroke;
};

// Counts dark and faint pixels into measurement and marks the dark ones in
// dark.
void CountInk(const cv::Mat& patch, const InkLevels& levels, BoxMeasurement& measurement, cv::Mat& dark)
{
    cv::compare(patch, levels.dark, dark, cv::CMP_LE);
    const double pixels = static_cast<double>(patch.total());
    measurement.darkShare = cv::countNonZero(dark) / pixels;
    cv::Mat faint;
    cv::compare(patch, levels.faint, faint, cv::CMP_LE);
    measurement.faintShare = cv::countNonZero(faint) / pixels;
}

// The share of the box covered by dark areas wider than a pen stroke.
double SolidShare(const cv::Mat& dark)
{
    static const int solidSide = static_cast<int>(std::lround(kSolidWidthMm * kStraightPixelsPerMm)) | 1;
    static const cv::Mat solidShape = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(solidSide, solidSide));
    cv::Mat solid;
    cv::morphologyEx(dark, solid, cv::MORPH_OPEN, solidShape, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, cv::Scalar(0));
    return cv::countNonZero(solid) / static_cast<double>(dark.total());
}

// The share of pixels of image within rect at or below level.
double ShareAtOrBelow(const cv::Mat& image, const cv::Rect& rect, double level)
{
    const cv::Rect inside = rect & cv::Rect(0, 0, image.cols, image.rows);
    if (inside.area() == 0)
        return 0.0;
    cv::Mat below;
    cv::compare(image(inside), level, below, cv::CMP_LE);
    return cv::countNonZero(below) / static_cast<double>(inside.area());
}

} // namespace

StraightPage::StraightPage(const cv::Mat& grey, const cv::Mat& colour, const cv::Matx33d& mmToImage)
{
    const double k = kStraightPixelsPerMm;
    const cv::Matx33d straightToMm(1.0 / k, 0.0, 0.0, 0.0, 1.0 / k, 0.0, 0.0, 0.0, 1.0);
    const cv::Size size(static_cast<int>(sheet::kPageWidthMm * k), static_cast<int>(sheet::kPageHeightMm * k));
    const cv::Mat toStraight(mmToImage * straightToMm);
    cv::warpPerspective(grey, image_, toStraight, size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    // A colour page is straightened a strip at a time, as it is measured.
    const PageRows rows = [&](int first, int count, cv::Mat& strip) {
        if (colour.empty()) {
            strip = image_.rowRange(first, first + count);
            return;
        }
        const cv::Matx33d fromStrip(1.0, 0.0, 0.0, 0.0, 1.0, first, 0.0, 0.0, 1.0);
        cv::warpPerspective(colour, strip, cv::Mat(mmToImage * straightToMm * fromStrip), cv::Size(size.width, count),
                            cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    };
    overPaper_ = InkOverLocalPaper(rows, size, colour.empty() ? 1 : colour.channels(), k);
}

void StraightPage::SetInkLevelFromMarks(const QRectF* marksMm, int count)
{
    std::vector<double> levels;
    for (int i = 0; i < count; ++i) {
        const QRectF& mark = marksMm[i];
        const QRectF inner =
            mark.adjusted(mark.width() * 0.25, mark.height() * 0.25, -mark.width() * 0.25, -mark.height() * 0.25);
        const cv::Rect rect = PixelRect(inner, kStraightPixelsPerMm) & cv::Rect(0, 0, overPaper_.cols, overPaper_.rows);
        if (rect.area() == 0)
            continue;
        levels.push_back(cv::mean(overPaper_(rect))[0] / 255.0);
    }
    if (levels.empty())
        return;
    std::sort(levels.begin(), levels.end());
    // Never closer to the paper than 0.6: a washed-out scan still has its
    // dark marks measured against a real contrast.
    inkLevel_ = std::min(0.6, levels[levels.size() / 2]);
}

BoxMeasurement StraightPage::Measure(const QRectF& boxMm, double borderMm) const
{
    BoxMeasurement measurement;
    const double inset = borderMm + kInsideMarginMm;
    const QRectF inside = boxMm.adjusted(inset, inset, -inset, -inset);
    const cv::Rect rect = PixelRect(inside, kStraightPixelsPerMm) & cv::Rect(0, 0, overPaper_.cols, overPaper_.rows);
    if (rect.width < 3 || rect.height < 3)
        return measurement;
    const cv::Mat patch = overPaper_(rect);
    const double paper = 255.0;
    const double range = paper * (1.0 - inkLevel_);
    const InkLevels levels{paper - kDarkLevel * range, paper - kFaintLevel * range, paper - kStrokeLevel * range};

    measurement.aroundShare = InkAround(boxMm, levels.stroke);
    const QRectF withinBorder = boxMm.adjusted(borderMm, borderMm, -borderMm, -borderMm);
    const cv::Rect spotsRect =
        PixelRect(withinBorder, kStraightPixelsPerMm) & cv::Rect(0, 0, overPaper_.cols, overPaper_.rows);
    cv::Mat darkWithinBorder;
    cv::compare(overPaper_(spotsRect), levels.dark, darkWithinBorder, cv::CMP_LE);
    measurement.clearWedges = ClearEdgeMiddles(darkWithinBorder, spotsRect.tl(), withinBorder);
    cv::Mat dark;
    CountInk(patch, levels, measurement, dark);
    // The shape of a mark is taken from its stroke pixels: a thin pen on a
    // coarse scan keeps its whole stroke there, not only its core.
    cv::Mat strokes;
    cv::compare(patch, levels.stroke, strokes, cv::CMP_LE);
    const StrokeShape shape = MeasureStrokeShape(strokes);
    if (measurement.darkShare <= 0.0 || shape.count == 0)
        return measurement;
    measurement.rowCover = shape.rows;
    measurement.columnCover = shape.columns;
    measurement.offLine = shape.offLine;
    measurement.offCentre = std::hypot(shape.centreX - (patch.cols - 1) / 2.0, shape.centreY - (patch.rows - 1) / 2.0)
        / std::max(patch.cols, patch.rows);
    // Solid areas lie within the dark ones; a box with little ink has none
    // worth the search (most boxes are empty).
    if (measurement.darkShare >= kSolidSearchFrom)
        measurement.solidShare = SolidShare(dark);
    return measurement;
}

double StraightPage::InkAround(const QRectF& boxMm, double strokeBelow) const
{
    const cv::Rect outer =
        PixelRect(boxMm.adjusted(-kAroundToMm, -kAroundToMm, kAroundToMm, kAroundToMm), kStraightPixelsPerMm);
    const cv::Rect inner =
        PixelRect(boxMm.adjusted(-kAroundFromMm, -kAroundFromMm, kAroundFromMm, kAroundFromMm), kStraightPixelsPerMm);
    const double outerShare = ShareAtOrBelow(overPaper_, outer, strokeBelow);
    const double innerShare = ShareAtOrBelow(overPaper_, inner, strokeBelow);
    const double band = static_cast<double>(outer.area() - inner.area());
    return band > 0.0 ? std::max(0.0, outerShare * outer.area() - innerShare * inner.area()) / band : 0.0;
}

cv::Mat StraightPage::Region(const QRectF& areaMm, double pixelsPerMm) const
{
    const cv::Rect rect = PixelRect(areaMm, kStraightPixelsPerMm) & cv::Rect(0, 0, overPaper_.cols, overPaper_.rows);
    if (rect.area() == 0)
        return {};
    cv::Mat region;
    const double factor = pixelsPerMm / kStraightPixelsPerMm;
    cv::resize(overPaper_(rect), region, cv::Size(), factor, factor, factor < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
    cv::Mat white;
    cv::compare(region, kWhiteFrom, white, cv::CMP_GE);
    region.setTo(255, white);
    return region;
}

cv::Mat StraightPage::PaperRelative(const QRectF& areaMm) const
{
    const cv::Rect rect = PixelRect(areaMm, kStraightPixelsPerMm) & cv::Rect(0, 0, overPaper_.cols, overPaper_.rows);
    if (rect.area() == 0)
        return {};
    return overPaper_(rect).clone();
}

} // namespace boegen::reading
