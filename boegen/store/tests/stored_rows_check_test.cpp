// Opening checks every stored row against the definition: a hand-edited row
// (option 40 of five, question 9999, darkness −7.5, copy 9999 of 31, page 0)
// refuses the file naming table, row and column, and the file keeps every
// byte. Every table and column of the schema has its rules.

#include "store_test_support.h"

#include "stored_row_rules.h"

#include "model/layout_fingerprint.h"
#include "model/shuffling.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <map>
#include <set>

namespace boegen::store::testing {
namespace {

// A file the program wrote with a row in every table: pages of two copies
// (copy 1 with both pages), a second scan kept, one made a pupil of its own,
// a teacher's decision, a chosen name, a scoring and sheets written.
void MakeFileWithEveryTable(const QString& path)
{
    // Two pages per sheet are needed so that copy 1 can have a page 2. The hand edits below pick
    // their rows by the copies, pages and questions stored here, so changing these values can
    // leave an edit with nothing to update.
    ExamFile file = ExamFile::Create(path, TwoPageDefinition());
    // Shuffled, so the pages carry the fingerprint of the shuffle they were printed in.
    file.SetShuffling(model::ShuffleMode::Both);
    // Taken after SetShuffling, since the fingerprint is computed from the definition as it then
    // stands. Computed earlier, it would belong to the unshuffled sheets.
    const QString fingerprint = model::LayoutFingerprint(file.Definition(), model::SheetLayout::NumberedCopy);
    // Uses the sample page without the filter by definition, so each page, page 2 too, carries
    // boxes of questions 1 to 12 and six number grid columns.
    const auto page = [&](int copy, int number, int variant) {
        model::ReadPage read = SamplePage(file.Definition().testId, copy, number, variant);
        read.layoutFingerprint = fingerprint;
        return read;
    };
    ASSERT_EQ(file.StorePage(page(1, 1, 0), false), PageOutcome::Stored);
    ASSERT_EQ(file.StorePage(page(1, 2, 0), false), PageOutcome::Stored);
    ASSERT_EQ(file.StorePage(page(2, 1, 0), false), PageOutcome::Stored);
    // Same copy and page as the line before but variant 1, so the contents differ. With replacing
    // switched off, the second scan is kept as a conflict instead of overwriting the first.
    ASSERT_EQ(file.StorePage(page(2, 1, 1), false), PageOutcome::Conflict);
    ASSERT_EQ(file.StorePage(page(1, 1, 1), false), PageOutcome::Conflict);
    // Of the two conflicts only the first in the list is resolved. The other stays and keeps rows
    // in page_conflicts and conflict_boxes, while the resolved one supplies the row in
    // extra_pupils.
    const long long copiedSheet = file.Conflicts(ExamFile::PageImages::Left).front().id;
    ASSERT_EQ(file.ResolveConflict(copiedSheet, ConflictChoice::NewPupil).copy, kFirstExtraCopy);
    file.SetTeacherDecision({2, 1, 3, 4, -1, model::BoxDecision::Marked});
    // Possible only after the conflict became a pupil: before that, this copy number does not
    // exist in the file.
    file.SetStudentName(kFirstExtraCopy, QStringLiteral("Anna-Lena Groß"));
    file.SetScoring({grading::SeveralRightScoring::WeighedTicks, {0, 1}});
    file.RecordSheetsWritten(model::SheetKind::NumberedCopies);
    file.SetKindOfSheets(model::SheetKind::NumberedCopies);
    // A page read again and replaced: a step of the page history.
    ASSERT_EQ(file.StorePage(page(1, 2, 2), true), PageOutcome::Replaced);
    // The question is fetched, changed and handed back whole, which gives question_texts and
    // option_texts their rows. Options count from 0, so "acht" is option 1, the one the edits of
    // option_texts aim at.
    model::Question spider = file.QuestionAt(3);
    spider.text = QStringLiteral("Wie viele Beine hat eine Spinne?");
    spider.options[0].text = QStringLiteral("sechs");
    spider.options[1].text = QStringLiteral("acht");
    spider.options[1].fraction = 100.0;
    file.SetQuestion(3, spider);
}

// A hand edit and where the refusal must point.
struct HandEdit {
    const char* name;
    std::vector<const char*> sql;
    const char* table;
    // The column the refusal blames, which need not be the one edited: deleting the shuffling row
    // is reported at sheet_orders.version.
    const char* column;
    RowFault fault;
    // Text stands in German quotation marks, a number stands bare.
    const char* value; // as the message quotes it
};

// CHECK constraints stop most values a hand edit could store; a program
// that turns them off (or a table rebuilt without them) gets past them.
constexpr char kNoChecks[] = "PRAGMA ignore_check_constraints = ON";

// An UPDATE that matches no row succeeds silently and the file then opens, so each WHERE must fit
// the rows of MakeFileWithEveryTable. Several cases sit right at a limit: question 5 has options 0
// to 4, so 5 is refused as well as 40, and six digits give grid columns 0 to 5. Copy 501 is out of
// range as such, while 9999 could be a further pupil's number and is refused because no such pupil
// is stored. The last case rebuilds page_boxes without column types, since a STRICT table would
// not take the word.
const HandEdit kHandEdits[] = {
    {"unknown way of shuffling",
     {kNoChecks, "UPDATE shuffling SET mode = 'alles'"},
     "shuffling",
     "mode",
     RowFault::UnknownName,
     "„alles“"},
    {"five groups", {kNoChecks, "UPDATE shuffling SET groups = 5"}, "shuffling", "groups", RowFault::OutOfRange, "5"},
    {"seed not hexadecimal",
     {"UPDATE shuffling SET seed = 'Zufall'"},
     "shuffling",
     "seed",
     RowFault::OutOfRange,
     "„Zufall“"},
    {"order of copy 501",
     {kNoChecks, "UPDATE sheet_orders SET version = 501 WHERE version = 2"},
     "sheet_orders",
     "version",
     RowFault::OutOfRange,
     "501"},
    {"order garbled",
     {"UPDATE sheet_orders SET question_order = 'durcheinander' WHERE version = 1"},
     "sheet_orders",
     "question_order",
     RowFault::OutOfRange,
     "„durcheinander“"},
    {"orders of a test no longer shuffled",
     {"DELETE FROM shuffling"},
     "sheet_orders",
     "version",
     RowFault::MissingRow,
     "1"},
    {"option beyond the question's options",
     {"UPDATE page_boxes SET option = 40 WHERE question = 5 AND option = 4"},
     "page_boxes",
     "option",
     RowFault::OutOfRange,
     "40"},
    {"option just beyond the last",
     {"UPDATE page_boxes SET option = 5 WHERE question = 5 AND option = 4"},
     "page_boxes",
     "option",
     RowFault::OutOfRange,
     "5"},
    {"question beyond the test",
     {"UPDATE page_boxes SET question = 9999 WHERE question = 9 AND option = 0"},
     "page_boxes",
     "question",
     RowFault::OutOfRange,
     "9999"},
    {"negative darkness",
     {"UPDATE page_boxes SET darkness = -7.5 WHERE question = 2 AND option = 1"},
     "page_boxes",
     "darkness",
     RowFault::OutOfRange,
     "-7.5"},
    {"unknown decision",
     {"UPDATE page_boxes SET decision = 'vielleicht' WHERE question = 2 AND option = 1"},
     "page_boxes",
     "decision",
     RowFault::UnknownName,
     "„vielleicht“"},
    {"number grid column beyond the digits",
     {"UPDATE page_boxes SET id_column = 6 WHERE question = 0 AND id_column = 5"},
     "page_boxes",
     "id_column",
     RowFault::OutOfRange,
     "6"},
    {"answer box with a grid column",
     {"UPDATE page_boxes SET id_column = 2 WHERE question = 1 AND option = 0"},
     "page_boxes",
     "id_column",
     RowFault::OutOfRange,
     "2"},
    {"box of a page that is not there",
     {"PRAGMA foreign_keys = OFF",
      "UPDATE page_boxes SET page_id = 99 WHERE page_id = 1 AND question = 1 AND option = 0"},
     "page_boxes",
     "page_id",
     RowFault::MissingRow,
     "99"},
    {"copy 9999 that is no pupil",
     {"UPDATE scanned_pages SET copy = 9999 WHERE copy = 2"},
     "scanned_pages",
     "copy",
     RowFault::MissingRow,
     "9999"},
    {"copy beyond any test's copies",
     {"UPDATE scanned_pages SET copy = 501 WHERE copy = 2"},
     "scanned_pages",
     "copy",
     RowFault::OutOfRange,
     "501"},
    {"page 0",
     {"UPDATE scanned_pages SET page = 0 WHERE copy = 2"},
     "scanned_pages",
     "page",
     RowFault::OutOfRange,
     "0"},
    {"page beyond the sheet",
     {"UPDATE scanned_pages SET page = 4 WHERE copy = 1 AND page = 2"},
     "scanned_pages",
     "page",
     RowFault::OutOfRange,
     "4"},
    {"scan of another test",
     {"UPDATE scanned_pages SET test_id = '0123456789abcdef' WHERE copy = 2"},
     "scanned_pages",
     "test_id",
     RowFault::OtherTest,
     "„0123456789abcdef“"},
    {"student number of letters",
     {"UPDATE scanned_pages SET student_number = '12ab' WHERE copy = 2"},
     "scanned_pages",
     "student_number",
     RowFault::OutOfRange,
     "„12ab“"},
    {"second scan with darkness 2",
     {"UPDATE conflict_boxes SET darkness = 2 WHERE question = 3 AND option = 1"},
     "conflict_boxes",
     "darkness",
     RowFault::OutOfRange,
     "2"},
    {"second scan of copy 0",
     {"UPDATE page_conflicts SET copy = 0"},
     "page_conflicts",
     "copy",
     RowFault::OutOfRange,
     "0"},
    {"teacher's decision of option 40",
     {"UPDATE teacher_decisions SET option = 40"},
     "teacher_decisions",
     "option",
     RowFault::OutOfRange,
     "40"},
    {"teacher's decision unknown",
     {"UPDATE teacher_decisions SET decision = 'egal'"},
     "teacher_decisions",
     "decision",
     RowFault::UnknownName,
     "„egal“"},
    {"name of copy 9999",
     {"UPDATE student_names SET copy = 9999"},
     "student_names",
     "copy",
     RowFault::MissingRow,
     "9999"},
    {"key of question 99",
     {"UPDATE answer_key SET question = 99 WHERE question = 50"},
     "answer_key",
     "question",
     RowFault::OutOfRange,
     "99"},
    {"question count against its check",
     {kNoChecks, "UPDATE test SET question_count = 999"},
     "test",
     "question_count",
     RowFault::OutOfRange,
     "999"},
    {"extra pupil among the copies",
     {kNoChecks, "UPDATE extra_pupils SET copy = 5"},
     "extra_pupils",
     "copy",
     RowFault::OutOfRange,
     "5"},
    {"grade row 9 in the first table",
     {kNoChecks, "UPDATE grades SET position = 9 WHERE position = 6"},
     "grades",
     "position",
     RowFault::OutOfRange,
     "9"},
    {"sheets of an unknown kind",
     {kNoChecks, "UPDATE sheet_kind SET kind = 'plakat'"},
     "sheet_kind",
     "kind",
     RowFault::UnknownName,
     "„plakat“"},
    {"penalty above a point",
     {kNoChecks, "UPDATE scoring SET penalty_numerator = 7, penalty_denominator = 3"},
     "scoring",
     "penalty_numerator",
     RowFault::OutOfRange,
     "7"},
    {"fingerprint of the wrong length",
     {"UPDATE sheet_outputs SET fingerprint = 'abc'"},
     "sheet_outputs",
     "fingerprint",
     RowFault::OutOfRange,
     "„abc“"},
    {"a question's options beyond ten",
     {kNoChecks, "INSERT INTO question_shapes SELECT question, 5, 'mehrere' FROM answer_key",
      "UPDATE question_shapes SET option_count = 11 WHERE question = 7"},
     "question_shapes",
     "option_count",
     RowFault::OutOfRange,
     "11"},
    {"text of an option the question lacks",
     {"UPDATE option_texts SET option = 7 WHERE option = 1"},
     "option_texts",
     "option",
     RowFault::OutOfRange,
     "7"},
    {"Moodle grade of 300 per cent",
     {kNoChecks, "UPDATE option_texts SET moodle_fraction = 300 WHERE option = 1"},
     "option_texts",
     "moodle_fraction",
     RowFault::OutOfRange,
     "300"},
    {"option order neither kept nor shuffled",
     {kNoChecks, "UPDATE question_texts SET keep_option_order = 2"},
     "question_texts",
     "keep_option_order",
     RowFault::OutOfRange,
     "2"},
    {"image 25 of a question",
     {kNoChecks, "INSERT INTO question_images (question, position, name, data) VALUES (3, 25, 'netz.png', X'00')"},
     "question_images",
     "position",
     RowFault::OutOfRange,
     "25"},
    {"replaced page kept for a copy beyond the copies",
     {"UPDATE history_parts SET copy = 777 WHERE part = 'seite'"},
     "history_parts",
     "copy",
     RowFault::OutOfRange,
     "777"},
    {"replaced page kept with darkness 3",
     {"UPDATE history_boxes SET darkness = 3 WHERE question = 4 AND option = 2"},
     "history_boxes",
     "darkness",
     RowFault::OutOfRange,
     "3"},
    {"history step of an unknown kind",
     {kNoChecks, "UPDATE page_history SET kind = 'gemalt'"},
     "page_history",
     "kind",
     RowFault::UnknownName,
     "„gemalt“"},
    {"text in a number column of a table rebuilt without STRICT",
     {"ALTER TABLE page_boxes RENAME TO old_boxes",
      "CREATE TABLE page_boxes (page_id, question, option, id_column, darkness, decision, "
      "PRIMARY KEY (page_id, question, option, id_column))",
      "INSERT INTO page_boxes SELECT * FROM old_boxes", "DROP TABLE old_boxes",
      "UPDATE page_boxes SET option = 'vier' WHERE question = 5 AND option = 3"},
     "page_boxes",
     "option",
     RowFault::WrongType,
     "„vier“"},
};

class HandEditedFile : public StoreTest, public ::testing::WithParamInterface<HandEdit> {};

// Each case gets its own folder and a newly made file, edits it, and then tries both ways of
// opening it. Refusal, wording and untouched bytes are checked together, because a refused file is
// one the teacher may still want to repair.
TEST_P(HandEditedFile, IsRefusedNamingTableRowAndColumnAndKeepsEveryByte)
{
    const HandEdit& edit = GetParam();
    const QString path = PathOf("Klassenarbeit.bogen");
    MakeFileWithEveryTable(path);
    // The control: if the file were refused before the edit, a refusal afterwards would prove
    // nothing about the edited row.
    ASSERT_NO_THROW(ExamFile::Open(path).Definition()) << "the file as the program wrote it opens";
    QStringList statements;
    for (const char* sql : edit.sql)
        statements << QString::fromUtf8(sql);
    RunOnFile(path, statements);
    // Taken after the edit, so the comparison at the end measures only what the two attempts to
    // open did.
    const QByteArray before = FileBytes(path);
    const QStringList entriesBefore = FolderEntries(folder_.path());

    // Opening for writing is the mode that could upgrade the file or start a journal, so it is
    // tried too and must refuse before changing anything.
    for (const ExamFile::OpenMode mode : {ExamFile::OpenMode::ReadWrite, ExamFile::OpenMode::ReadOnly}) {
        try {
            ExamFile::Open(path, mode);
            // Records the failure and goes on, so the other mode and the byte comparison still run
            // for this edit.
            ADD_FAILURE() << "opened after: " << edit.name;
        } catch (const StoredRowError& error) {
            // Fault() gives the general reason a file was refused, Kind() the exact rule the row
            // broke.
            EXPECT_EQ(error.Fault(), ExamFileFault::StoredRow);
            EXPECT_EQ(error.Kind(), edit.fault) << error.what();
            EXPECT_EQ(error.Table(), QString::fromUtf8(edit.table)) << error.what();
            EXPECT_EQ(error.Column(), QString::fromUtf8(edit.column)) << error.what();
            EXPECT_FALSE(error.Row().isEmpty());
            const QString message = error.Message();
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << error.what();
            EXPECT_TRUE(message.contains(QStringLiteral("Tabelle „%1“").arg(edit.table))) << error.what();
            EXPECT_TRUE(message.contains(QStringLiteral("Zeile %1").arg(error.Row()))) << error.what();
            // Column and value are looked for as one phrase. A short value such as 5 could
            // otherwise match a digit in the path or the row number.
            EXPECT_TRUE(message.contains(QStringLiteral("Spalte „%1“ den Wert %2").arg(edit.column, edit.value)))
                << error.what();
            EXPECT_TRUE(message.contains(QStringLiteral("erlaubt ist"))) << error.what();
        }
    }
    EXPECT_EQ(FileBytes(path), before);
    // Hidden names are listed too, so a leftover file fails the test even when the exam file
    // itself is unchanged.
    EXPECT_EQ(FolderEntries(folder_.path()), entriesBefore) << "a journal or another file was left";
}

INSTANTIATE_TEST_SUITE_P(Edits, HandEditedFile, ::testing::ValuesIn(kHandEdits),
                         [](const ::testing::TestParamInfo<HandEdit>& param) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so "page
                             // 0" becomes "page_0". Two cases that differ only in other characters
                             // would get the same name and clash. The cast is needed because
                             // isalnum is undefined for negative char values, which the bytes of
                             // an umlaut can be.
                             for (const char c : std::string(param.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

using MasterPupils = StoreTest;

// A master pupil's number says the group his sheet shows (B from 2001): a
// number outside every group of the test would grade him by the test as
// written. As the program writes them, group A's and B's pupils open; a
// hand-edited number outside them is refused naming table, row and column;
// without groups every number from 1001 is a master pupil's.
TEST_F(MasterPupils, OfATestInGroupsLieInTheRangeOfTheirGroup)
{
    // Each edit is tried on a test with two groups and on one without, since the same number can
    // be wrong in the first and right in the second.
    for (const int groups : {2, 0}) {
        SCOPED_TRACE(groups);
        const QString path = PathOf(QStringLiteral("gruppen-%1.bogen").arg(groups));
        {
            ExamFile file = ExamFile::Create(path, TwoPageDefinition(), model::SheetKind::Master);
            if (groups > 0)
                file.SetShuffling(model::ShuffleMode::Both, groups);
            // Read after SetShuffling, so that the fingerprint below fits the groups and the
            // shuffle.
            const model::ExamDefinition definition = file.Definition();
            // Counts the scans 1 and 2 and feeds the variant, the source page and the last digit
            // of the student number. The two pages thus differ in all three and stand for two
            // pupils with the numbers 004711 and 004712.
            int scanPage = 0;
            // One pupil for each group, or two pupils with group 0 when the test has no groups.
            for (const int group : groups > 0 ? std::vector<int>{1, 2} : std::vector<int>{0, 0}) {
                model::ReadPage read = SamplePage(definition, 1, 1, ++scanPage);
                read.master = true;
                // Every sheet from a master carries the same copy number. The pupil's own number
                // is given out only when the page is stored.
                read.copy = model::kMasterCopy;
                read.group = group;
                read.layoutFingerprint =
                    model::LayoutFingerprint(definition, model::SheetLayout::MasterGridOnEveryPage);
                // Source file and page replace the sample's values, so both sheets look like pages
                // of a single scanned stack.
                read.sourceFile = QStringLiteral("/scans/klasse.pdf");
                read.sourcePage = scanPage;
                read.studentNumber = QStringLiteral("00471%1").arg(scanPage);
                file.StoreMasterPage(read, 0);
            }
            // Ends the block with both pupils stored; file then closes, so the copies made below
            // are taken from a finished file.
            EXPECT_EQ(file.ExtraPupils().size(), 2U);
        }
        ASSERT_NO_THROW(ExamFile::Open(path).Definition()) << "the file as the program wrote it opens";

        struct Case {
            const char* name;
            int from;
            int to;
            bool refused;
        };
        // Groups A and B number from 1001 and 2001, so the second pupil is 2001. Without groups
        // the numbers simply go on from 1001, which makes the second one 1002.
        const int second = groups > 0 ? 2001 : 1002;
        // 3001 would open a third group and 2000 lies in the gap between 1999 and 2001, so both
        // are refused with two groups. 2999 is the last number of B and has to pass. Without
        // groups all three pass.
        const Case cases[] = {
            {"group C of two", second, 3001, groups > 0},
            {"between group A and B", 1001, 2000, groups > 0},
            {"the last of group B", second, 2999, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const QString edited = PathOf(QStringLiteral("bearbeitet-%1.bogen").arg(groups));
            // QFile::copy does not overwrite, and the three cases share one file name, so the copy
            // of the case before has to go first.
            QFile::remove(edited);
            ASSERT_TRUE(QFile::copy(path, edited));
            // Pupil and page get the new number together. If only one changed, the page would name
            // a pupil who is not there, and the refusal could come from that instead of from the
            // group.
            RunOnFile(edited,
                      {QStringLiteral("UPDATE extra_pupils SET copy = %1 WHERE copy = %2").arg(c.to).arg(c.from),
                       QStringLiteral("UPDATE scanned_pages SET copy = %1 WHERE copy = %2").arg(c.to).arg(c.from)});
            const QByteArray before = FileBytes(edited);
            try {
                ExamFile::Open(edited, ExamFile::OpenMode::ReadOnly);
                // Reached when the file opened, which is right only for the cases not marked as
                // refused; the handler checks the opposite.
                EXPECT_FALSE(c.refused) << "opened";
            } catch (const StoredRowError& error) {
                EXPECT_TRUE(c.refused) << error.what();
                EXPECT_EQ(error.Kind(), RowFault::OutsideGroup) << error.what();
                EXPECT_EQ(error.Table(), QStringLiteral("extra_pupils"));
                EXPECT_EQ(error.Column(), QStringLiteral("copy"));
                // The number stands in the text three times as %1, and a single arg call fills
                // every occurrence. The whole sentence is compared, so a change to its wording or
                // to the group ranges has to be made here as well.
                EXPECT_TRUE(error.Message().contains(
                    QStringLiteral(
                        "Tabelle „extra_pupils“ (weitere Personen) hat in der Zeile copy %1 (Bogen %1) in der Spalte "
                        "„copy“ den Wert %1; erlaubt ist bei einer Person aus einer Kopiervorlage eine Nummer ihrer "
                        "Gruppe (A von 1001 bis 1999, B von 2001 bis 2999).")
                        .arg(c.to)))
                    << error.what();
            }
            // Holds for accepted files too: opening read-only must not write.
            EXPECT_EQ(FileBytes(edited), before);
        }
    }
}

using UsedCopies = StoreTest;

// Fewer copies would leave read pages, a teacher's decision or a chosen
// name without a copy, and the file would no longer open.
TEST_F(UsedCopies, StayWhenTheCopiesAreLowered)
{
    const QString path = PathOf("Klassenarbeit.bogen");
    ExamFile file = ExamFile::Create(path, FullDefinition());
    file.StorePage(SamplePage(file.Definition().testId, 4, 1, 0), false);
    // Copy 9 has only a teacher's decision and copy 4 only a page, so the highest copy in use is
    // known from the decision alone.
    file.SetTeacherDecision({9, 1, 2, 1, -1, model::BoxDecision::Marked});
    const QByteArray before = FileBytes(path);
    // 3 lies below both used copies; 8 keeps the page of copy 4 but would still cut off the
    // decision of copy 9. The message names copy 9 in both cases, the highest one in use.
    for (const int copies : {3, 8}) {
        try {
            file.SetCopies(copies);
            ADD_FAILURE() << "copies lowered to " << copies;
        } catch (const InvalidInput& error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Exemplare: Von Bogen 9 "))) << error.what();
        }
    }
    // Compared before the allowed change below, which does write to the file.
    EXPECT_EQ(FileBytes(path), before);
    // The lowest count that still covers copy 9, so the limit itself is allowed.
    file.SetCopies(9);
    EXPECT_EQ(ExamFile::Open(path).Definition().copies, 9);
}

// Earlier versions let the teacher lower the copies after reading: such a
// file keeps its pages of the copies beyond the count and still opens.
TEST_F(UsedCopies, LoweredBeforeTheyWereCheckedStillOpen)
{
    const QString path = PathOf("Klassenarbeit.bogen");
    MakeFileWithEveryTable(path);
    // Set by SQL because SetCopies would refuse it: pages of copy 2 are stored. The file is closed
    // by then, as MakeFileWithEveryTable has returned.
    RunOnFile(path, {QStringLiteral("UPDATE test SET copies = 1")});
    ExamFile file = ExamFile::Open(path);
    EXPECT_EQ(file.Definition().copies, 1);
    // Copy 2 lies above the count of 1 and its page is still served, so opening may not use the
    // test's own count as the limit for stored pages.
    EXPECT_TRUE(file.PageOf(2, 1).has_value());
}

// The tables and columns of a file as SQLite lists them.
std::map<QString, std::set<QString>> ColumnsOfFile(const QString& path)
{
    std::map<QString, std::set<QString>> columns;
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        EXPECT_TRUE(database.open());
        QSqlQuery tables(database);
        // Nothing is filtered out, so a table SQLite adds by itself, such as sqlite_sequence for
        // AUTOINCREMENT, would be listed too and would then need rules and a place in the README.
        EXPECT_TRUE(tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")));
        while (tables.next()) {
            const QString table = tables.value(0).toString();
            // A second query on the same connection, because the outer one is still stepping
            // through the table names.
            QSqlQuery info(database);
            EXPECT_TRUE(info.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)));
            while (info.next())
                columns[table].insert(info.value(0).toString());
        }
        // Closed inside the block and removed after it, when both kinds of query are gone and
        // nothing uses the connection any more.
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return columns;
}

using StoredRowRules = StoreTest;

// A table added in a schema step needs its rules before a file with it opens.
TEST_F(StoredRowRules, CoverEveryTableAndColumnOfTheSchema)
{
    // Compares names in both directions: what a new file contains against what the rules list. A
    // column missing on either side fails, so schema and rules have to be changed together.
    const QString path = PathOf("neu.bogen");
    ExamFile::Create(path, FullDefinition());
    const std::map<QString, std::set<QString>> schema = ColumnsOfFile(path);

    std::map<QString, std::set<QString>> checked;
    // The rules are built for given limits, but only table and column names are compared here, so
    // these numbers just have to fit each other: ten questions need ten option counts.
    RowLimits limits;
    limits.questions = 10;
    limits.copies = 5;
    limits.pages = 2;
    limits.optionsOfQuestion.assign(10, 4);
    for (const TableRules& table : StoredTableRules(limits)) {
        EXPECT_FALSE(table.title.isEmpty()) << table.table.toStdString();
        // A reference into the map, so the inserts below fill checked itself. A table without
        // columns still gets an entry.
        std::set<QString>& columns = checked[table.table];
        for (const ColumnType& column : table.columns) {
            // insert reports false for a name already in the set, which is how a column listed
            // twice is noticed.
            EXPECT_TRUE(columns.insert(column.column).second)
                << table.table.toStdString() << "." << column.column.toStdString() << " listed twice";
        }
        // Run after all columns are in the set; keys and rules may only name columns that have a
        // type.
        for (const QString& key : table.keyColumns)
            EXPECT_TRUE(columns.contains(key)) << table.table.toStdString() << ": key " << key.toStdString();
        for (const RowRule& rule : table.rules)
            EXPECT_TRUE(columns.contains(rule.column))
                << table.table.toStdString() << ": rule of " << rule.column.toStdString();
    }
    for (const auto& [table, columns] : schema) {
        const auto found = checked.find(table);
        if (found == checked.end()) {
            ADD_FAILURE() << "table " << table.toStdString() << " has no rules in stored_row_rules.cpp";
            // Without rules there is nothing to compare the columns with, and found must not be
            // read.
            continue;
        }
        for (const QString& column : columns)
            EXPECT_TRUE(found->second.contains(column))
                << table.toStdString() << "." << column.toStdString() << " has no type in stored_row_rules.cpp";
        for (const QString& column : found->second)
            EXPECT_TRUE(columns.contains(column))
                << table.toStdString() << "." << column.toStdString() << " is not in the schema";
    }
    // The loop above walks the tables of the file, so rules for a table that was dropped or
    // misspelt show up only here.
    for (const auto& [table, columns] : checked)
        EXPECT_TRUE(schema.contains(table)) << "rules for " << table.toStdString() << ", a table not in the schema";
}

// The README's description of the file names the version this program
// writes and every table a new file has.
TEST_F(StoredRowRules, TheReadmeNamesTheSchemaVersionAndEveryTable)
{
    // The path is a macro set by the build, so the test reads the README itself and not a copy in
    // its folder.
    QFile readme(QStringLiteral(README_PATH));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // Raising kSchemaVersion fails here until the README gives the new number in exactly this
    // form.
    EXPECT_TRUE(text.contains(QStringLiteral("`user_version` = schema version (%1)").arg(kSchemaVersion)));
    const QString path = PathOf("neu.bogen");
    ExamFile::Create(path, FullDefinition());
    // The backticks belong to the search text: without them `grades` would also be found inside
    // `further_grades` and its own entry could be missing unnoticed.
    for (const auto& [table, columns] : ColumnsOfFile(path))
        EXPECT_TRUE(text.contains(QStringLiteral("`%1`").arg(table))) << table.toStdString() << " not in the README";
}

} // namespace
} // namespace boegen::store::testing
