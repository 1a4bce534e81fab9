#include "straight_page.h"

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

StraightPage::StraightPage(const cv::Mat& grey, const cv::Matx33d& mmToImage)
{
    const double k = kStraightPixelsPerMm;
    const cv::Matx33d straightToMm(1.0 / k, 0.0, 0.0, 0.0, 1.0 / k, 0.0, 0.0, 0.0, 1.0);
    const cv::Size size(static_cast<int>(sheet::kPageWidthMm * k), static_cast<int>(sheet::kPageHeightMm * k));
    cv::warpPerspective(grey, image_, cv::Mat(mmToImage * straightToMm), size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);

    // The paper's grey, free of print and marks: the brightest level around
    // each millimetre, smoothed. Shadows of a photo are followed this way.
    cv::Mat coarse;
    cv::resize(image_, coarse, cv::Size(static_cast<int>(sheet::kPageWidthMm), static_cast<int>(sheet::kPageHeightMm)),
               0, 0, cv::INTER_AREA);
    cv::dilate(coarse, coarse, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(9, 9)));
    cv::blur(coarse, paper_, cv::Size(9, 9));
}

void StraightPage::SetInkLevelFromMarks(const QRectF* marksMm, int count)
{
    std::vector<double> levels;
    for (int i = 0; i < count; ++i) {
        const QRectF& mark = marksMm[i];
        const QRectF inner =
            mark.adjusted(mark.width() * 0.25, mark.height() * 0.25, -mark.width() * 0.25, -mark.height() * 0.25);
        const cv::Rect rect = PixelRect(inner, kStraightPixelsPerMm) & cv::Rect(0, 0, image_.cols, image_.rows);
        if (rect.area() == 0)
            continue;
        const double paper = std::max(1.0, PaperAt(mark.center()));
        levels.push_back(cv::mean(image_(rect))[0] / paper);
    }
    if (levels.empty())
        return;
    std::sort(levels.begin(), levels.end());
    // Never closer to the paper than 0.6: a washed-out scan still has its
    // dark marks measured against a real contrast.
    inkLevel_ = std::min(0.6, levels[levels.size() / 2]);
}

double StraightPage::PaperAt(const QPointF& pointMm) const
{
    const int x = std::clamp(static_cast<int>(pointMm.x()), 0, paper_.cols - 1);
    const int y = std::clamp(static_cast<int>(pointMm.y()), 0, paper_.rows - 1);
    return paper_.at<uchar>(y, x);
}

BoxMeasurement StraightPage::Measure(const QRectF& boxMm, double borderMm) const
{
    BoxMeasurement measurement;
    const double inset = borderMm + kInsideMarginMm;
    const QRectF inside = boxMm.adjusted(inset, inset, -inset, -inset);
    const cv::Rect rect = PixelRect(inside, kStraightPixelsPerMm) & cv::Rect(0, 0, image_.cols, image_.rows);
    if (rect.width < 3 || rect.height < 3)
        return measurement;
    const cv::Mat patch = image_(rect);
    const double paper = std::max(1.0, PaperAt(boxMm.center()));
    const double range = paper * (1.0 - inkLevel_);
    const InkLevels levels{paper - kDarkLevel * range, paper - kFaintLevel * range, paper - kStrokeLevel * range};

    measurement.aroundShare = InkAround(boxMm, levels.stroke);
    const QRectF withinBorder = boxMm.adjusted(borderMm, borderMm, -borderMm, -borderMm);
    const cv::Rect spotsRect =
        PixelRect(withinBorder, kStraightPixelsPerMm) & cv::Rect(0, 0, image_.cols, image_.rows);
    cv::Mat darkWithinBorder;
    cv::compare(image_(spotsRect), levels.dark, darkWithinBorder, cv::CMP_LE);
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
    const double outerShare = ShareAtOrBelow(image_, outer, strokeBelow);
    const double innerShare = ShareAtOrBelow(image_, inner, strokeBelow);
    const double band = static_cast<double>(outer.area() - inner.area());
    return band > 0.0 ? std::max(0.0, outerShare * outer.area() - innerShare * inner.area()) / band : 0.0;
}

cv::Mat StraightPage::Region(const QRectF& areaMm, double pixelsPerMm) const
{
    return OverPaper(areaMm, pixelsPerMm, kWhiteFrom);
}

cv::Mat StraightPage::PaperRelative(const QRectF& areaMm) const
{
    return OverPaper(areaMm, kStraightPixelsPerMm, 256);
}

cv::Mat StraightPage::OverPaper(const QRectF& areaMm, double pixelsPerMm, int whiteFrom) const
{
    const cv::Rect rect = PixelRect(areaMm, kStraightPixelsPerMm) & cv::Rect(0, 0, image_.cols, image_.rows);
    if (rect.area() == 0)
        return {};
    cv::Mat region;
    const double factor = pixelsPerMm / kStraightPixelsPerMm;
    cv::resize(image_(rect), region, cv::Size(), factor, factor, factor < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
    // The paper map covers the region at one pixel per millimetre.
    const cv::Rect paperRect = PixelRect(areaMm, 1.0) & cv::Rect(0, 0, paper_.cols, paper_.rows);
    if (paperRect.area() == 0)
        return region;
    cv::Mat paper;
    cv::resize(paper_(paperRect), paper, region.size(), 0, 0, cv::INTER_LINEAR);
    for (int y = 0; y < region.rows; ++y) {
        uchar* row = region.ptr<uchar>(y);
        const uchar* paperRow = paper.ptr<uchar>(y);
        for (int x = 0; x < region.cols; ++x) {
            const int white = std::min(255, row[x] * 255 / std::max(1, static_cast<int>(paperRow[x])));
            row[x] = static_cast<uchar>(white >= whiteFrom ? 255 : white);
        }
    }
    return region;
}

} // namespace boegen::reading
