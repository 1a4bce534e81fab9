// A file written by the first version of the program opens, is taken to the
// current version in one step and keeps everything it held; an upgrade that
// fails leaves the file as it was.

#include "store_test_support.h"

#include "exam_file_schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace boegen::store::testing {
namespace {

// The tables exactly as the first version created them, and its rows: a
// test of 3 questions with a key, a class list, grades, one read page with
// a teacher's decision and a chosen name.
QStringList VersionOneFile()
{
    return {
        QStringLiteral("CREATE TABLE test (id INTEGER PRIMARY KEY CHECK (id = 1), test_id TEXT NOT NULL, "
                       "title TEXT NOT NULL, question_count INTEGER NOT NULL CHECK (question_count BETWEEN 1 AND "
                       "200), option_count INTEGER NOT NULL CHECK (option_count BETWEEN 2 AND 10), answer_mode "
                       "TEXT NOT NULL CHECK (answer_mode IN ('eine', 'mehrere')), copies INTEGER NOT NULL CHECK "
                       "(copies BETWEEN 1 AND 500), id_digits INTEGER NOT NULL CHECK (id_digits BETWEEN 0 AND 10)) "
                       "STRICT"),
        QStringLiteral("CREATE TABLE answer_key (question INTEGER PRIMARY KEY CHECK (question >= 1), right_options "
                       "INTEGER NOT NULL CHECK (right_options BETWEEN 0 AND 1023)) STRICT"),
        QStringLiteral("CREATE TABLE class_list (position INTEGER PRIMARY KEY CHECK (position >= 1), name TEXT NOT "
                       "NULL, student_number TEXT NOT NULL) STRICT"),
        QStringLiteral("CREATE TABLE grades (position INTEGER PRIMARY KEY CHECK (position BETWEEN 1 AND 6), grade "
                       "TEXT NOT NULL, minimum_points REAL NOT NULL) STRICT"),
        QStringLiteral("CREATE TABLE scanned_pages (id INTEGER PRIMARY KEY, copy INTEGER NOT NULL, page INTEGER NOT "
                       "NULL, source_file TEXT NOT NULL, source_page INTEGER NOT NULL, test_id TEXT NOT NULL, "
                       "student_number TEXT NOT NULL, page_image BLOB NOT NULL, name_image BLOB NOT NULL, UNIQUE "
                       "(copy, page)) STRICT"),
        QStringLiteral("CREATE TABLE page_boxes (page_id INTEGER NOT NULL REFERENCES scanned_pages (id) ON DELETE "
                       "CASCADE, question INTEGER NOT NULL, option INTEGER NOT NULL, id_column INTEGER NOT NULL, "
                       "darkness REAL NOT NULL, decision TEXT NOT NULL, PRIMARY KEY (page_id, question, option, "
                       "id_column)) STRICT, WITHOUT ROWID"),
        QStringLiteral("CREATE TABLE teacher_decisions (copy INTEGER NOT NULL, page INTEGER NOT NULL, question "
                       "INTEGER NOT NULL, option INTEGER NOT NULL, id_column INTEGER NOT NULL, decision TEXT NOT "
                       "NULL, PRIMARY KEY (copy, page, question, option, id_column)) STRICT, WITHOUT ROWID"),
        QStringLiteral("CREATE TABLE student_names (copy INTEGER PRIMARY KEY, name TEXT NOT NULL) STRICT"),
        QStringLiteral("INSERT INTO test VALUES (1, '0123456789abcdef', 'Bio Kapitel 3 – Zellen', 3, 4, 'eine', "
                       "12, 4)"),
        QStringLiteral("INSERT INTO answer_key VALUES (1, 1), (2, 4), (3, 8)"),
        QStringLiteral("INSERT INTO class_list VALUES (1, 'Ada Öztürk', '1001'), (2, 'Bo Weiß', '')"),
        QStringLiteral("INSERT INTO grades VALUES (1, '1', 3), (2, '2', 2.5), (3, '3', 2), (4, '4', 1.5), "
                       "(5, '5', 1), (6, '6', 0)"),
        QStringLiteral("INSERT INTO scanned_pages VALUES (7, 5, 1, 'scan.pdf', 2, '0123456789abcdef', '1001', "
                       "X'89504E47', X'89504E47')"),
        QStringLiteral("INSERT INTO page_boxes VALUES (7, 1, 0, -1, 0.4, 'angekreuzt'), (7, 1, 1, -1, 0.01, "
                       "'leer'), (7, 2, 2, -1, 0.2, 'unsicher'), (7, 0, 1, 0, 0.5, 'angekreuzt')"),
        QStringLiteral("INSERT INTO teacher_decisions VALUES (5, 1, 2, 2, -1, 'angekreuzt')"),
        QStringLiteral("INSERT INTO student_names VALUES (5, 'Ada Öztürk')"),
        QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId),
        QStringLiteral("PRAGMA user_version = 1"),
    };
}

