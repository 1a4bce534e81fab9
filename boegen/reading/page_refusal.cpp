/*
 * Gives each refusal kind its short German label through one switch, without any state.
 */
#include "page_refusal.h"

namespace boegen::reading {

// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// kind is added without a label.
QString RefusalKindName(RefusalKind kind)
{
    switch (kind) {
    case RefusalKind::None:
        return {};
    case RefusalKind::Blank:
        return QStringLiteral("leer");
    case RefusalKind::NoCornerMarks:
        return QStringLiteral("Eckmarken nicht gefunden");
    case RefusalKind::QrUnreadable:
        return QStringLiteral("QR-Code nicht lesbar");
    case RefusalKind::Misplaced:
        // Also the label when the QR code, not a box, is out of place: the locator uses this kind
        // for that too. The refusal's reason tells the cases apart.
        return QStringLiteral("Kästchen nicht am Platz");
    case RefusalKind::ForeignCode:
        return QStringLiteral("fremder QR-Code");
    case RefusalKind::OtherTest:
        // This kind and the three after it come from the locator's KindOf, once the code has been
        // parsed. PageNotInTest is checked after them: page 5 on sheets of four pages, for
        // example.
        return QStringLiteral("anderer Test");
    case RefusalKind::OtherVersion:
        return QStringLiteral("andere Fassung des Tests");
    case RefusalKind::CopyNotInTest:
        return QStringLiteral("Bogen nicht im Test");
    case RefusalKind::GroupNotInTest:
        return QStringLiteral("Gruppe nicht im Test");
    case RefusalKind::PageNotInTest:
        return QStringLiteral("Seite nicht im Test");
    case RefusalKind::TooLarge:
        // TooLarge and TooSmall are used for images counted in pixels and for PDF pages measured
        // in millimetres, so the labels name no unit.
        return QStringLiteral("zu groß");
    case RefusalKind::TooSmall:
        return QStringLiteral("zu klein");
    case RefusalKind::NotPageShaped:
        return QStringLiteral("keine Seitenform");
    case RefusalKind::TooComplex:
        return QStringLiteral("zu aufwendig gezeichnet");
    case RefusalKind::Damaged:
        return QStringLiteral("beschädigt");
    case RefusalKind::Incomplete:
        return QStringLiteral("unvollständig");
    case RefusalKind::OutOfMemory:
        return QStringLiteral("Speicher reicht nicht");
    case RefusalKind::FileMissing:
        return QStringLiteral("Datei fehlt");
    case RefusalKind::FileUnreachable:
        return QStringLiteral("Datei nicht erreichbar");
    case RefusalKind::NotAScan:
        return QStringLiteral("kein PDF und kein Bild");
    case RefusalKind::PasswordLocked:
        return QStringLiteral("mit Kennwort geschützt");
    case RefusalKind::NoPages:
        return QStringLiteral("ohne Seiten");
    case RefusalKind::NotStored:
        return QStringLiteral("nicht gespeichert");
    case RefusalKind::PrintedSheets:
        return QStringLiteral("gedruckte Bögen, keine Scans");
    case RefusalKind::ResultsPdf:
        return QStringLiteral("Auswertungen, keine Scans");
    case RefusalKind::Cancelled:
        return QStringLiteral("abgebrochen");
    }
    // Reached only by a value outside the enumeration, which gets an empty name just as None does.
    return {};
}

} // namespace boegen::reading
