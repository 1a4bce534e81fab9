// A shuffled test keeps the order of every copy as it was drawn: read back
// as stored (never drawn again), through reopening, an upgrade and a copy
// saved elsewhere; locked once a page is read; a new shuffle is noticed by
// sheets printed before; the masters of each group count their pupils apart.

#include "store_test_support.h"

#include "model/layout_fingerprint.h"
#include "model/shuffling.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace boegen::store::testing {
namespace {

// Reads the orders with SQL of its own instead of through ExamFile, so the tests compare the text
// that is on the disk. The rows are sorted by version: entry 0 belongs to version 1.
std::vector<QString> StoredOrderTexts(const QString& path)
{
    std::vector<QString> texts;
    // Qt keeps its connections in one registry by name, and adding a name already in use replaces
    // the earlier connection. A fresh UUID keeps this one apart from the others.
    const QString name = QUuid::createUuid().toString();
    {
        // The handle and the query live in a block of their own because Qt wants both gone before
        // removeDatabase is called for their connection.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        // The function returns a value, so the ASSERT macros, which return nothing, cannot be used
        // here. After a failure the list simply stays empty.
        EXPECT_TRUE(database.open());
        QSqlQuery rows(database);
        EXPECT_TRUE(rows.exec(QStringLiteral("SELECT question_order FROM sheet_orders ORDER BY version")));
        while (rows.next())
            texts.push_back(rows.value(0).toString());
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return texts;
}

// The fingerprint and the group come from the definition passed in. Passing a definition kept from
// before a change therefore gives a page of a sheet printed before that change.
model::ReadPage PrintedPage(const model::ExamDefinition& definition, int copy, int page, int variant)
{
    model::ReadPage read = SamplePage(definition, copy, page, variant);
    read.layoutFingerprint = model::LayoutFingerprint(definition, model::SheetLayout::NumberedCopy);
    read.group = model::GroupOfCopy(definition, copy);
    return read;
}

using ShuffledFile = StoreTest;

TEST_F(ShuffledFile, OrdersAreStoredPerCopyAndReadAsStoredNeverDrawnAgain)
{
    const QString path = PathOf("gemischt.bogen");
    {
        ExamFile file = ExamFile::Create(path, FullDefinition(model::AnswerMode::OneRight));
        file.SetShuffling(model::ShuffleMode::Both);
        EXPECT_EQ(file.Definition().shuffling.orders.size(), 31U);
    }
    // An order unlike what the seed draws, as an older program may have drawn it:
    // copy 2 shows the questions backwards with their options in place.
    QStringList backwards;
    // The joined text runs "12:ABCDE 11:ABCDE" and so on down to "1:ABCDE": the place in the list
    // is the position on the sheet, the number before the colon the question shown there.
    for (int question = 12; question >= 1; --question)
        backwards << QStringLiteral("%1:ABCDE").arg(question);
    RunOnFile(
        path,
        {QStringLiteral("UPDATE sheet_orders SET question_order = '%1' WHERE version = 2").arg(backwards.join(u' '))});
    // Taken after the UPDATE, so the order written by hand for copy 2 is among the 31 texts that
    // must survive.
    std::vector<QString> stored = StoredOrderTexts(path);
    ASSERT_EQ(stored.size(), 31U);
    {
        ExamFile file = ExamFile::Open(path);
        const model::ExamDefinition read = file.Definition();
        EXPECT_EQ(model::OrderText(*model::OrderOfCopy(read, 2)), backwards.join(u' '));
        // Changes that leave the orders fitting keep them as they are.
        file.SetTitle(QStringLiteral("Neuer Titel"));
        // The mask has the single bit 2 set, which is option C, so the key still suits a test with
        // one right answer.
        file.SetKeyOf(5, 0b00100);
        // Two copies more than the 31 orders stored so far, so two orders are added and the first
        // 31 must stay as they are.
        file.SetCopies(33);
        file.SetCopies(20); // the orders of copies 21 … 33 stay for when they come back
        file.SaveCopyAs(PathOf("kopie.bogen"));
    }
    EXPECT_EQ(ExamFile::Open(path).Definition().shuffling.orders.size(), 33U);
    for (const QString& copy : {path, PathOf("kopie.bogen")}) {
        const std::vector<QString> after = StoredOrderTexts(copy);
        ASSERT_EQ(after.size(), 33U) << copy.toStdString();
        // This form of std::equal reads as many entries from the second list as the first one has,
        // which is why the size is asserted before. The orders of copies 32 and 33 are left out of
        // the comparison.
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), after.begin())) << copy.toStdString();
    }
    EXPECT_EQ(ExamFile::Open(PathOf("kopie.bogen")).Definition().shuffling,
              ExamFile::Open(path).Definition().shuffling);
}

