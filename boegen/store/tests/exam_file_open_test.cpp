// Opening checks the whole file under SQLite's own lock: a damaged index is
// refused, a change of another program that is midway is waited for rather
// than taken for damage, and a file opened to look at stays as it is.

#include "store_test_support.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

namespace boegen::store::testing {
namespace {

// A test file with the first page of copies 1 to 3.
void MakeFileWithPages(const QString& path)
{
    ExamFile file = ExamFile::Create(path, FullDefinition());
    for (int copy = 1; copy <= 3; ++copy)
        file.StorePage(SamplePage(file.Definition().testId, copy, 1, copy), false);
}

// A connection of the test's own, outside the program's code.
class RawConnection {
public:
    explicit RawConnection(const QString& path) : name_(QUuid::createUuid().toString())
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        database.setDatabaseName(path);
        EXPECT_TRUE(database.open());
    }
    ~RawConnection()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    QVariant Value(const QString& sql) const
    {
        QSqlQuery query(QSqlDatabase::database(name_, false));
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return query.next() ? query.value(0) : QVariant();
    }

private:
    QString name_;
};

std::uint64_t Varint(const QByteArray& bytes, qsizetype& at)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[at++]);
        if (i == 8)
            return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            return value;
    }
    return value;
}

// Width in bytes of an integer of SQLite's record format (types 8 and 9 are 0 and 1).
int IntegerWidth(std::uint64_t serialType)
{
    constexpr int kWidths[] = {0, 1, 2, 3, 4, 6, 8, 0, 0, 0};
    return serialType <= 9 ? kWidths[serialType] : -1;
}

std::int64_t IntegerAt(const QByteArray& bytes, qsizetype at, std::uint64_t serialType)
{
    if (serialType == 8 || serialType == 9)
        return serialType == 8 ? 0 : 1;
    std::int64_t value = static_cast<std::int8_t>(bytes[at]);
    for (int i = 1; i < IntegerWidth(serialType); ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// In the leaf page of the unique index on (copy, page) that starts at
// pageStart, the offset of the copy value of the entry (copy, page), or
// none. The entry's copy must be stored in one byte.
std::optional<qsizetype> CopyByteOfIndexEntry(const QByteArray& bytes, qsizetype pageStart, int copy, int page)
{
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[pageStart]), 0x0a) << "not a leaf page of an index";
    const int cells =
        (static_cast<std::uint8_t>(bytes[pageStart + 3]) << 8) | static_cast<std::uint8_t>(bytes[pageStart + 4]);
    for (int cell = 0; cell < cells; ++cell) {
        const qsizetype pointer = pageStart + 8 + 2 * cell;
        qsizetype at = pageStart
            + ((static_cast<std::uint8_t>(bytes[pointer]) << 8) | static_cast<std::uint8_t>(bytes[pointer + 1]));
        Varint(bytes, at); // payload size
        const qsizetype recordStart = at;
        const std::uint64_t headerSize = Varint(bytes, at);
        const std::uint64_t copyType = Varint(bytes, at);
        const std::uint64_t pageType = Varint(bytes, at);
        qsizetype values = recordStart + static_cast<qsizetype>(headerSize);
        if (IntegerWidth(copyType) < 0 || IntegerWidth(pageType) < 0)
            continue;
        const std::int64_t storedCopy = IntegerAt(bytes, values, copyType);
        const std::int64_t storedPage = IntegerAt(bytes, values + IntegerWidth(copyType), pageType);
        if (storedCopy == copy && storedPage == page && copyType == 1)
            return values;
    }
    return std::nullopt;
}

using ExamFileOpen = StoreTest;

