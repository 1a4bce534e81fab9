#pragma once
// The text in each page's QR code: which format, test, copy and page.
//   BOGEN1;<test id: 16 hex digits>;<copy, 1…500>;<page, 1…>
// e.g. "BOGEN1;3f9a2c71d4e8b605;12;2". Copy and page count from 1.

#include <QString>

#include <optional>

namespace boegen::model {

inline constexpr char kQrFormat[] = "BOGEN1";

struct QrPayload {
    QString testId;
    int copy = 1;
    int page = 1;

    bool operator==(const QrPayload&) const = default;
};

QString QrPayloadText(const QrPayload& payload);
// Nothing for a text that is not exactly of this form (other format, bad
// id, numbers out of range, extra fields, surrounding blanks).
std::optional<QrPayload> ParseQrPayload(const QString& text);

} // namespace boegen::model
