// An output replaces the old file only when every byte was written; a
// failed write (here: past the process's file size limit, as a full disk
// would fail it) leaves the old file as it was and says why in German.

#include "output/output_file.h"

#include "files/file_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace boegen::output {
namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes past limitBytes fail while this lives (as on a full disk); the
// signal that would end the process is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limitBytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = limitBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("ergebnisse.csv"));
        QFile old(path_);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("die alte Tabelle\n");
    }

    QStringList Entries() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder_;
    QString path_;
};

TEST_F(OutputFileTest, CommitReplacesTheOldFileWhole)
{
    const QByteArray bytes(100000, 'x');
    OutputFile file(path_);
    file.Write(bytes.left(60000));
    ASSERT_EQ(file.Device().write(bytes.mid(60000)), 40000);
    file.Commit();
    EXPECT_EQ(Bytes(path_), bytes);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("ergebnisse.csv")});
}

TEST_F(OutputFileTest, CancelKeepsTheOldFile)
{
    {
        OutputFile file(path_);
        file.Write("neu");
        file.Cancel();
    }
    EXPECT_EQ(Bytes(path_), QByteArray("die alte Tabelle\n"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("ergebnisse.csv")});
}

struct FailedWrite {
    const char* name;
    qsizetype size; // bytes written
    std::function<void(OutputFile&, const QByteArray&)> write;
};

// Small: the bytes stay in Qt's buffer until the last flush, which is where
// Qt's own commit would miss the failure. Large: a write fails midway.
const FailedWrite kFailedWrites[] = {
    {"small through Write", 6000, [](OutputFile& file, const QByteArray& bytes) { file.Write(bytes); }},
    {"small through the device", 6000, [](OutputFile& file, const QByteArray& bytes) { file.Device().write(bytes); }},
    {"large through Write", 3000000, [](OutputFile& file, const QByteArray& bytes) { file.Write(bytes); }},
    {"large in pieces through the device", 3000000,
     [](OutputFile& file, const QByteArray& bytes) {
         for (qsizetype at = 0; at < bytes.size(); at += 1000)
             file.Device().write(bytes.mid(at, 1000));
     }},
};

class FailedOutput : public OutputFileTest, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(FailedOutput, KeepsTheOldFileAndSaysWhyInGerman)
{
    const QByteArray bytes(GetParam().size, 'y');
    QString message;
    {
        const FileSizeLimit limit(4096);
        try {
            OutputFile file(path_);
            GetParam().write(file, bytes);
            file.Commit();
        } catch (const common::FileError& error) {
            message = error.Message();
        }
    }
    EXPECT_TRUE(message.contains(QStringLiteral("kann nicht geschrieben werden"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("zu groß"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path_))) << message.toStdString();
    EXPECT_EQ(Bytes(path_), QByteArray("die alte Tabelle\n"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("ergebnisse.csv")}) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Table, FailedOutput, ::testing::ValuesIn(kFailedWrites),
                         [](const ::testing::TestParamInfo<FailedWrite>& param) {
                             std::string name;
                             for (const char c : std::string(param.param.name))
                                 name += c == ' ' ? '_' : c;
                             return name;
                         });

} // namespace
} // namespace boegen::output
