#pragma once
// The fingerprint of a test's sheet layout: everything that decides where a
// box is printed (questions, options and answer mode, of each question when
// they differ, digits of the student number grid, and the version of the
// program's sheet layout). Printed in every QR code, so that a scan of
// another version of the test is refused instead of being read at the wrong
// places, and a master's page is read by the layout it was printed with.
// A shuffled test's fingerprint also names its shuffle (mode, groups, seed).

#include "exam_definition.h"
#include "qr_payload.h"
#include "sheet_layout.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace boegen::model {

inline constexpr int kFingerprintLength = 8; // lower-case hex digits

QString LayoutFingerprint(const ExamDefinition& definition, SheetLayout layout);
// Every fingerprint sheets of this definition printed now carry (numbered
// copies and masters).
QStringList PrintedFingerprints(const ExamDefinition& definition);

// The layout a page of this definition was printed with, as its QR code
// says: the fingerprint of a master's page tells the master's layouts apart;
// a page without one (the first format) is taken as printed before. Nothing
// when the fingerprint fits no layout of the definition.
std::optional<SheetLayout> LayoutOfPage(const QrPayload& payload, const ExamDefinition& definition);

// Whether the two definitions put their boxes at the same places (in every
// layout) and print their shuffled versions alike.
bool SameLayout(const ExamDefinition& a, const ExamDefinition& b);

// Why a page with this QR code cannot be read as a page of this test: the
// kind, and a German reason (empty for None). A page of the first format
// carries no fingerprint; it is taken as it is.
// GroupNotInTest: a master's page without a group of the test (or with one
// when the test has none).
enum class ForeignPage { None, OtherTest, OtherVersion, CopyNotInTest, GroupNotInTest };
ForeignPage ForeignPageKind(const QrPayload& payload, const ExamDefinition& definition);
QString ForeignPageReason(const QrPayload& payload, const ExamDefinition& definition);

} // namespace boegen::model
