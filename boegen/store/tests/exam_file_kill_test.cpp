// A program killed in the middle of its changes leaves a file that opens and
// holds whole changes only, including every change it reported stored.

#include "change_loop.h"
#include "store_test_support.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace boegen::store::testing {
namespace {

int RoundOfText(const QString& text, const QString& prefix)
{
    bool ok = false;
    const int round = text.startsWith(prefix) ? text.mid(prefix.size()).toInt(&ok) : 0;
    return ok ? round : 0;
}

// The highest round the child reported stored.
int LastReportedRound(const QByteArray& output)
{
    int last = 0;
    for (const QByteArray& line : output.split('\n')) {
        bool ok = false;
        const int round = line.toInt(&ok);
        if (ok)
            last = std::max(last, round);
    }
    return last;
}

using KilledWhileChanging = StoreTest;

TEST_F(KilledWhileChanging, FileOpensWithWholeRoundsAndEveryReportedOne)
{
    // Kills after a few, some and more rounds: each lands somewhere else in a round.
    for (const int killAfter : {2, 6, 13}) {
        SCOPED_TRACE(killAfter);
        const QString path = PathOf(QStringLiteral("kill-%1.bogen").arg(killAfter));
        const model::ExamDefinition base = ExamFile::Create(path, FullDefinition()).Definition();

        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QStringLiteral(CHANGE_LOOP_PROGRAM), {path});
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray output;
        while (LastReportedRound(output) < killAfter) {
            ASSERT_TRUE(child.waitForReadyRead(30000)) << "the loop stopped: " << child.readAllStandardError().data();
            output += child.readAllStandardOutput();
        }
        child.kill(); // SIGKILL: no destructor, no rollback
        ASSERT_TRUE(child.waitForFinished(10000));
        output += child.readAllStandardOutput();
        const int reported = LastReportedRound(output);

        const ExamFile file = ExamFile::Open(path);
        const model::ExamDefinition definition = file.Definition();
        const int round = RoundOfText(definition.title, QStringLiteral("Runde "));
        EXPECT_GE(round, reported) << "a change reported stored was lost";
        EXPECT_LE(round, reported + 1);
        EXPECT_EQ(definition, LoopDefinition(base, round));

        for (const StoredPage& stored : file.Pages()) {
            const int pageRound = RoundOfText(stored.page.sourceFile.section(u'.', 0, 0), QStringLiteral("runde-"));
            ASSERT_GE(pageRound, 1) << stored.page.sourceFile.toStdString();
            EXPECT_LE(pageRound, round);
            EXPECT_EQ(stored.page, InStoredOrder(LoopPage(base, pageRound)));
        }
        // The round before the last definition finished completely.
        if (round > 1) {
            const auto previous = file.PageOf(LoopCopyOf(round - 1), 1);
            ASSERT_TRUE(previous.has_value());
            EXPECT_EQ(previous->page.sourceFile, QStringLiteral("runde-%1.pdf").arg(round - 1));
            EXPECT_EQ(file.StudentName(LoopCopyOf(round - 1)), LoopName(round - 1));
        }
        for (const auto& [copy, name] : file.StudentNames()) {
            const int nameRound = RoundOfText(name, LoopName(0).chopped(1));
            EXPECT_EQ(copy, LoopCopyOf(nameRound));
            EXPECT_LE(nameRound, round);
        }
    }
}

// A change caught midway, made without killing anything: pages of an open
// transaction spill into the file, and the file and its journal are copied
// as they are at that moment, as a crash would leave them.
TEST_F(KilledWhileChanging, JournalOfAnInterruptedChangeIsRolledBackOnOpening)
{
    const QString path = PathOf("test.bogen");
    const model::ExamDefinition stored = ExamFile::Create(path, FullDefinition()).Definition();
    const QByteArray committed = FileBytes(path);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("midway"));
        database.setDatabaseName(path);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA cache_size = 1")));
        ASSERT_TRUE(query.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE test SET title = 'halb geändert'")));
        for (int i = 1; i <= 50; ++i) {
            ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO scanned_pages (copy, page, source_file, source_page, "
                                                  "test_id, student_number, page_image, name_image) VALUES "
                                                  "(%1, 1, 'x', 1, 'x', '', zeroblob(3000), X'')")
                                       .arg(i)));
        }
        ASSERT_NE(FileBytes(path), committed) << "nothing spilled into the file; the case would not be tested";
        ASSERT_TRUE(QFile::copy(path, PathOf("crashed.bogen")));
        ASSERT_TRUE(QFile::copy(path + "-journal", PathOf("crashed.bogen-journal")));
        ASSERT_TRUE(query.exec(QStringLiteral("ROLLBACK")));
        query = QSqlQuery();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("midway"));

    ExamFile crashed = ExamFile::Open(PathOf("crashed.bogen"));
    EXPECT_EQ(crashed.Definition(), stored);
    EXPECT_TRUE(crashed.Pages().empty());
    // The next change finds no journal in the way.
    crashed.SetTitle(QStringLiteral("weiter"));
    EXPECT_FALSE(QFile::exists(PathOf("crashed.bogen-journal")));
    EXPECT_EQ(ExamFile::Open(PathOf("crashed.bogen")).Definition().title, QStringLiteral("weiter"));
}

} // namespace
} // namespace boegen::store::testing