// Asks SQLite directly, because opening the file for writing through ExamFile would upgrade it and
// change the answer. The result is -1 if the file cannot be opened or queried, which differs from
// 0, the value SQLite gives a file whose version was never set.
int UserVersion(const QString& path)
{
    const QString name = QUuid::createUuid().toString();
    int version = -1;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
                version = query.value(0).toInt();
        }
        database.close();
    }
    // The handle and the query ended with the block above. Qt warns of a connection still in use
    // if it is removed before them.
    QSqlDatabase::removeDatabase(name);
    return version;
}

using SchemaUpgrade = StoreTest;

TEST_F(SchemaUpgrade, VersionOneFileOpensUpgradedWithEverythingItHeld)
{
    const QString path = PathOf("alt.bogen");
    RunOnFile(path, VersionOneFile());
    // Makes sure of the starting point: with any other version in the file the test would pass
    // through a different upgrade or none.
    ASSERT_EQ(UserVersion(path), 1);

    {
        ExamFile file = ExamFile::Open(path);
        const model::ExamDefinition definition = file.Definition();
        EXPECT_EQ(definition.testId, QStringLiteral("0123456789abcdef"));
        EXPECT_EQ(definition.title, QStringLiteral("Bio Kapitel 3 – Zellen"));
        EXPECT_EQ(definition.questionCount, 3);
        EXPECT_EQ(definition.optionCount, 4);
        EXPECT_EQ(definition.copies, 12);
        EXPECT_EQ(definition.idDigits, 4);
        // One mask for each question, with bit 0 for option A: 1 is A, 4 is C and 8 is D, the last
        // of the four options.
        EXPECT_EQ(definition.key, (std::vector<model::OptionSet>{1, 4, 8}));
        ASSERT_EQ(definition.classList.size(), 2u);
        EXPECT_EQ(definition.classList[0].name, QStringLiteral("Ada Öztürk"));
        // 2.5 has an exact binary form, so the comparison needs no tolerance.
        EXPECT_EQ(definition.grades[1].minimumPoints, 2.5);

        const auto pages = file.Pages();
        ASSERT_EQ(pages.size(), 1u);
        // The page is found by its copy, 5, and not by its row id, which is 7.
        EXPECT_EQ(pages[0].page.copy, 5);
        EXPECT_EQ(pages[0].page.sourcePage, 2);
        EXPECT_EQ(pages[0].page.studentNumber, QStringLiteral("1001"));
        // The hex escape ends before the P, which is no hex digit, so the literal holds the same
        // four bytes as the stored blob.
        EXPECT_EQ(pages[0].page.pageImagePng, QByteArray("\x89PNG"));
        ASSERT_EQ(pages[0].page.boxes.size(), 4u);
        // The teacher's decision still overrides the reader's.
        const auto doubtful = std::find_if(pages[0].page.boxes.begin(), pages[0].page.boxes.end(),
                                           [](const model::ReadBox& box) { return box.question == 2; });
        // The iterator is used in the next lines, so the test has to stop here if question 2 has
        // no box.
        ASSERT_NE(doubtful, pages[0].page.boxes.end());
        EXPECT_EQ(doubtful->decision, model::BoxDecision::Marked);
        EXPECT_EQ(doubtful->source, model::DecisionSource::Teacher);
        EXPECT_EQ(file.StudentName(5), QStringLiteral("Ada Öztürk"));
    }
    // Checked once the ExamFile is gone, so this is the version that was left on the disk.
    EXPECT_EQ(UserVersion(path), kSchemaVersion);

    // The upgraded file has every table of the current version and stays open-able.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        ASSERT_TRUE(database.open());
        // A query on a table or column that does not exist fails in SQLite, so a probe that runs
        // shows that its part of the schema is there. Only success counts, the rows are not looked
        // at.
        for (const QString& probe : SchemaProbes(kSchemaVersion)) {
            QSqlQuery query(database);
            EXPECT_TRUE(query.exec(probe)) << probe.toStdString();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    ExamFile again = ExamFile::Open(path);
    EXPECT_EQ(again.Pages().size(), 1u);
    // The upgraded file must be the only entry in its folder, even while it is open again: no
    // journal, backup or temporary file may stay behind.
    EXPECT_EQ(FolderEntries(folder_.path()), QStringList{QStringLiteral("alt.bogen")});
}

TEST_F(SchemaUpgrade, NewAndUpgradedFilesHaveTheSameTables)
{
    // Collects names only, so a column that differs between a new and an upgraded file would not
    // show up here.
    const auto tables = [](const QString& path) {
        const QString name = QUuid::createUuid().toString();
        QStringList sql;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(path);
            if (database.open()) {
                QSqlQuery query(database);
                // Sorted by name, because the two files create their tables in a different order
                // and the lists are compared entry by entry.
                query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
                while (query.next())
                    sql.append(query.value(0).toString());
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
        return sql;
    };
    ExamFile::Create(PathOf("neu.bogen"), FullDefinition());
    RunOnFile(PathOf("alt.bogen"), VersionOneFile());
    // Opening is all it takes to run the upgrade. The temporary closes the file again before its
    // tables are listed.
    ExamFile::Open(PathOf("alt.bogen"));
    EXPECT_EQ(tables(PathOf("alt.bogen")), tables(PathOf("neu.bogen")));
    // Two empty lists would also be equal. The first version has eight tables, so more than eight
    // shows that the lists were read and that the current version has added some.
    EXPECT_GT(tables(PathOf("neu.bogen")).size(), 8);
}

TEST_F(SchemaUpgrade, VersionOneFileOpenedReadOnlyIsReadAsItIsAndKeepsEveryByte)
{
    const QString path = PathOf("alt.bogen");
    RunOnFile(path, VersionOneFile());
    // The whole file is compared and not just its version, so a write that leaves the version
    // alone is noticed too.
    const QByteArray before = FileBytes(path);
    {
        const ExamFile file = ExamFile::Open(path, ExamFile::OpenMode::ReadOnly);
        EXPECT_EQ(file.Pages().size(), 1u);
        // The tables of the newer version read as empty.
        EXPECT_EQ(file.ReadPageCount(), 1);
        // The first version has no place for the kind of sheets, so the file counts as one with
        // numbered copies and with no sheets recorded as written.
        EXPECT_EQ(file.KindOfSheets(), model::SheetKind::NumberedCopies);
        EXPECT_FALSE(file.SheetsWrittenForLayout());
    }
    // Outside the block, so anything written while the file was being closed would be caught as
    // well.
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(UserVersion(path), 1);
}

TEST_F(SchemaUpgrade, FailedUpgradeLeavesTheFileAsItWas)
{
    const QString path = PathOf("alt.bogen");
    // A table of the new version's name already there: the upgrade's second
    // statement onwards cannot run.
    QStringList statements = VersionOneFile();
    statements.insert(statements.size() - 2, QStringLiteral("CREATE TABLE page_conflicts (x TEXT)"));
    RunOnFile(path, statements);
    const QByteArray before = FileBytes(path);
    try {
        ExamFile::Open(path);
        FAIL() << "the upgrade ran over a table in its way";
    } catch (const ExamFileError& error) {
        // The teacher must learn from the message which file is meant and that it is unchanged.
        // The comparison of the bytes afterwards holds the program to that promise.
        EXPECT_TRUE(error.Message().contains(path)) << error.what();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("unverändert"))) << error.what();
    }
    // Statements of the upgrade that ran before the failing one must be undone as well, or the
    // bytes would differ.
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(UserVersion(path), 1);
}

} // namespace
} // namespace boegen::store::testing
