#pragma once
// A QR code as dark and light modules, drawn as vector rectangles so that
// it stays sharp in a PDF and on paper.

#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace boegen::sheet {

class QrCode {
public:
    // Error correction level Q: a quarter of the code may be smudged.
    explicit QrCode(const QString& text);

    int Size() const { return size_; } // modules per side, without quiet zone
    bool Dark(int x, int y) const { return dark_[static_cast<std::size_t>(y * size_ + x)]; }

    // Fills rect (a square that includes the quiet zone) with the code,
    // centred, quietModules of white on every side.
    void Paint(QPainter& painter, const QRectF& rect, int quietModules) const;

private:
    int size_ = 0;
    std::vector<bool> dark_;
};

} // namespace boegen::sheet
