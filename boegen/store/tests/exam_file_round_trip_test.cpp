// Every field of the definition comes back from the file as stored, also
// after each single change and after the file was closed.

#include "store_test_support.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

namespace boegen::store::testing {
namespace {

using RoundTrip = StoreTest;

TEST_F(RoundTrip, CreatedFileOpensWithEveryField)
{
    const model::ExamDefinition definition = FullDefinition();
    {
        // Closed at the end of the block, so the comparison below reads from the disk.
        const ExamFile file = ExamFile::Create(PathOf("test.bogen"), definition);
        EXPECT_EQ(file.Definition(), definition);
    }
    const ExamFile reopened = ExamFile::Open(PathOf("test.bogen"));
    EXPECT_EQ(reopened.Definition(), definition);
    EXPECT_EQ(reopened.Path(), PathOf("test.bogen"));
    // Built under another name and moved: nothing else is left in the folder.
    EXPECT_EQ(FolderEntries(folder_.path()), QStringList{QStringLiteral("test.bogen")});
}

TEST_F(RoundTrip, FileCarriesApplicationIdAndSchemaVersion)
{
    // The temporary is closed at once, so the header is read from a finished file.
    ExamFile::Create(PathOf("test.bogen"), FullDefinition());
    const QByteArray header = FileBytes(PathOf("test.bogen")).left(100);
    ASSERT_TRUE(header.startsWith("SQLite format 3"));
    // SQLite stores the numbers of its header with the highest byte first. The cast to quint8
    // comes before the shift because char may be signed: a byte of 0xFF would otherwise widen to
    // -1 and spoil the upper bytes.
    const auto bigEndian = [&](int offset) {
        return (static_cast<quint8>(header[offset]) << 24) | (static_cast<quint8>(header[offset + 1]) << 16)
            | (static_cast<quint8>(header[offset + 2]) << 8) | static_cast<quint8>(header[offset + 3]);
    };
    // The SQLite format keeps the application id at offset 68 and the user version at offset 60.
    EXPECT_EQ(bigEndian(68), kApplicationId);
    EXPECT_EQ(bigEndian(60), kSchemaVersion);
}

TEST_F(RoundTrip, CreateWithoutTestIdGivesAFreshOne)
{
    model::ExamDefinition definition = FullDefinition();
    // An empty id asks Create for a new one, which has 16 characters.
    definition.testId.clear();
    const ExamFile file = ExamFile::Create(PathOf("test.bogen"), definition);
    EXPECT_EQ(file.Definition().testId.size(), 16);
}

TEST_F(RoundTrip, CreateNeverReplacesAnExistingFile)
{
    // The file in the way is no database at all; its mere existence has to stop Create, and its
    // content must stay.
    WriteBytes(PathOf("test.bogen"), "Notizen, die bleiben sollen");
    try {
        ExamFile::Create(PathOf("test.bogen"), FullDefinition());
        FAIL() << "an existing file was replaced";
    } catch (const ExamFileError& error) {
        EXPECT_TRUE(error.Message().contains(PathOf("test.bogen"))) << error.what();
    }
    EXPECT_EQ(FileBytes(PathOf("test.bogen")), QByteArray("Notizen, die bleiben sollen"));
}

// `apply` changes the file through the store, `expect` makes the same change on a plain definition
// in memory; the two must agree afterwards.
struct Change {
    const char* name;
    std::function<void(ExamFile&)> apply;
    std::function<void(model::ExamDefinition&)> expect;
};

// Each change, stored alone: the file opened afresh has exactly that change.
TEST_F(RoundTrip, EachSetterIsStoredAtOnce)
{
    // The rows do not build on each other: each gets a new file from FullDefinition. Key entries
    // are bit sets with A as the lowest bit, so 0b10001 means A and E.
    const std::vector<Change> changes = {
        {"title", [](ExamFile& f) { f.SetTitle(QStringLiteral("Nachschreibtermin")); },
         [](model::ExamDefinition& d) { d.title = QStringLiteral("Nachschreibtermin"); }},
        {"copies", [](ExamFile& f) { f.SetCopies(500); }, [](model::ExamDefinition& d) { d.copies = 500; }},
        {"id digits", [](ExamFile& f) { f.SetIdDigits(0); }, [](model::ExamDefinition& d) { d.idDigits = 0; }},
        {"one key entry", [](ExamFile& f) { f.SetKeyOf(5, 0b10001); },
         [](model::ExamDefinition& d) { d.key[4] = 0b10001; }},
        {"whole key", [](ExamFile& f) { f.SetKey(std::vector<model::OptionSet>(12, 0b11111)); },
         [](model::ExamDefinition& d) { d.key.assign(12, 0b11111); }},
        {"class list",
         [](ExamFile& f) {
             // One student replaces the whole list; nothing of the former list may remain.
             f.SetClassList({{QStringLiteral("Ümit"), QStringLiteral("9")}});
         },
         [](model::ExamDefinition& d) {
             d.classList = {{QStringLiteral("Ümit"), QStringLiteral("9")}};
         }},
        {"empty class list", [](ExamFile& f) { f.SetClassList({}); },
         [](model::ExamDefinition& d) { d.classList.clear(); }},
        {"grades",
         [](ExamFile& f) {
             // SetGrades takes the complete table, so the present one is read first and a single
             // minimum changed.
             auto grades = f.Definition().grades;
             grades[2].minimumPoints = 8.75;
             f.SetGrades(grades);
         },
         [](model::ExamDefinition& d) { d.grades[2].minimumPoints = 8.75; }},
        {"option count down drops letters beyond", [](ExamFile& f) { f.SetOptionCount(3); },
         [](model::ExamDefinition& d) {
             // The mask keeps A to C: an entry 0b10001 becomes 0b00001.
             d.optionCount = 3;
             for (auto& set : d.key)
                 set &= 0b111;
         }},
        {"option count up keeps the key", [](ExamFile& f) { f.SetOptionCount(10); },
         [](model::ExamDefinition& d) { d.optionCount = 10; }},
        {"answer mode",
         [](ExamFile& f) {
             // Each question first gets C as its single right option, so the key already fits when
             // the mode changes to OneRight.
             f.SetKey(std::vector<model::OptionSet>(12, 0b100));
             f.SetAnswerMode(model::AnswerMode::OneRight);
         },
         [](model::ExamDefinition& d) {
             d.key.assign(12, 0b100);
             d.mode = model::AnswerMode::OneRight;
         }},
        {"whole definition, test id stays",
         [](ExamFile& f) {
             model::ExamDefinition other =
                 model::NewExamDefinition(QStringLiteral("Neu"), 3, 2, model::AnswerMode::OneRight);
             // A, B and nothing right: a key entry may be empty. Two options leave room for no
             // higher bit.
             other.key = {1, 2, 0};
             other.copies = 2;
             f.SetDefinition(other);
         },
         [](model::ExamDefinition& d) {
             // Saved before `d` is overwritten, because the file keeps its own id when it takes
             // over another definition.
             const QString id = d.testId;
             d = model::NewExamDefinition(QStringLiteral("Neu"), 3, 2, model::AnswerMode::OneRight);
             d.testId = id;
             d.key = {1, 2, 0};
             d.copies = 2;
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A path for each row, since Create refuses an existing file.
        const QString path = PathOf(QStringLiteral("%1.bogen").arg(change.name));
        model::ExamDefinition expected = FullDefinition();
        {
            ExamFile file = ExamFile::Create(path, expected);
            change.apply(file);
            // Applied to the expectation only after the file was created from it unchanged.
            change.expect(expected);
            EXPECT_EQ(file.Definition(), expected);
            // A plain copy of the file while it is open already holds the change.
            ASSERT_TRUE(QFile::copy(path, path + ".kopie"));
        }
        // Both are opened after the writing object is gone; the copy was taken while it was still
        // open.
        EXPECT_EQ(ExamFile::Open(path).Definition(), expected);
        EXPECT_EQ(ExamFile::Open(path + ".kopie").Definition(), expected);
    }
}

TEST_F(RoundTrip, QuestionCountKeepsTheKeyOfRemainingQuestions)
{
    const model::ExamDefinition full = FullDefinition();
    ExamFile file = ExamFile::Create(PathOf("test.bogen"), full);
    // Drops the entries of questions 9 to 12.
    file.SetQuestionCount(8);
    const std::vector<model::OptionSet> firstEight(full.key.begin(), full.key.begin() + 8);
    EXPECT_EQ(file.Definition().key, firstEight);
    // Growing again does not bring them back: questions 9 and 10 start with an empty entry.
    file.SetQuestionCount(10);
    std::vector<model::OptionSet> grown = firstEight;
    grown.resize(10, 0);
    EXPECT_EQ(ExamFile::Open(PathOf("test.bogen")).Definition().key, grown);
}

TEST_F(RoundTrip, QuestionCountCarriesTheGradeTableAlong)
{
    // A default table stays the default of the new count.
    model::ExamDefinition standard = FullDefinition();
    // FullDefinition has a table of its own, so the default for its 12 questions is put in its
    // place here.
    standard.grades = model::DefaultGrades(12);
    ExamFile file = ExamFile::Create(PathOf("standard.bogen"), standard);
    file.SetQuestionCount(40);
    const auto defaults = model::DefaultGrades(40);
    EXPECT_EQ(file.Definition().grades, defaults);

    // The teacher's own table keeps its shares of the points.
    ExamFile own = ExamFile::Create(PathOf("own.bogen"), FullDefinition());
    own.SetQuestionCount(24);
    // From 12 to 24 questions the points double, and each minimum with them; the last grade stays
    // at 0.
    const double doubled[] = {23, 18, 14.5, 10, 4, 0};
    const auto reopened = ExamFile::Open(PathOf("own.bogen")).Definition().grades;
    // Stops on a differing size, as the loop would otherwise read past the end of `doubled`.
    ASSERT_EQ(reopened.size(), std::size(doubled));
    for (std::size_t i = 0; i < reopened.size(); ++i)
        EXPECT_EQ(reopened[i].minimumPoints, doubled[i]) << i;
}

// Two windows on one file: a change in one does not undo the other's.
TEST_F(RoundTrip, ChangeBuildsOnWhatTheFileHoldsNow)
{
    ExamFile first = ExamFile::Create(PathOf("test.bogen"), FullDefinition());
    // Opened before the first object changes anything, so what it read then is outdated by the
    // time it writes.
    ExamFile second = ExamFile::Open(PathOf("test.bogen"));
    first.SetTitle(QStringLiteral("Aus dem ersten Fenster"));
    first.SetKeyOf(1, 0b11);
    // Must not write the old title or the old key back along with the copies.
    second.SetCopies(7);
    second.SetKeyOf(2, 0b110);
    const model::ExamDefinition stored = ExamFile::Open(PathOf("test.bogen")).Definition();
    EXPECT_EQ(stored.title, QStringLiteral("Aus dem ersten Fenster"));
    EXPECT_EQ(stored.copies, 7);
    EXPECT_EQ(stored.key[0], 0b11);
    EXPECT_EQ(stored.key[1], 0b110);
    // The second object also has to show what the first one stored, not just its own changes.
    EXPECT_EQ(second.Definition(), stored);
}

TEST_F(RoundTrip, FileIsOneCompleteFileBetweenChanges)
{
    ExamFile file = ExamFile::Create(PathOf("test.bogen"), FullDefinition());
    file.SetTitle(QStringLiteral("Zwischenstand"));
    // Storing a page is a change of its own and must leave no journal behind either.
    file.StorePage(SamplePage(file.Definition().testId, 1, 1, 0), false);
    // A rollback journal exists only during a change.
    EXPECT_EQ(FolderEntries(folder_.path()), QStringList{QStringLiteral("test.bogen")});
    // A separate named connection looks at the file from outside the store, read-only so that it
    // changes nothing itself.
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("journal-mode"));
    database.setDatabaseName(PathOf("test.bogen"));
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    ASSERT_TRUE(database.open());
    {
        // The query lives in its own block, because it has to be gone before the connection is
        // closed and removed.
        QSqlQuery mode(database);
        ASSERT_TRUE(mode.exec(QStringLiteral("PRAGMA journal_mode")) && mode.next());
        // A switch to write-ahead logging would be recorded in the file and show up here. Recent
        // changes could then sit in a second file, and a plain copy of the test file would lack
        // them.
        EXPECT_EQ(mode.value(0).toString(), QStringLiteral("delete"));
    }
    database.close();
    // Releases the last handle first; Qt warns when a connection is removed while it is still in
    // use.
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("journal-mode"));
}

} // namespace
} // namespace boegen::store::testing