TEST_F(ShuffledFile, AFileOfTheVersionBeforeIsUpgradedAndShuffledLikeANewOne)
{
    const QString path = PathOf("alt.bogen");
    ExamFile::Create(path, FullDefinition());
    RunOnFile(path, AsWrittenByVersion(7));
    model::Shuffling shuffled;
    {
        ExamFile file = ExamFile::Open(path);
        EXPECT_FALSE(file.Definition().shuffling.Active());
        // With three groups there are three orders, one for each group, and not one for each copy.
        file.SetShuffling(model::ShuffleMode::Questions, 3);
        shuffled = file.Definition().shuffling;
        EXPECT_EQ(shuffled.orders.size(), 3U);
    }
    EXPECT_EQ(ExamFile::Open(path).Definition().shuffling, shuffled);
    EXPECT_EQ(ExamFile::Open(path, ExamFile::OpenMode::ReadOnly).Definition().shuffling, shuffled);
}

TEST_F(ShuffledFile, AReadPageLocksTheOrdersButMoreCopiesGetTheirOwn)
{
    const QString path = PathOf("gemischt.bogen");
    ExamFile file = ExamFile::Create(path, FullDefinition(model::AnswerMode::OneRight));
    file.SetShuffling(model::ShuffleMode::Both);
    model::Question third = file.QuestionAt(3);
    third.text = QStringLiteral("Wie viele Beine hat eine Spinne?");
    file.SetQuestion(3, third);
    const model::ExamDefinition before = file.Definition();
    // Everything after this rests on a page having been read, so the test stops here if the page
    // was not stored.
    ASSERT_EQ(file.StorePage(PrintedPage(before, 4, 1, 0), false), PageOutcome::Stored);

    // Each change here would alter which order a sheet shows, or how its orders are drawn. Keeping
    // the options of question 3 in place belongs here too, although it is set through the question
    // and not through the shuffling.
    const std::pair<const char*, std::function<void()>> locked[] = {
        {"other mode", [&] { file.SetShuffling(model::ShuffleMode::Questions); }},
        {"groups", [&] { file.SetShuffling(model::ShuffleMode::Both, 2); }},
        {"not shuffled", [&] { file.SetShuffling(model::ShuffleMode::None); }},
        {"reshuffled", [&] { file.Reshuffle(); }},
        {"options kept in place",
         [&] {
             model::Question kept = third;
             kept.keepOptionOrder = true;
             file.SetQuestion(3, kept);
         }},
    };
    for (const auto& [name, change] : locked) {
        try {
            change();
            ADD_FAILURE() << name << " was stored";
        } catch (const LayoutLocked& refusal) {
            EXPECT_TRUE(refusal.Message().startsWith(QStringLiteral("Mischen: "))) << name << ": " << refusal.what();
        }
        // Compared after each attempt, so a change that was refused but still left a trace is
        // reported under its own name.
        EXPECT_EQ(file.Definition().shuffling, before.shuffling) << name;
    }
    // A typo in a text is no new order.
    third.text = QStringLiteral("Wie viele Beine hat die Spinne?");
    file.SetQuestion(3, third);
    // Copies that were never printed may still be added: orders 32 to 35 are new, while the 31
    // from before must come first and unchanged.
    file.SetCopies(35);
    const model::Shuffling& shuffling = file.Definition().shuffling;
    ASSERT_EQ(shuffling.orders.size(), 35U);
    EXPECT_TRUE(std::equal(before.shuffling.orders.begin(), before.shuffling.orders.end(), shuffling.orders.begin()));
    EXPECT_EQ(ExamFile::Open(path).Definition().shuffling, shuffling);
}

