#include "qr_code_reader.h"

// text() as UTF-8, the coming default of zxing-cpp.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <opencv2/imgproc.hpp>

namespace boegen::reading {

namespace {

// Straightened to this resolution a module of the printed code has several
// pixels, whatever the scan's resolution and angle.
constexpr double kQrPixelsPerMm = 8.0;
constexpr double kMarginMm = 3.0;

std::optional<QString> Decode(const cv::Mat& image)
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::ImageView view(image.data, image.cols, image.rows, ZXing::ImageFormat::Lum,
                                static_cast<int>(image.step));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    return QString::fromStdString(result.text());
}

} // namespace

std::optional<QString> ReadQrCode(const cv::Mat& grey, const cv::Matx33d& mmToImage, const QRectF& area)
{
    const QRectF region = area.adjusted(-kMarginMm, -kMarginMm, kMarginMm, kMarginMm);
    // Output pixel (u, v) shows page point region.topLeft + (u, v) / resolution.
    const cv::Matx33d outputToMm(1.0 / kQrPixelsPerMm, 0.0, region.left(), 0.0, 1.0 / kQrPixelsPerMm,
                                 region.top(), 0.0, 0.0, 1.0);
    const cv::Size size(static_cast<int>(region.width() * kQrPixelsPerMm),
                        static_cast<int>(region.height() * kQrPixelsPerMm));
    cv::Mat straight;
    cv::warpPerspective(grey, straight, cv::Mat(mmToImage * outputToMm), size,
                        cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar(255));
    if (std::optional<QString> text = Decode(straight))
        return text;
    // A soft scan reads better sharpened by a clean threshold.
    cv::Mat binary;
    cv::threshold(straight, binary, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    return Decode(binary);
}

} // namespace boegen::reading
