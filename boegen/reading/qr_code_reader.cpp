#include "qr_code_reader.h"

// text() as UTF-8, the coming default of zxing-cpp.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include "sheet/qr_code.h"
#include "sheet/sheet_measures.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace boegen::reading {

namespace {

// Straightened to this resolution a module of the printed code has several
// pixels, whatever the scan's resolution and angle.
constexpr double kQrPixelsPerMm = 8.0;

struct DecodedCode {
    QString text;
    std::array<QPointF, 4> corners; // in image pixels
};

std::optional<DecodedCode> Decode(const cv::Mat& image, bool hard)
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(hard);
    hints.setTryRotate(hard);
    const ZXing::ImageView view(image.data, image.cols, image.rows, ZXing::ImageFormat::Lum,
                                static_cast<int>(image.step));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    DecodedCode code{QString::fromStdString(result.text()), {}};
    const ZXing::Position& position = result.position();
    for (std::size_t i = 0; i < code.corners.size(); ++i)
        code.corners[i] = QPointF(position[static_cast<int>(i)].x, position[static_cast<int>(i)].y);
    return code;
}

} // namespace

std::optional<QrCodeFound> FindQrCode(const cv::Mat& grey)
{
    // A code's module (about 0.9 mm) keeps several pixels at this size of
    // a scanned page, and the search stays within a fraction of a second.
    constexpr double kSearchLongSide = 2400.0;
    const double factor = std::min(1.0, kSearchLongSide / std::max(grey.cols, grey.rows));
    cv::Mat search = grey;
    if (factor < 1.0)
        cv::resize(grey, search, cv::Size(), factor, factor, cv::INTER_AREA);
    std::optional<DecodedCode> found = Decode(search, true);
    if (!found)
        return std::nullopt;
    QrCodeFound code{found->text, {}};
    for (std::size_t i = 0; i < code.corners.size(); ++i)
        code.corners[i] = (found->corners[i] + QPointF(0.5, 0.5)) / factor - QPointF(0.5, 0.5);
    return code;
}

double InkShare(const cv::Mat& grey, const cv::Matx33d& mmToImage, const QRectF& area)
{
    constexpr double kCoarsePixelsPerMm = 2.0;
    const cv::Matx33d outputToMm(1.0 / kCoarsePixelsPerMm, 0.0, area.left(), 0.0, 1.0 / kCoarsePixelsPerMm, area.top(),
                                 0.0, 0.0, 1.0);
    const cv::Size size(std::max(1, static_cast<int>(area.width() * kCoarsePixelsPerMm)),
                        std::max(1, static_cast<int>(area.height() * kCoarsePixelsPerMm)));
    cv::Mat coarse;
    cv::warpPerspective(grey, coarse, cv::Mat(mmToImage * outputToMm), size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_CONSTANT, cv::Scalar(255));
    return 1.0 - cv::mean(coarse)[0] / 255.0;
}

std::array<QPointF, 4> PrintedQrCorners(const QString& text, const QRectF& area)
{
    // As the sheet paints it: the symbol centred, its quiet zone around it.
    const int modules = sheet::QrCode(text).Size();
    const double side =
        std::min(area.width(), area.height()) * modules / (modules + 2 * sheet::measures::kQrQuietModules);
    const QPointF centre = area.center();
    const double half = side / 2.0;
    return {centre + QPointF(-half, -half), centre + QPointF(half, -half), centre + QPointF(half, half),
            centre + QPointF(-half, half)};
}

std::optional<QrCodeRead> ReadQrCode(const cv::Mat& grey, const cv::Matx33d& mmToImage, const QRectF& area,
                                     double marginMm)
{
    const QRectF region = area.adjusted(-marginMm, -marginMm, marginMm, marginMm);
    // Output pixel (u, v) shows page point region.topLeft + (u, v) / resolution.
    const cv::Matx33d outputToMm(1.0 / kQrPixelsPerMm, 0.0, region.left(), 0.0, 1.0 / kQrPixelsPerMm, region.top(), 0.0,
                                 0.0, 1.0);
    const cv::Size size(static_cast<int>(region.width() * kQrPixelsPerMm),
                        static_cast<int>(region.height() * kQrPixelsPerMm));
    cv::Mat straight;
    cv::warpPerspective(grey, straight, cv::Mat(mmToImage * outputToMm), size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_CONSTANT, cv::Scalar(255));
    // Straightened, the code stands upright: the quick search mostly
    // suffices; a worn code gets the thorough one, then a clean threshold.
    std::optional<DecodedCode> found = Decode(straight, false);
    if (!found)
        found = Decode(straight, true);
    if (!found) {
        cv::Mat binary;
        cv::threshold(straight, binary, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
        found = Decode(binary, true);
    }
    if (!found)
        return std::nullopt;
    // Pixel centres lie half a pixel into each output pixel.
    QrCodeRead read{found->text, {}};
    for (std::size_t i = 0; i < read.cornersMm.size(); ++i)
        read.cornersMm[i] = region.topLeft() + (found->corners[i] + QPointF(0.5, 0.5)) / kQrPixelsPerMm;
    return read;
}

} // namespace boegen::reading
