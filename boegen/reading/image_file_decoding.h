#pragma once
// Decodes PNG and JPEG scans with their own libraries, at no more than
// kMaxReadPixels and with bounded memory: PNG row by row (any depth, also
// 16 bits a channel) averaged down while it is read, JPEG scaled by
// libjpeg-turbo while it is decoded. Their warnings never reach the
// terminal; a file that ends early is refused as incomplete, not as damaged.

#include "page_refusal.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace boegen::reading {

enum class ImageCodec { Png, Jpeg, Other };

// The codec by the file's first bytes.
ImageCodec CodecOf(const QByteArray& start);

// The size a PNG or JPEG declares in its header, and its decoding's memory
// (bytes) at the size it is read; nullopt when the header cannot be read.
struct DeclaredImage {
    QSize size;
    qint64 decodingBytes = 0;
};
std::optional<DeclaredImage> DeclaredImageOf(const QString& path, ImageCodec codec);

// Grey (Format_Grayscale8) or colour (Format_RGB32) at no more than
// kMaxReadPixels; null with the refusal otherwise.
QImage DecodePng(const QString& path, Refusal& refusal);
QImage DecodeJpegFile(const QString& path, Refusal& refusal);
// A JPEG held in memory, scaled by 1/8 to 8/8 to the smallest size that
// keeps at least minSize (without one: the largest within kMaxReadPixels),
// grey when asked or when it is grey. exifOrientation applies the orientation a phone writes.
QImage DecodeJpeg(const QByteArray& data, const QSize& minSize, bool grey, bool exifOrientation, Refusal& refusal);

// What libjpeg keeps beside the output while it decodes a JPEG (its
// first bytes suffice): every coefficient of a progressive one, 2 bytes a
// sample whatever the scaling; 0 for a baseline JPEG, decoded row by row.
qint64 JpegWorkingBytes(const QByteArray& start);

// Reasons shared by the decoders.
Refusal DamagedImage();
Refusal IncompleteImage();

} // namespace boegen::reading
