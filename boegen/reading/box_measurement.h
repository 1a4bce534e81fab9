#pragma once
// The scanned page straightened to millimetres, and what the inside of a
// box shows, measured against the page's own paper and ink.

#include <QRectF>

#include <opencv2/core.hpp>

namespace boegen::reading {

// Resolution of the straightened page: a pen stroke of 0.3 mm still spans
// about two pixels, and a page takes a few milliseconds to straighten.
inline constexpr double kStraightPixelsPerMm = 6.0;

// Darkness of a pixel: 0 at the paper's level, 1 at the printed ink's.
// "Dark" is at least half way, "faint" at least a fifth of the way.
inline constexpr double kDarkLevel = 0.5;
inline constexpr double kFaintLevel = 0.2;

struct BoxMeasurement {
    double darkShare = 0.0;   // share of dark pixels inside the box
    double faintShare = 0.0;  // share of at least faint pixels (includes the dark ones)
    double solidShare = 0.0;  // share covered by dark areas wider than a pen stroke
    double rowCover = 0.0;    // share of the inside's rows that hold dark pixels
    double columnCover = 0.0; // … and of its columns
    double spread = 0.0;      // narrow over wide extent of the dark pixels: 0 a line, 1 round
};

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
    // A part of the page, grey, at about the given resolution.
    cv::Mat Region(const QRectF& areaMm, double pixelsPerMm) const;

    void SetInkLevelFromMarks(const QRectF* marksMm, int count);

private:
    double PaperAt(const QPointF& pointMm) const;

    cv::Mat image_;
    cv::Mat paper_; // paper grey at one pixel per millimetre
    double inkLevel_ = 0.1;
};

} // namespace boegen::reading
