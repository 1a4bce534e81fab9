// Files that are no test file, damaged ones and ones of a newer version are
// refused with the file's name and the reason, and keep every byte.

#include "store_test_support.h"

#include <QDir>
#include <QRandomGenerator>

#include <functional>

namespace boegen::store::testing {
namespace {

// A complete test file with a scanned page, so it spans several pages.
void MakeExamFile(const QString& path)
{
    // The file is closed when the function returns, so callers can alter its bytes or tables
    // afterwards without an open connection in the way.
    ExamFile file = ExamFile::Create(path, FullDefinition());
    // Stores one page for each of copies 1 to 3.
    for (int copy = 1; copy <= 3; ++copy)
        file.StorePage(SamplePage(file.Definition().testId, copy, 1, copy), false);
}

// One kind of unusable file. `make` receives a path where nothing exists yet and has to leave the
// finished file there, closed.
struct BadFile {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* reason; // part of the message besides the file's name
};

// Rows that begin with MakeExamFile spoil a single thing in an otherwise valid file, so the
// expected reason can come only from that.
const BadFile kBadFiles[] = {
    {"text file", [](const QString& path) { WriteBytes(path, "Name;Nummer\nAda;1\nBo;2\n"); }, "keine Testdatei"},
    {"empty file", [](const QString& path) { WriteBytes(path, {}); }, "leer"},
    {"other SQLite database",
     [](const QString& path) {
         // A sound database that carries no application id of ours.
         RunOnFile(path,
                   {QStringLiteral("CREATE TABLE adressen (name TEXT)"),
                    QStringLiteral("INSERT INTO adressen VALUES ('Ada')")});
     },
     "anderen Programms"},
    {"our id without tables",
     [](const QString& path) {
         // Id and version are right here, so the refusal has to come from the missing tables and
         // columns.
         RunOnFile(path,
                   {QStringLiteral("CREATE TABLE test (x)"),
                    QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId),
                    QStringLiteral("PRAGMA user_version = 1")});
     },
     "beschädigt"},
    {"newer version",
     [](const QString& path) {
         MakeExamFile(path);
         // One above the version this program writes, the smallest number that must count as
         // newer.
         RunOnFile(path, {QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion + 1)});
     },
     "neueren Version"},
    {"no version",
     [](const QString& path) {
         MakeExamFile(path);
         // 0 is what SQLite reports for a database whose version was never set, so it must not
         // pass as an old version.
         RunOnFile(path, {QStringLiteral("PRAGMA user_version = 0")});
     },
     "beschädigt"},
    {"truncated to half",
     [](const QString& path) {
         MakeExamFile(path);
         // Read completely before the same path is written again.
         const QByteArray bytes = FileBytes(path);
         WriteBytes(path, bytes.left(bytes.size() / 2));
     },
     "beschädigt"},
    {"truncated inside the header",
     [](const QString& path) {
         MakeExamFile(path);
         // The SQLite header has 100 bytes. With 60 of them the file still begins like a database
         // but lacks the fields for version and application id.
         WriteBytes(path, FileBytes(path).left(60));
     },
     "beschädigt"},
    {"garbled pages",
     [](const QString& path) {
         MakeExamFile(path);
         QByteArray bytes = FileBytes(path);
         // The fixed seed yields the same garbage in each run, so a failure can be repeated.
         QRandomGenerator random(7);
         // Everything after the first page: the tables' pages.
         for (qsizetype i = 4096; i < bytes.size(); ++i)
             bytes[i] = static_cast<char>(random.bounded(256));
         WriteBytes(path, bytes);
     },
     "beschädigt"},
    {"value against the rules",
     [](const QString& path) {
         MakeExamFile(path);
         // Position 6 is the last grade, and 99 points are out of reach with 12 questions.
         RunOnFile(path, {QStringLiteral("UPDATE grades SET minimum_points = 99 WHERE position = 6")});
     },
     "Notentabelle"},
    {"grade name like a formula",
     [](const QString& path) {
         MakeExamFile(path);
         // The leading = is what matters: a spreadsheet would take such a cell for a formula.
         RunOnFile(path, {QStringLiteral("UPDATE grades SET grade = '=HYPERLINK(\"x\")' WHERE position = 2")});
     },
     "darf nicht mit =, +, - oder @ beginnen"},
    {"title with terminal escape",
     [](const QString& path) {
         MakeExamFile(path);
         // char(27) puts the escape character into the title inside SQL; 27 is 1B in hexadecimal,
         // the code the message names.
         RunOnFile(path, {QStringLiteral("UPDATE test SET title = 'Bio' || char(27) || '[2J'")});
     },
     "Steuerzeichen U+001B"},
    {"key row missing",
     [](const QString& path) {
         MakeExamFile(path);
         // The test still claims 12 questions while the key has 11 rows.
         RunOnFile(path, {QStringLiteral("DELETE FROM answer_key WHERE question = 3")});
     },
     "Lösung"},
    {"question shapes with a gap",
     [](const QString& path) {
         MakeExamFile(path);
         // Shapes for 1 and 3 without 2: the message must name the missing question.
         RunOnFile(path, {QStringLiteral("INSERT INTO question_shapes VALUES (1, 4, 'eine'), (3, 5, 'mehrere')")});
     },
     "Den Antwortmöglichkeiten je Frage fehlt Frage 2."},
    {"question shapes of fewer questions",
     [](const QString& path) {
         MakeExamFile(path);
         // No gap this time, 1 and 2 follow each other, so the number of rows has to be compared
         // with the 12 questions.
         RunOnFile(path, {QStringLiteral("INSERT INTO question_shapes VALUES (1, 4, 'eine'), (2, 5, 'mehrere')")});
     },
     "Antwortmöglichkeiten für 2 Fragen angegeben, der Test hat 12 Fragen."},
    {"question shapes of unknown mode",
     [](const QString& path) {
         MakeExamFile(path);
         // The table is made anew without any constraint on answer_mode, so that the unknown value
         // can be stored at all.
         RunOnFile(path,
                   {QStringLiteral("DROP TABLE question_shapes"),
                    QStringLiteral("CREATE TABLE question_shapes (question INTEGER PRIMARY KEY, option_count "
                                   "INTEGER NOT NULL, answer_mode TEXT NOT NULL)"),
                    QStringLiteral("INSERT INTO question_shapes VALUES (1, 4, 'keine')")});
     },
     "(Frage 1) in der Spalte „answer_mode“ den Wert „keine“"},
    {"table missing",
     [](const QString& path) {
         MakeExamFile(path);
         RunOnFile(path, {QStringLiteral("DROP TABLE student_names")});
     },
     "Tabellen"},
};

