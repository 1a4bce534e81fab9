#pragma once
// The scanned page straightened to millimetres, with its paper's grey
// followed over the page; measures boxes on it.

#include "box_measurement.h"

#include <QRectF>

#include <opencv2/core.hpp>

namespace boegen::reading {

// Resolution of the straightened page: a pen stroke of 0.3 mm still spans
// about two pixels, and a page takes a few milliseconds to straighten.
inline constexpr double kStraightPixelsPerMm = 6.0;

// The pixels of an area in mm at this resolution: at least one each way.
cv::Rect PixelRect(const QRectF& mm, double pixelsPerMm);

class StraightPage {
public:
    // mmToImage maps page millimetres to pixels of grey.
    StraightPage(const cv::Mat& grey, const cv::Matx33d& mmToImage);

    // The straightened page at kStraightPixelsPerMm.
    const cv::Mat& Image() const { return image_; }
    // Relative ink level (ink grey over paper grey) of the corner marks.
    double InkLevel() const { return inkLevel_; }

    // The inside of a box (its printed border, a pen stroke wide, left out).
    BoxMeasurement Measure(const QRectF& boxMm, double borderMm) const;
    // A part of the page, grey, at about the given resolution, the paper
    // made white: shading is gone and the image packs small.
    cv::Mat Region(const QRectF& areaMm, double pixelsPerMm) const;
    // A part of the page at kStraightPixelsPerMm, its grey over the
    // paper's (255 is paper), light grey kept as it is: for measuring.
    cv::Mat PaperRelative(const QRectF& areaMm) const;

    void SetInkLevelFromMarks(const QRectF* marksMm, int count);

private:
    double PaperAt(const QPointF& pointMm) const;
    double InkAround(const QRectF& boxMm, double strokeBelow) const;
    // The area at about pixelsPerMm, over the paper's grey; from whiteFrom
    // on white.
    cv::Mat OverPaper(const QRectF& areaMm, double pixelsPerMm, int whiteFrom) const;

    cv::Mat image_;
    cv::Mat paper_; // paper grey at one pixel per millimetre
    double inkLevel_ = 0.1;
};

} // namespace boegen::reading
