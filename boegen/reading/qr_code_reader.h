#pragma once
// Reads the QR code of a sheet where the page's geometry expects it.

#include <QPointF>
#include <QRectF>
#include <QString>

#include <opencv2/core.hpp>

#include <optional>

namespace boegen::reading {

struct QrCodeRead {
    QString text;
    QPointF centreMm; // where the code's centre lies on the page, as mmToImage maps it
};

// The QR code inside area (millimetres on the page), with mmToImage
// mapping page millimetres to pixels of grey; nothing when no QR code can
// be read there.
std::optional<QrCodeRead> ReadQrCode(const cv::Mat& grey, const cv::Matx33d& mmToImage, const QRectF& area);

// How dark an area of the page is on average (0 white … 1 black): the QR
// code's corner is tried first when telling upright from upside down.
double InkShare(const cv::Mat& grey, const cv::Matx33d& mmToImage, const QRectF& area);

} // namespace boegen::reading
