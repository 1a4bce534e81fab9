#include "grey_image.h"

#include <QBuffer>

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace boegen::reading {

namespace {

// The darkest channel of each pixel, row by row: no full-size copy of the
// colour page besides the grey one.
cv::Mat DarkestChannel(const QImage& image)
{
    // Decoded files and rendered PDF pages come as QRgb pixels or as packed
    // RGB; anything else is made QRgb first.
    const QImage::Format format = image.format();
    const bool packed = format == QImage::Format_RGB888;
    const bool qrgb = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
    const QImage source = packed || qrgb ? image : image.convertToFormat(QImage::Format_RGB32);
    cv::Mat darkest(source.height(), source.width(), CV_8UC1);
    for (int y = 0; y < source.height(); ++y) {
        uchar* out = darkest.ptr<uchar>(y);
        if (packed) {
            const uchar* in = source.constScanLine(y);
            for (int x = 0; x < source.width(); ++x, in += 3)
                out[x] = std::min({in[0], in[1], in[2]});
        } else {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < source.width(); ++x)
                out[x] = static_cast<uchar>(std::min({qRed(in[x]), qGreen(in[x]), qBlue(in[x])}));
        }
    }
    return darkest;
}

} // namespace

cv::Mat GreyMat(const QImage& image)
{
    // A coloured pen is dark in at least one channel.
    if (!image.isNull() && !image.isGrayscale())
        return DarkestChannel(image);
    const QImage grey =
        image.format() == QImage::Format_Grayscale8 ? image : image.convertToFormat(QImage::Format_Grayscale8);
    const cv::Mat view(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()),
                       static_cast<size_t>(grey.bytesPerLine()));
    return view.clone();
}

QImage ReducedGrey(const QImage& image, const QSize& size)
{
    const cv::Mat grey = GreyMat(image);
    if (grey.cols == size.width() && grey.rows == size.height())
        return QImage(grey.data, grey.cols, grey.rows, static_cast<qsizetype>(grey.step), QImage::Format_Grayscale8)
            .copy();
    QImage reduced(size, QImage::Format_Grayscale8);
    cv::Mat view(reduced.height(), reduced.width(), CV_8UC1, reduced.bits(),
                 static_cast<size_t>(reduced.bytesPerLine()));
    cv::resize(grey, view, view.size(), 0, 0, cv::INTER_AREA);
    return reduced;
}

QByteArray GreyPng(const cv::Mat& grey)
{
    const QImage view(grey.data, grey.cols, grey.rows, static_cast<qsizetype>(grey.step), QImage::Format_Grayscale8);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    view.save(&buffer, "PNG");
    return bytes;
}

} // namespace boegen::reading
