// What the reading says about a further scan of a page kept with a second
// scan beside it: the same marks as the stored page, or as the second scan.

#include "intake/scan_page_storer.h"
#include "store/exam_file.h"
#include "testing/read_pages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boegen::intake {
namespace {

// The second argument of ReadPageOf is the same 2 on each call, so the scans of this test differ
// only in their marks, file and page number.
model::ReadPage ScanOf(const model::ExamDefinition& definition, const std::vector<QString>& answers,
                       const QString& file, int page)
{
    model::ReadPage read = testsupport::ReadPageOf(definition, 2, answers);
    read.sourceFile = file;
    read.sourcePage = page;
    return read;
}

// A new storer for each scan keeps nothing from the call before: whatever a later scan is compared
// with has to come from the exam file.
PageResult StoreInOwnRun(store::ExamFile& file, const model::ReadPage& read)
{
    reading::PageReading reading;
    reading.page = read;
    return ScanPageStorer(file, false).Store(read.sourceFile, read.sourcePage, reading);
}

TEST(SecondScanMessages, AScanLikeTheKeptSecondScanIsNamedAsSuchNotAsTheStoredPage)
{
    QTemporaryDir folder;
    model::ExamDefinition definition =
        model::NewExamDefinition(QStringLiteral("Bio"), 4, 3, model::AnswerMode::OneRight);
    // Bit 0 is A, bit 1 is B and bit 2 is C, so the key reads A,B,C,A; the original answers match
    // it.
    definition.key = {0b001, 0b010, 0b100, 0b001};
    definition.copies = 3;
    store::ExamFile file = store::ExamFile::Create(folder.filePath(QStringLiteral("bio.bogen")), definition);
    definition = file.Definition();
    const std::vector<QString> original = {"x..", ".x.", "..x", "x.."};
    // Differs from the original in questions 2 and 4.
    const std::vector<QString> copied = {"x..", "x..", "..x", ".x."}; // a photocopy filled in again

    ASSERT_EQ(StoreInOwnRun(file, ScanOf(definition, original, QStringLiteral("/scans/a.pdf"), 1)).outcome,
              store::PageOutcome::Stored);
    // The order matters: the first scan becomes the stored page, the differing one the second scan
    // beside it. ASSERT ends the test here because the rest needs both.
    ASSERT_EQ(StoreInOwnRun(file, ScanOf(definition, copied, QStringLiteral("/scans/b.pdf"), 1)).outcome,
              store::PageOutcome::Conflict);

    // File and page differ from those of b.pdf, so the expected source can only be that of the
    // kept scan.
    const PageResult likeSecond = StoreInOwnRun(file, ScanOf(definition, copied, QStringLiteral("/scans/c.pdf"), 4));
    EXPECT_EQ(likeSecond.outcome, store::PageOutcome::Unchanged);
    EXPECT_EQ(likeSecond.sameMarksSecondScan, QStringLiteral("„b.pdf“, Seite 1"));
    const QString text = PageResultText(likeSecond);
    EXPECT_TRUE(text.contains(QStringLiteral("hat dieselben Kreuze wie der zweite Scan aus „b.pdf“, Seite 1, der "
                                             "schon aufbewahrt ist")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("gespeichert bleibt die Lesung aus „a.pdf“, Seite 1 mit anderen Kreuzen")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("war schon mit denselben Kreuzen"))) << text.toStdString();

    // The outcome is Unchanged here too; only the empty sameMarksSecondScan tells this case from
    // the one above.
    const PageResult likeStored = StoreInOwnRun(file, ScanOf(definition, original, QStringLiteral("/scans/d.pdf"), 2));
    EXPECT_EQ(likeStored.outcome, store::PageOutcome::Unchanged);
    EXPECT_TRUE(likeStored.sameMarksSecondScan.isEmpty());
    EXPECT_TRUE(PageResultText(likeStored)
                    .contains(QStringLiteral("war schon mit denselben Kreuzen aus „a.pdf“, Seite 1 gespeichert")))
        << PageResultText(likeStored).toStdString();
    // Four scans leave one conflict: neither repeated scan added another.
    EXPECT_EQ(file.Conflicts(store::ExamFile::PageImages::Left).size(), 1u);
}

} // namespace
} // namespace boegen::intake
