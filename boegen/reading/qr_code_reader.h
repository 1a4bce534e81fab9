#pragma once
// Reads the QR code of a sheet where the page's geometry expects it.

#include <QPointF>
#include <QRectF>
#include <QString>

#include <opencv2/core.hpp>

#include <array>
#include <optional>

namespace boegen::reading {

struct QrCodeRead {
    QString text;
    // The symbol's corners (without quiet zone) on the page, as mmToImage
    // maps them: its own top left, top right, bottom right, bottom left.
    std::array<QPointF, 4> cornersMm;
};

// The code is searched this far around its area unless asked otherwise.
inline constexpr double kQrSearchMarginMm = 3.0;

// The QR code inside area (millimetres on the page), with mmToImage
// mapping page millimetres to pixels of grey; nothing when no QR code can
// be read there.
std::optional<QrCodeRead> ReadQrCode(const cv::Mat& grey, const cv::Matx33d& mmToImage, const QRectF& area,
                                     double marginMm = kQrSearchMarginMm);

// A QR code anywhere on grey (any turn), for a page too few of whose
// corner marks are left to say where its code is: the text and the
// symbol's corners in pixels of grey, in its own order as in QrCodeRead.
struct QrCodeFound {
    QString text;
    std::array<QPointF, 4> corners;
};
std::optional<QrCodeFound> FindQrCode(const cv::Mat& grey);

// The symbol's corners (as in QrCodeRead) where the sheet prints the code
// of this text within area (which holds the quiet zone).
std::array<QPointF, 4> PrintedQrCorners(const QString& text, const QRectF& area);

// How dark an area of the page is on average (0 white … 1 black): the QR
// code's corner is tried first when telling upright from upside down.
double InkShare(const cv::Mat& grey, const cv::Matx33d& mmToImage, const QRectF& area);

} // namespace boegen::reading
