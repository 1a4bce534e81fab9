#pragma once
// The fingerprint of a test's sheet layout: everything that decides where a
// box is printed (questions, options, answer mode, digits of the student
// number grid, and the version of the program's sheet layout). Printed in
// every QR code, so that a scan of another version of the test is refused
// instead of being read at the wrong places.

#include "exam_definition.h"
#include "qr_payload.h"

#include <QString>

namespace boegen::model {

// Raised whenever the program draws its sheets differently.
inline constexpr int kSheetLayoutVersion = 1;
inline constexpr int kFingerprintLength = 8; // lower-case hex digits

QString LayoutFingerprint(const ExamDefinition& definition);

// Whether the two definitions put their boxes at the same places.
bool SameLayout(const ExamDefinition& a, const ExamDefinition& b);

// German reason why a page with this QR code cannot be read as a page of
// this test (another test, another version of its layout, a copy number
// beyond the copies), or empty. A page of the first format carries no
// fingerprint; it is taken as it is.
QString ForeignPageReason(const QrPayload& payload, const ExamDefinition& definition);

} // namespace boegen::model
