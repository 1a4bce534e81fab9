#pragma once
// Why a scanned page or a whole scan file is not read: a kind for the code
// and the tests, beside the German reason the teacher reads.

#include <QString>

namespace boegen::reading {

enum class RefusalKind {
    None, // read
    // The page as the reader sees it.
    Blank,         // hardly any ink
    NoCornerMarks, // not even three corner marks
    QrUnreadable,  // the marks were found, the QR code cannot be read
    Misplaced,     // QR code or printed boxes not where the marks put them
    ForeignCode,   // a QR code, but not of a sheet of this program
    OtherTest,     // a sheet of another test
    OtherVersion,  // a sheet of this test printed before its layout changed
    CopyNotInTest, // a copy number the test does not have
    // A master's page without a group of the test: never read by another group's key.
    GroupNotInTest,
    PageNotInTest, // a page number the sheets do not have
    // The page's image before it is read.
    TooLarge,      // beyond what a scanned page can be (pixels, millimetres, an image's declared size)
    TooSmall,      // too few pixels for a sheet
    NotPageShaped, // a strip, not a page
    TooComplex,    // drawn with more work than any scan needs
    Damaged,       // cannot be decoded or drawn
    Incomplete,    // the file ends before the image does
    OutOfMemory,   // the memory did not suffice
    // The whole scan file.
    FileMissing,     // no such file (also a link to nothing)
    FileUnreachable, // a folder, a link loop, a name that is not valid text, no permission
    NotAScan,        // neither a PDF nor a readable image
    PasswordLocked,  // a PDF with a password
    NoPages,         // a PDF without pages
    // The test file.
    NotStored,     // read, but the test file refused it
    PrintedSheets, // a page of the sheets' own PDF: drawn, not scanned, no box marked
    ResultsPdf,    // the report or a pupil's PDF: sheets redrawn by the grading, never scans
    // The reading.
    Cancelled, // stopped while the page was being read
};

// A short German name of the kind for a summary ("leer", "QR-Code nicht
// lesbar"); empty for None.
QString RefusalKindName(RefusalKind kind);

// A refusal: its kind and the German reason that names what is wrong.
struct Refusal {
    RefusalKind kind = RefusalKind::None;
    QString reason;

    explicit operator bool() const { return kind != RefusalKind::None; }
};

} // namespace boegen::reading
