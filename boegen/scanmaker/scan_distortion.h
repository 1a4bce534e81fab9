#pragma once
// What a copier or a phone does to a page: turned, scaled, seen at an
// angle, blurred, noisy, grey around it, JPEG-compressed.

#include <QImage>

#include <array>
#include <random>

namespace boegen::scanmaker {

struct Distortion {
    double rotationDegrees = 0.0; // clockwise
    bool upsideDown = false;
    double scale = 1.0;       // of the page on the scan
    double perspective = 0.0; // share of the width by which the top edge shrinks (photo from an angle)
    double blurMm = 0.0;      // Gaussian sigma of the optics, in millimetres on the page
    double noise = 0.0;       // standard deviation of grey noise, in grey levels
    int background = 255;     // grey around the page
    int paper = 255;          // grey of the paper
    double shading = 0.0;     // uneven light: the darkest corner loses this share of brightness
    int jpegQuality = 0;      // 1…100: passed once through JPEG; 0: not
    double marginMm = 5.0;    // background around the page's bounding box
    bool colour = false;      // an RGB scan (coloured pens keep their colour); else grey
    // Page corners, 0 top left to 3 bottom left clockwise, or -1 for none:
    int foldedCorner = -1; // folded over (a dog-ear): its mark hidden under the paper's back
    int cutCorner = -1;    // cut off by the photo's frame: the mark lost in the background
    // For each edge of the scan (top, right, bottom, left): the page's corner
    // mark (0 top left … 3 bottom left) it cuts through the middle of, as a
    // scanner's edge cuts a page lying turned on it; -1: the margin stays.
    std::array<int, 4> edgeThroughMark = {-1, -1, -1, -1};
};

// A copier's usual faults: turned up to maxDegrees, scaled ±3 %, slightly
// blurred and noisy, grey background; upside down when asked.
Distortion ScannerDistortion(std::mt19937& random, double maxDegrees = 10.0, bool upsideDown = false);
// A phone photo of a sheet lying flat on a table, from above at a moderate
// angle: perspective, uneven light, a darker table, JPEG.
Distortion PhoneDistortion(std::mt19937& random);

// The page (rendered at some dpi) as a scan at the same resolution: grey,
// or RGB when the distortion asks for colour.
QImage DistortPage(const QImage& page, const Distortion& distortion, std::mt19937& random);

} // namespace boegen::scanmaker