TEST_F(ShuffledFile, ANewShuffleMakesTheSheetsPrintedBeforeAnotherVersion)
{
    ExamFile file = ExamFile::Create(PathOf("gemischt.bogen"), FullDefinition(model::AnswerMode::OneRight));
    file.SetShuffling(model::ShuffleMode::Questions);
    const model::ExamDefinition printed = file.Definition();
    file.RecordSheetsWritten(model::SheetKind::NumberedCopies);
    EXPECT_TRUE(file.SheetsWrittenForLayout());
    // Only the seed differs in this copy of the definition and the orders are left alone, so the
    // seed by itself must count as a change of layout.
    model::ExamDefinition reshuffled = printed;
    reshuffled.shuffling.seed = QStringLiteral("00000000000000ff");
    EXPECT_TRUE(file.ChangesLayout(reshuffled));
    file.Reshuffle();
    EXPECT_NE(file.Definition().shuffling.seed, printed.shuffling.seed);
    EXPECT_FALSE(file.SheetsWrittenForLayout());
    try {
        // The page carries the fingerprint of the definition from before the reshuffle, which no
        // longer matches the file.
        file.StorePage(PrintedPage(printed, 2, 1, 0), false);
        ADD_FAILURE() << "a sheet of the old shuffle was stored";
    } catch (const InvalidInput& refusal) {
        EXPECT_TRUE(refusal.Message().contains(QStringLiteral("anderen Fassung"))) << refusal.what();
    }
    // The same copy and page with the current fingerprint is accepted, so the refusal before was
    // about the old shuffle and nothing else on the page.
    EXPECT_EQ(file.StorePage(PrintedPage(file.Definition(), 2, 1, 0), false), PageOutcome::Stored);
}

