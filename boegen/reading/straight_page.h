#pragma once
// The scanned page straightened to millimetres, with its paper's grey
// followed over the page, and its ink measured against the paper's own
// colour where it lies (a highlighter stripe is paper of another colour);
// measures boxes on it.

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
    // mmToImage maps page millimetres to pixels of grey; colour, when not
    // empty, holds the same scan's colour pixels (three or four channels,
    // the fourth left aside).
    StraightPage(const cv::Mat& grey, const cv::Mat& colour, const cv::Matx33d& mmToImage);

    // The straightened page at kStraightPixelsPerMm, as grey as the scan.
    const cv::Mat& Image() const { return image_; }
    // Relative ink level (ink grey over paper grey) of the corner marks.
    double InkLevel() const { return inkLevel_; }

    // The inside of a box (its printed border, a pen stroke wide, left out).
    BoxMeasurement Measure(const QRectF& boxMm, double borderMm) const;
    // A part of the page, grey, at about the given resolution, the paper
    // made white: shading is gone and the image packs small.
    cv::Mat Region(const QRectF& areaMm, double pixelsPerMm) const;
    // A part of the page at kStraightPixelsPerMm, its ink over the local
    // paper (255 is paper), light grey kept as it is: for measuring.
    cv::Mat PaperRelative(const QRectF& areaMm) const;

    void SetInkLevelFromMarks(const QRectF* marksMm, int count);

private:
    double InkAround(const QRectF& boxMm, double strokeBelow) const;

    cv::Mat image_;
    cv::Mat overPaper_; // the ink over the local paper at kStraightPixelsPerMm: 255 paper, 0 black
    double inkLevel_ = 0.1;
};

} // namespace boegen::reading
