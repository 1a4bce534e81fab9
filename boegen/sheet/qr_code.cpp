#include "qr_code.h"

#include <QPainter>
#include <QPainterPath>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>

namespace boegen::sheet {

namespace {

// zxing-cpp takes 0…8 for the four levels L, M, Q, H.
constexpr int kEccLevelQ = 6;

} // namespace

QrCode::QrCode(const QString& text)
{
    // Size 0 and no margin: one matrix cell per module; the quiet zone is ours.
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                        .setEccLevel(kEccLevelQ)
                                        .setMargin(0)
                                        .encode(text.toStdString(), 0, 0);
    size_ = matrix.width();
    dark_.resize(static_cast<std::size_t>(size_ * size_));
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x)
            dark_[static_cast<std::size_t>(y * size_ + x)] = matrix.get(x, y);
}

void QrCode::Paint(QPainter& painter, const QRectF& rect, int quietModules) const
{
    const double side = std::min(rect.width(), rect.height());
    const double module = side / (size_ + 2 * quietModules);
    const QPointF origin = rect.center() - QPointF(size_ * module / 2.0, size_ * module / 2.0);
    // One path of horizontal runs: no hairline seams between neighbouring
    // modules when antialiased, and a small PDF.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int y = 0; y < size_; ++y) {
        int x = 0;
        while (x < size_) {
            if (!Dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < size_ && Dark(x, y))
                ++x;
            path.addRect(origin.x() + start * module, origin.y() + y * module, (x - start) * module, module);
        }
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(path);
    painter.restore();
}

} // namespace boegen::sheet
