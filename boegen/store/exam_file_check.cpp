#include "exam_file_check.h"

#include "model/count_text.h"

#include "definition_rows.h"
#include "exam_file.h"
#include "exam_file_schema.h"
#include "sql_access.h"
#include "sqlite_reason.h"
#include "stored_rows_check.h"

#include "files/system_reason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <sqlite3.h>

#include <cstdint>
#include <optional>

namespace boegen::store {

namespace {

// The fixed 100-byte header at the start of every SQLite database.
constexpr int kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";

std::uint32_t BigEndian(const QByteArray& bytes, int offset, int length)
{
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
    return value;
}

struct Header {
    qint64 fileSize = 0;
    std::uint32_t pageSize = 0;
    std::uint32_t pageCount = 0; // 0 when the header's count is not to be trusted
};

Header CheckHeader(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw ExamFileError(QStringLiteral("Die Datei „%1“ gibt es nicht.").arg(QDir::toNativeSeparators(path)));
    if (info.isDir())
        throw ExamFileError(
            QStringLiteral("„%1“ ist ein Ordner, keine Testdatei.").arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ExamFileError(QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2")
                                .arg(QDir::toNativeSeparators(path), common::SystemReasonText(file.errorString())));
    const QByteArray header = file.read(kHeaderSize);
    Header result;
    result.fileSize = file.size();
    if (result.fileSize == 0)
        ThrowNotAExamFile(path, QStringLiteral("Sie ist leer."));
    if (!header.startsWith(QByteArray(kMagic, sizeof kMagic)))
        ThrowNotAExamFile(path, QStringLiteral("Ihr Inhalt hat ein anderes Format."));
    if (header.size() < kHeaderSize)
        ThrowDamaged(path, QStringLiteral("Sie ist unvollständig."));
    if (static_cast<std::int32_t>(BigEndian(header, 68, 4)) != kApplicationId)
        ThrowNotAExamFile(path, QStringLiteral("Sie ist eine Datei eines anderen Programms."));
    const auto version = static_cast<std::int32_t>(BigEndian(header, 60, 4));
    if (version > kSchemaVersion)
        throw ExamFileError(QStringLiteral("Die Datei „%1“ stammt von einer neueren Version dieses Programms "
                                           "(Dateiversion %2; diese Version kennt bis Dateiversion %3). "
                                           "Bitte mit der neueren Version öffnen.")
                                .arg(QDir::toNativeSeparators(path))
                                .arg(version)
                                .arg(kSchemaVersion),
                            ExamFileFault::Newer);
    if (version < 1)
        ThrowDamaged(path, QStringLiteral("Die Dateiversion fehlt."));
    result.pageSize = BigEndian(header, 16, 2);
    if (result.pageSize == 1)
        result.pageSize = 65536;
    if (result.pageSize < 512 || result.pageSize > 65536 || (result.pageSize & (result.pageSize - 1)) != 0)
        ThrowDamaged(path, QStringLiteral("Der Dateikopf ist ungültig."));
    // Test files use a rollback journal; anything else was not written by us.
    if (header[18] != 1 || header[19] != 1)
        ThrowDamaged(path, QStringLiteral("Der Dateikopf ist ungültig."));
    // The page count in the header is valid when the change counter matches.
    if (BigEndian(header, 92, 4) == BigEndian(header, 96, 4))
        result.pageCount = BigEndian(header, 28, 4);
    return result;
}

void CheckSize(const QString& path, const Header& header)
{
    if (header.fileSize % header.pageSize != 0
        || header.fileSize < static_cast<qint64>(header.pageCount) * header.pageSize)
        ThrowDamaged(path,
                     QStringLiteral("Sie ist unvollständig (%1).")
                         .arg(model::CountText(header.fileSize, QStringLiteral("Byte"), QStringLiteral("Bytes"))));
}

// Damage when SQLite found it; another program writing the file; otherwise
// (unreadable) a plain failure.
[[noreturn]] void ThrowSqlFailure(const QString& path, const QSqlError& error)
{
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;
    if (!isNumber || code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT)
        ThrowDamaged(path, SqliteReason(error));
    if (IsBusy(error))
        ThrowInUse(path);
    throw ExamFileError(QStringLiteral("Die Datei „%1“ lässt sich nicht öffnen: %2")
                            .arg(QDir::toNativeSeparators(path), SqliteReason(error)));
}

// A read-only connection, removed again when the check ends.
class ReadOnlyConnection {
public:
    explicit ReadOnlyConnection(const QString& path)
        : name_(QStringLiteral("boegen-check-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!database.open())
            ThrowSqlFailure(path, database.lastError());
    }
    ~ReadOnlyConnection()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    ReadOnlyConnection(const ReadOnlyConnection&) = delete;
    ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;

    QSqlDatabase Database() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};

// SQLite's shared lock, held from the first read until the check ends: no
// other program is midway through a change while the header, the size and
// the tables are read, so they all show one stored state.
class ReadLock {
public:
    ReadLock(const QSqlDatabase& database, const QString& path) : database_(database)
    {
        QSqlQuery begin(database_);
        if (!begin.exec(QStringLiteral("BEGIN")))
            ThrowSqlFailure(path, begin.lastError());
        QSqlQuery read(database_);
        if (!read.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !read.next()) {
            const QSqlError error = read.lastError();
            QSqlQuery(database_).exec(QStringLiteral("ROLLBACK"));
            ThrowSqlFailure(path, error);
        }
    }
    ~ReadLock() { QSqlQuery(database_).exec(QStringLiteral("ROLLBACK")); }
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

private:
    QSqlDatabase database_;
};

// One value of a PRAGMA; any failure means the file cannot be read as SQLite.
QVariant PragmaValue(const QSqlDatabase& database, const QString& path, const QString& pragma)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA ") + pragma) || !query.next())
        ThrowSqlFailure(path, query.lastError());
    return query.value(0);
}

// A program killed during a change leaves a journal that a read-only
// connection refuses to roll back. A read through a read-write connection
// rolls it back and so restores the last stored state; only done for a
// file whose header already marks it as a test file of a known version.
void RecoverInterruptedChange(const QString& path)
{
    if (!QFileInfo::exists(path + QStringLiteral("-journal")))
        return;
    const QString name = QStringLiteral("boegen-recover-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::optional<QSqlError> failure;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (!database.open()) {
            failure = database.lastError();
        } else {
            QSqlQuery query(database);
            if (!query.exec(QStringLiteral("PRAGMA application_id")) || !query.next())
                failure = query.lastError();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    // The journal of a change another program is making right now: it
    // holds the lock all the time, and the file is fine.
    if (failure && IsBusy(*failure))
        ThrowInUse(path);
    if (failure)
        throw ExamFileError(QStringLiteral("Die Datei „%1“ wurde während einer Änderung unterbrochen und lässt sich "
                                           "nicht wiederherstellen: %2")
                                .arg(QDir::toNativeSeparators(path), SqliteReason(*failure)));
}

void CheckContent(const QString& path)
{
    const ReadOnlyConnection connection(path);
    const QSqlDatabase database = connection.Database();
    const ReadLock lock(database, path);
    CheckSize(path, CheckHeader(path));
    if (PragmaValue(database, path, QStringLiteral("application_id")).toInt() != kApplicationId)
        ThrowNotAExamFile(path, QStringLiteral("Sie ist eine Datei eines anderen Programms."));
    const int version = PragmaValue(database, path, QStringLiteral("user_version")).toInt();
    if (version > kSchemaVersion)
        ThrowDamaged(path, QStringLiteral("Die Dateiversion ist widersprüchlich."));
    // The full check: a quick one would miss an index whose entries no
    // longer match the table (a damaged unique index lets a page be stored twice).
    const QString integrity = PragmaValue(database, path, QStringLiteral("integrity_check")).toString();
    if (integrity != QStringLiteral("ok"))
        ThrowDamaged(path, QStringLiteral("Die Datenbank ist fehlerhaft (%1).").arg(integrity));
    for (const QString& probe : SchemaProbes(version)) {
        QSqlQuery query(database);
        if (!query.exec(probe))
            ThrowDamaged(
                path,
                QStringLiteral("Tabellen fehlen oder sind verändert (%1).").arg(query.lastError().databaseText()));
    }
    // An older file lacks later tables (further grade rows): read as empty.
    if (version < kSchemaVersion)
        AddMissingTablesForReading(database, path, version);
    CheckDefinitionRows(database, path);
    CheckReadingRows(database, path, ReadDefinition(database, path));
}

} // namespace

void ThrowDamaged(const QString& path, const QString& reason)
{
    // SQLite's own word for the damage says nothing new: said once.
    if (reason.isEmpty() || reason == SqliteReason(SQLITE_CORRUPT, QString()))
        throw ExamFileError(QStringLiteral("Die Datei „%1“ ist beschädigt und wird nicht geöffnet.")
                                .arg(QDir::toNativeSeparators(path)),
                            ExamFileFault::Damaged);
    throw ExamFileError(QStringLiteral("Die Datei „%1“ ist beschädigt und wird nicht geöffnet: %2")
                            .arg(QDir::toNativeSeparators(path), reason),
                        ExamFileFault::Damaged);
}

void ThrowNotAExamFile(const QString& path, const QString& reason)
{
    throw ExamFileError(QStringLiteral("Die Datei „%1“ ist keine Testdatei dieses Programms: %2")
                            .arg(QDir::toNativeSeparators(path), reason),
                        ExamFileFault::NotAExamFile);
}

void ThrowInUse(const QString& path)
{
    throw ExamFileError(QStringLiteral("Ein anderes Programm schreibt gerade in die Datei „%1“; bitte warten, bis "
                                       "es fertig ist, und es dann noch einmal versuchen.")
                            .arg(QDir::toNativeSeparators(path)),
                        ExamFileFault::InUse);
}

void CheckExamFile(const QString& path)
{
    // The header first tells other files apart before SQLite reads them; it
    // is read again under SQLite's lock, with the size, in CheckContent.
    CheckHeader(path);
    RecoverInterruptedChange(path);
    CheckContent(path);
}

} // namespace boegen::store