TEST_F(ExamFileOpen, DamagedUniqueIndexIsRefusedThoughTheQuickCheckPasses)
{
    const QString path = PathOf("Klassenarbeit.bogen");
    MakeFileWithPages(path);
    int rootPage = 0;
    int pageSize = 0;
    {
        const RawConnection connection(path);
        rootPage = connection
                       .Value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'index' "
                                             "AND tbl_name = 'scanned_pages'"))
                       .toInt();
        pageSize = connection.Value(QStringLiteral("PRAGMA page_size")).toInt();
    }
    ASSERT_GT(rootPage, 1);
    ASSERT_GT(pageSize, 0);

    // The index now says copy 3 where the table says copy 2: a later read
    // of copy 2 would find no page and store it a second time.
    QByteArray bytes = FileBytes(path);
    const std::optional<qsizetype> copyByte =
        CopyByteOfIndexEntry(bytes, static_cast<qsizetype>(rootPage - 1) * pageSize, 2, 1);
    ASSERT_TRUE(copyByte.has_value()) << "entry of copy 2, page 1 not found in the index";
    bytes[*copyByte] = 3;
    WriteBytes(path, bytes);
    {
        const RawConnection connection(path);
        ASSERT_EQ(connection.Value(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"))
            << "the damage must be one only the full check finds";
    }

    for (const ExamFile::OpenMode mode : {ExamFile::OpenMode::ReadWrite, ExamFile::OpenMode::ReadOnly}) {
        try {
            ExamFile::Open(path, mode);
            ADD_FAILURE() << "a file with a damaged index was opened";
        } catch (const ExamFileError& error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("beschädigt"))) << error.what();
            EXPECT_TRUE(error.Message().contains(QDir::toNativeSeparators(path))) << error.what();
        }
    }
    EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(ExamFileOpen, ChangeOfAnotherProgramMidwayIsWaitedForNotTakenForDamage)
{
    const QString path = PathOf("Klassenarbeit.bogen");
    MakeFileWithPages(path);
    const QByteArray stored = FileBytes(path);

    // Another program holds the write lock and has written the first page of
    // a change that makes the file longer, but not yet the pages after it:
    // the header counts more pages than the file holds.
    const RawConnection writer(path);
    writer.Value(QStringLiteral("BEGIN EXCLUSIVE"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    std::uint32_t pageCount = 0;
    for (int i = 28; i < 32; ++i)
        pageCount = (pageCount << 8) | static_cast<std::uint8_t>(stored[i]);
    pageCount += 40;
    const char longer[] = {static_cast<char>(pageCount >> 24), static_cast<char>(pageCount >> 16),
                           static_cast<char>(pageCount >> 8), static_cast<char>(pageCount)};
    ASSERT_TRUE(file.seek(28));
    ASSERT_EQ(file.write(longer, 4), 4);
    ASSERT_TRUE(file.flush());

    std::optional<QString> failure;
    std::optional<model::ExamDefinition> opened;
    std::thread reader([&] {
        try {
            opened = ExamFile::Open(path, ExamFile::OpenMode::ReadOnly).Definition();
        } catch (const ExamFileError& error) {
            failure = error.Message();
        }
    });
    // The reader meanwhile either waits for the lock or has already read
    // the half-written header; the change then completes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(file.seek(28));
    ASSERT_EQ(file.write(stored.mid(28, 4)), 4);
    ASSERT_TRUE(file.flush());
    file.close();
    writer.Value(QStringLiteral("ROLLBACK"));
    reader.join();

    EXPECT_FALSE(failure.has_value()) << failure.value_or(QString()).toStdString();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, ExamFile::Open(path).Definition());
}

TEST_F(ExamFileOpen, FileAnotherProgramIsWritingIsNamedAsSuchNotAsInterrupted)
{
    const QString path = PathOf("Klassenarbeit.bogen");
    MakeFileWithPages(path);
    const QByteArray stored = FileBytes(path);
    {
        // Another program midway through a change: its journal is there and
        // it holds the lock longer than SQLite waits.
        const RawConnection writer(path);
        writer.Value(QStringLiteral("BEGIN EXCLUSIVE"));
        writer.Value(QStringLiteral("UPDATE test SET title = 'Nachschreibtermin'"));
        ASSERT_TRUE(QFile::exists(path + QStringLiteral("-journal")));

        std::optional<ExamFileError> refused[2];
        const ExamFile::OpenMode modes[2] = {ExamFile::OpenMode::ReadWrite, ExamFile::OpenMode::ReadOnly};
        std::thread readers[2];
        for (int i = 0; i < 2; ++i) {
            readers[i] = std::thread([&, i] {
                try {
                    ExamFile::Open(path, modes[i]);
                } catch (const ExamFileError& error) {
                    refused[i] = error;
                }
            });
        }
        for (std::thread& reader : readers)
            reader.join();
        for (const std::optional<ExamFileError>& error : refused) {
            ASSERT_TRUE(error.has_value()) << "opened while another program writes it";
            EXPECT_EQ(error->Fault(), ExamFileFault::InUse) << error->what();
            EXPECT_TRUE(error->Message().contains(QStringLiteral("Ein anderes Programm schreibt gerade in die Datei „%1“")
                                                      .arg(QDir::toNativeSeparators(path))))
                << error->what();
            EXPECT_TRUE(error->Message().contains(QStringLiteral("noch einmal versuchen"))) << error->what();
            EXPECT_FALSE(error->Message().contains(QStringLiteral("unterbrochen"))) << error->what();
        }
        writer.Value(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(FileBytes(path), stored);
    EXPECT_EQ(ExamFile::Open(path).Definition().title, FullDefinition().title);
}

TEST_F(ExamFileOpen, ReadOnlyOpenReadsEverythingAndRefusesChangesKeepingEveryByte)
{
    const QString path = PathOf("Klassenarbeit.bogen");
    MakeFileWithPages(path);
    const QByteArray before = FileBytes(path);
    const QStringList entriesBefore = FolderEntries(folder_.path());

    ExamFile file = ExamFile::Open(path, ExamFile::OpenMode::ReadOnly);
    EXPECT_TRUE(file.IsReadOnly());
    EXPECT_FALSE(ExamFile::Open(path).IsReadOnly());
    EXPECT_EQ(file.Definition().title, FullDefinition().title);
    EXPECT_EQ(file.Pages().size(), 3u);

    const std::function<void()> changes[] = {
        [&] { file.SetTitle(QStringLiteral("Neu")); },
        [&] { file.StorePage(SamplePage(file.Definition().testId, 4, 1, 4), false); },
        [&] { file.SetStudentName(1, QStringLiteral("Anna-Lena Groß")); },
    };
    for (const auto& change : changes) {
        try {
            change();
            ADD_FAILURE() << "a change went into a file opened to look at";
        } catch (const ExamFileError& error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("schreibgeschützt"))) << error.what();
            EXPECT_TRUE(error.Message().contains(QStringLiteral("unverändert"))) << error.what();
        }
    }
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(FolderEntries(folder_.path()), entriesBefore);
}

} // namespace
} // namespace boegen::store::testing