class RefusedFile : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RefusedFile, IsRefusedNamingFileAndReasonAndKeepsEveryByte)
{
    const BadFile& bad = GetParam();
    const QString path = PathOf("Klassenarbeit.bogen");
    bad.make(path);
    // Taken after the file was spoiled: opening must neither repair nor touch it.
    const QByteArray before = FileBytes(path);
    // The folder is compared too, since SQLite may put a journal beside the file when it opens
    // one.
    const QStringList entriesBefore = FolderEntries(folder_.path());
    try {
        ExamFile::Open(path);
        FAIL() << "opened: " << bad.name;
    } catch (const ExamFileError& error) {
        // The message shows the path with the separators of the platform.
        EXPECT_TRUE(error.Message().contains(QDir::toNativeSeparators(path))) << error.what();
        EXPECT_TRUE(error.Message().contains(QString::fromUtf8(bad.reason))) << error.what();
        // At most once rather than exactly once, because several reasons do without the word. A
        // message put together from nested errors must not repeat it.
        EXPECT_LE(error.Message().count(QStringLiteral("beschädigt")), 1) << "said once: " << error.what();
    }
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(FolderEntries(folder_.path()), entriesBefore) << "a journal or another file was left";
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& param) {
                             // Test names allow no spaces: "other SQLite database" becomes
                             // "other_SQLite_database".
                             std::string name;
                             for (const char c : std::string(param.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

using RefusedPath = StoreTest;

TEST_F(RefusedPath, MissingFileIsNotCreated)
{
    // SQLite creates a missing database on opening by default; a mistyped name must not leave an
    // empty file behind.
    EXPECT_THROW(ExamFile::Open(PathOf("fehlt.bogen")), ExamFileError);
    EXPECT_TRUE(FolderEntries(folder_.path()).isEmpty());
}

TEST_F(RefusedPath, FolderIsNoExamFile)
{
    // Without the folder the open below would fail as well, but for a missing file, so the test
    // stops here if it cannot be made.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("ordner.bogen")));
    try {
        ExamFile::Open(PathOf("ordner.bogen"));
        FAIL() << "a folder was opened";
    } catch (const ExamFileError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("Ordner"))) << error.what();
    }
}

} // namespace
} // namespace boegen::store::testing