TEST_F(ShuffledFile, AStoredOrderThatBreaksARuleRefusesTheFile)
{
    const QString path = PathOf("gemischt.bogen");
    ExamFile::Create(path, FullDefinition(model::AnswerMode::OneRight)).SetShuffling(model::ShuffleMode::Options);
    // Parses, but names question 1 twelve times.
    QStringList twice;
    for (int position = 1; position <= 12; ++position)
        twice << QStringLiteral("1:BACDE");
    RunOnFile(
        path,
        {QStringLiteral("UPDATE sheet_orders SET question_order = '%1' WHERE version = 2").arg(twice.join(u' '))});
    // Read after the damage was done and before the file is opened, so the comparison at the end
    // shows that a refused opening writes nothing.
    const QByteArray before = FileBytes(path);
    try {
        ExamFile::Open(path);
        ADD_FAILURE() << "opened";
    } catch (const ExamFileError& refusal) {
        EXPECT_EQ(refusal.Fault(), ExamFileFault::Damaged) << refusal.what();
        // The message has to name the copy whose order is broken, here the one changed by the
        // UPDATE.
        EXPECT_TRUE(refusal.Message().contains(QStringLiteral("Exemplar 2"))) << refusal.what();
    }
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(ShuffledFile, GroupsNeedAShuffleAndCountTheirMasterPupilsApart)
{
    ExamFile file = ExamFile::Create(PathOf("gruppen.bogen"), TwoPageDefinition(), model::SheetKind::Master);
    // Two groups without a shuffle are refused, and so are five groups with one. Two groups with a
    // shuffle are accepted afterwards, so neither refusal spoils the file.
    EXPECT_THROW(file.SetShuffling(model::ShuffleMode::None, 2), InvalidInput);
    EXPECT_THROW(file.SetShuffling(model::ShuffleMode::Both, 5), InvalidInput);
    file.SetShuffling(model::ShuffleMode::Both, 2);
    const model::ExamDefinition definition = file.Definition();
    const QString master = model::LayoutFingerprint(definition, model::SheetLayout::MasterGridOnEveryPage);
    // Holds the copy number given to the sheet stored last and is handed to the next call, so the
    // calls to store depend on their order.
    int previous = 0;
    const auto store = [&](int group, const QString& number, int scanPage) {
        model::ReadPage read = SamplePage(definition, 1, 1, scanPage);
        read.master = true;
        // SamplePage was asked for copy 1, but a master sheet carries no copy number of its own.
        // The store assigns one and returns it.
        read.copy = model::kMasterCopy;
        read.group = group;
        read.layoutFingerprint = master;
        read.sourceFile = QStringLiteral("/scans/klasse.pdf");
        read.sourcePage = scanPage;
        read.studentNumber = number;
        const ExamFile::MasterPageStoring storing = file.StoreMasterPage(read, previous);
        previous = storing.copy;
        return storing.copy;
    };
    // The number is the group times 1000 plus a count kept within that group: the first pupil of
    // group 2 gets 2001, the first of group 1 gets 1001, the second of group 2 gets 2002.
    EXPECT_EQ(store(2, QStringLiteral("004711"), 1), 2001);
    EXPECT_EQ(store(1, QStringLiteral("004712"), 2), 1001);
    EXPECT_EQ(store(2, QStringLiteral("004713"), 3), 2002);
    // The same number on a sheet of the other group is not that pupil's page.
    EXPECT_EQ(store(1, QStringLiteral("004711"), 4), 1002);
    try {
        // Group 0 stands for a sheet without a group. The exception leaves the lambda before
        // previous is set, so the next call still passes on 1002.
        store(0, QStringLiteral("004714"), 5);
        ADD_FAILURE() << "a master page without its group was stored";
    } catch (const InvalidInput& refusal) {
        EXPECT_TRUE(refusal.Message().contains(QStringLiteral("keine Gruppe"))) << refusal.what();
    }
    // The pupils are 2001, 1001, 2002 and 1002. The refused page added none.
    EXPECT_EQ(file.ExtraPupils().size(), 4U);
    // The same number and page on a second sheet of group B: a pupil of its own there.
    EXPECT_EQ(store(2, QStringLiteral("004711"), 6), 2003);
}

TEST_F(ShuffledFile, ASecondScanMadeAPupilOfItsOwnKeepsTheGroupOfItsCopy)
{
    ExamFile file = ExamFile::Create(PathOf("gruppen.bogen"), FullDefinition(model::AnswerMode::OneRight));
    file.SetShuffling(model::ShuffleMode::Questions, 3);
    const model::ExamDefinition definition = file.Definition();
    ASSERT_EQ(file.StorePage(PrintedPage(definition, 5, 1, 0), false), PageOutcome::Stored);
    // The same copy and page in another variant does not replace the stored page. It is kept as a
    // conflict, which the teacher's choice then resolves.
    ASSERT_EQ(file.StorePage(PrintedPage(definition, 5, 1, 1), false), PageOutcome::Conflict);
    const long long conflict = file.Conflicts(ExamFile::PageImages::Left).front().id;
    // Copy 5 is of group B, so the pupil made of its second scan counts in B.
    EXPECT_EQ(file.ResolveConflict(conflict, ConflictChoice::NewPupil).copy, 2001);
    // The number 2001 alone does not say which sheet was scanned. The origins of the second scans
    // lead back to copy 5.
    EXPECT_EQ(model::GroupOfPupil(file.Definition(), 2001, file.SecondScanOrigins()), 2);
    const model::ExamDefinition after = file.Definition();
    // The pupil's answers were given on a sheet printed as copy 5, so they must be read in the
    // order of that copy.
    EXPECT_EQ(model::OrderOfPupil(after, 2001, file.SecondScanOrigins()), model::OrderOfCopy(after, 5));
}

} // namespace
} // namespace boegen::store::testing
