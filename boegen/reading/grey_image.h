#pragma once
// Grey images between Qt (files, PNG) and OpenCV (measuring). Internal to
// the reader.

#include <QByteArray>
#include <QImage>

#include <opencv2/core.hpp>

namespace boegen::reading {

// A deep 8-bit grey copy of any image. A colour image gives each pixel its
// darkest channel: red, green, orange or violet ink is as dark as a
// ballpoint's against the white paper, where brightness alone pales it.
cv::Mat GreyMat(const QImage& image);
// A scan's pixels as the reader takes them: grey (as GreyMat) to find the
// page on, and for a colour scan its colour, to measure ink against the
// paper's own colour.
struct ScanPixels {
    cv::Mat grey;
    cv::Mat colour; // three or four channels (the fourth unused), sharing the image's pixels where it can; empty for a
                    // grey scan
};
// image must outlive the colour pixels.
ScanPixels PixelsOfScan(const QImage& image);
// An 8-bit grey copy of image at size, reduced by averaging (a 1-bit
// scan becomes grey, not thinned out).
// As GreyMat, but a grey image is only looked at, not copied: the result
// is valid while image lives and must not be written to.
cv::Mat GreyView(const QImage& image);
QImage ReducedGrey(const QImage& image, const QSize& size);
// A grey image as PNG bytes.
QByteArray GreyPng(const cv::Mat& grey);

} // namespace boegen::reading
