#pragma once
// The text in each page's QR code: which format, test, copy and page, and
// (since the second format) the fingerprint of the layout.
//   BOGEN2;<test id: 16 hex digits>;<copy 1…500, or V on a master>;<page 1…99>;<fingerprint: 8 hex digits>
// e.g. "BOGEN2;3f9a2c71d4e8b605;12;2;a07c93e1" on page 2 of copy 12 and
// "BOGEN2;3f9a2c71d4e8b605;V;1;a07c93e1" on page 1 of the master for the
// copier (Kopiervorlage), which every pupil gets a photocopy of.
// A sheet of a group (a test shuffled in groups A … D: the group's master,
// or a numbered copy of the group) carries the third format, with the group:
//   BOGEN3;<test id>;<copy or V>;<page>;<fingerprint>;<group A…D>
// e.g. "BOGEN3;3f9a2c71d4e8b605;V;1;5c0d2e17;B" on page 1 of group B's master.
// Sheets printed before carry the first format, still read:
//   BOGEN1;<test id>;<copy>;<page>

#include <QString>

#include <optional>

namespace boegen::model {

inline constexpr char kQrFormat[] = "BOGEN2";
inline constexpr char kFirstQrFormat[] = "BOGEN1";
inline constexpr char kGroupQrFormat[] = "BOGEN3";

struct QrPayload {
    QString testId;
    int copy = 1; // 0 on a master
    int page = 1;
    bool master = false;
    QString fingerprint; // empty on a sheet of the first format
    int group = 0;       // 1 = A … 4 = D on a sheet of a group (third format); 0 otherwise

    bool operator==(const QrPayload&) const = default;
};

// The first format when there is no fingerprint (a numbered copy only),
// the third with a group, else the second.
QString QrPayloadText(const QrPayload& payload);
// Nothing for a text that is not exactly of one of the forms (other format,
// bad id, numbers out of range, extra fields, surrounding blanks).
std::optional<QrPayload> ParseQrPayload(const QString& text);

} // namespace boegen::model
