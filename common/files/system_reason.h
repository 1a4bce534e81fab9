#pragma once
// The system's reason for a failed file operation, in German whatever the
// locale: the C library and Qt give it in English on a system without a
// German locale (LANG=C, a fresh installation), and Qt translates only a
// few of them. By the error number, or from the text Qt or the C library
// gave (QFile::errorString()); a text of none of the known reasons is
// quoted as it came ("Das System meldet: …"). Each is a sentence.

#include <QString>
#include <QtGlobal>

#include <cerrno>

namespace common {

namespace system_reason_detail {

struct KnownReason {
    int error;
    const char* english; // the C library's text in the C locale
    const char* german;
};

inline constexpr KnownReason kKnownReasons[] = {
    {ENOENT, "No such file or directory", "Die Datei oder ihr Ordner ist nicht vorhanden."},
    {EACCES, "Permission denied", "Es fehlt die Berechtigung (Zugriff verweigert)."},
    {EPERM, "Operation not permitted", "Es fehlt die Berechtigung (Zugriff verweigert)."},
    {EROFS, "Read-only file system", "Der Datenträger ist schreibgeschützt."},
    {ENOSPC, "No space left on device", "Der Datenträger ist voll."},
    {EDQUOT, "Disk quota exceeded", "Der zugeteilte Speicherplatz ist erschöpft."},
    {EFBIG, "File too large", "Die Datei wird zu groß für den Datenträger oder die erlaubte Dateigröße."},
    {EIO, "Input/output error", "Lese- oder Schreibfehler des Datenträgers."},
    {EISDIR, "Is a directory", "Das ist ein Ordner, keine Datei."},
    {ENOTDIR, "Not a directory", "Ein Teil des Pfads ist kein Ordner."},
    {ENAMETOOLONG, "File name too long", "Der Dateiname ist zu lang."},
    {EMFILE, "Too many open files", "Es sind zu viele Dateien zugleich geöffnet."},
    {ENFILE, "Too many open files in system", "Es sind zu viele Dateien zugleich geöffnet."},
    {EBUSY, "Device or resource busy", "Die Datei oder der Datenträger ist gerade belegt."},
    {ETXTBSY, "Text file busy", "Die Datei ist gerade belegt."},
    {EAGAIN, "Resource temporarily unavailable", "Die Datei ist gerade nicht verfügbar; bitte noch einmal versuchen."},
    {ELOOP, "Too many levels of symbolic links", "Der Pfad enthält zu viele Verknüpfungen (im Kreis?)."},
    {ENXIO, "No such device or address", "Das Gerät ist nicht vorhanden."},
    {ENODEV, "No such device", "Das Gerät ist nicht vorhanden."},
    {ESTALE, "Stale file handle", "Die Datei ist auf dem Netzlaufwerk nicht mehr erreichbar."},
    {ENOTCONN, "Transport endpoint is not connected", "Das Netzlaufwerk ist nicht verbunden."},
    {EEXIST, "File exists", "Eine Datei dieses Namens gibt es schon."},
    {ENOTEMPTY, "Directory not empty", "Der Ordner ist nicht leer."},
    {EXDEV, "Invalid cross-device link", "Die Datei lässt sich nicht auf einen anderen Datenträger verschieben."},
    {EPIPE, "Broken pipe", "Der Empfänger der Ausgabe ist nicht mehr da."},
    {ENOMEM, "Cannot allocate memory", "Der Arbeitsspeicher reicht nicht."},
    {EINVAL, "Invalid argument", "Das System lehnt den Aufruf ab (ungültiges Argument)."},
};

inline bool SameReason(const QString& given, const QString& known)
{
    const auto bare = [](QString text) {
        text = text.trimmed();
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    };
    return bare(given).compare(bare(known), Qt::CaseInsensitive) == 0;
}

} // namespace system_reason_detail

// The reason of the error number; an unknown one as the system says it,
// after "Das System meldet:".
inline QString SystemReason(int errorNumber)
{
    for (const auto& known : system_reason_detail::kKnownReasons) {
        if (known.error == errorNumber)
            return QString::fromUtf8(known.german);
    }
    return QStringLiteral("Das System meldet: %1").arg(qt_error_string(errorNumber));
}

// The reason a text of Qt or the C library gives, in German: the text in
// English or in the locale's words (as qt_error_string gives it now).
inline QString SystemReasonText(const QString& systemText)
{
    for (const auto& known : system_reason_detail::kKnownReasons) {
        if (system_reason_detail::SameReason(systemText, QString::fromUtf8(known.english))
            || system_reason_detail::SameReason(systemText, qt_error_string(known.error)))
            return QString::fromUtf8(known.german);
    }
    if (system_reason_detail::SameReason(systemText, QStringLiteral("Unknown error")))
        return QStringLiteral("Das System nennt keinen Grund.");
    return QStringLiteral("Das System meldet: %1").arg(systemText.trimmed());
}

} // namespace common
