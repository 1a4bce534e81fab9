// "boegen grades": the grade table against guessing, a named scale, the
// proposal under a chance and storing it.

#include "command_line_runner.h"

#include "cli/exit_codes.h"
#include "store/exam_file.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boegen::cli {
namespace {

using testing::RunBoegen;

// Runs "boegen grades" on a freshly created test file, checks the printed table and reopens the
// file to see what --apply stored. SetUp makes a new file for each test, so a stored table does
// not carry over to the next test. Within a test it does: the commands run in order on one file,
// and a later call without --scale shows what an earlier --apply left there.
class GradesVerb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp also keeps the test body from running, so no test works on a
        // missing file.
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("bio.bogen"));
        // 20 questions with 1 right of 4, several right allowed: all-or-nothing by default.
        QStringList key;
        // The right options go round A, B, C, D five times; q = 5 gives B.
        for (int q = 0; q < 20; ++q)
            key << QString(QChar(u'A' + q % 4));
        // No pages are stored afterwards: the table and the chances follow from the questions, the
        // options and the key.
        const auto created = RunBoegen({QStringLiteral("create"), path_, QStringLiteral("--title"),
                                        QStringLiteral("Bio"), QStringLiteral("--questions"), QStringLiteral("20"),
                                        QStringLiteral("--options"), QStringLiteral("4"), QStringLiteral("--several"),
                                        QStringLiteral("--key"), key.join(QLatin1Char(','))});
        ASSERT_EQ(created.exitCode, kExitDone) << created.err.toStdString();
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(GradesVerb, ShowsTheFilesTableAsWholePointsWithTheBestGuessersChance)
{
    // Ticking one of four boxes is right with probability 1/4 per question. Reaching at least 9 of
    // 20 that way has a chance of about 0.041, the 4,1 % expected below; 9 of 20 points are the 45
    // %.
    const auto result = RunBoegen({QStringLiteral("grades"), path_});
    ASSERT_EQ(result.exitCode, kExitDone) << result.err.toStdString();
    // "ausreichend" from 9 points: whoever ticks one box per question reaches it with 4,1 %.
    EXPECT_TRUE(result.out.contains(QRegularExpression(QStringLiteral(
        "ausreichend \\(bestanden\\) +9 \\(45 %\\) +4,1 % +wer in jeder Frage 1 Kästchen zufällig ankreuzt"))))
        << result.out.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("Bewertung: alles oder nichts")));
}

TEST_F(GradesVerb, AppliesTheProposalUnderTheChanceAndRefusesWhatTheFileCannotHold)
{
    // The limit is in percent. For the guesser above, 10 points still have a chance of about 1.4
    // %, while 11 have about 0.4 %, so 11 is the lowest pass mark under 1 %.
    const auto proposal = RunBoegen({QStringLiteral("grades"), path_, QStringLiteral("--max-chance"),
                                     QStringLiteral("1"), QStringLiteral("--apply")});
    ASSERT_EQ(proposal.exitCode, kExitDone) << proposal.err.toStdString();
    EXPECT_TRUE(proposal.out.contains(QRegularExpression(QStringLiteral("ausreichend \\(bestanden\\) +11 \\(55 %\\)"))))
        << proposal.out.toStdString();
    // Read from a newly opened file, so this checks what was stored and not what was printed. Rows
    // run from the best grade down; index 3 is "ausreichend".
    EXPECT_EQ(store::ExamFile::Open(path_).Definition().grades[3].minimumPoints, 11.0);

    // Without --apply this just shows the named scale: 95 % of 20 points are 19.
    const auto chamber =
        RunBoegen({QStringLiteral("grades"), path_, QStringLiteral("--scale"), QStringLiteral("kammer")});
    ASSERT_EQ(chamber.exitCode, kExitDone) << chamber.err.toStdString();
    EXPECT_TRUE(chamber.out.contains(QRegularExpression(QStringLiteral("sehr gut +19 \\(95 %\\)"))))
        << chamber.out.toStdString();

    // The 15-point scale: sixteen rows, stored whole and graded by.
    const auto fifteen = RunBoegen({QStringLiteral("grades"), path_, QStringLiteral("--scale"),
                                    QStringLiteral("oberstufe"), QStringLiteral("--apply")});
    ASSERT_EQ(fifteen.exitCode, kExitDone) << fifteen.err.toStdString();
    EXPECT_TRUE(fifteen.out.contains(QStringLiteral("Gespeichert"))) << fifteen.out.toStdString();
    // Held by value, since the ExamFile it comes from is gone after this statement.
    const model::GradeTable stored = store::ExamFile::Open(path_).Definition().grades;
    // The rows run from 15 down to 0 Punkte, so index i holds 15 - i Punkte and index 10 holds 5.
    ASSERT_EQ(stored.size(), 16u);
    EXPECT_EQ(stored.front().grade, QStringLiteral("15 Punkte"));
    EXPECT_EQ(stored.front().minimumPoints, 19.0); // 95 % of 20
    EXPECT_EQ(stored[10].grade, QStringLiteral("5 Punkte"));
    EXPECT_EQ(stored[10].minimumPoints, 9.0); // 45 %
    EXPECT_EQ(stored.back().minimumPoints, 0.0);
    // Shown again from the file: every row, "5 Punkte" passes, "4 Punkte" below it does not.
    const auto shown = RunBoegen({QStringLiteral("grades"), path_});
    ASSERT_EQ(shown.exitCode, kExitDone) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains(QRegularExpression(QStringLiteral("5 Punkte \\(bestanden\\) +9 \\(45 %\\)"))))
        << shown.out.toStdString();
    // The line break is needed because "10 Punkte" ends in "0 Punkte" as well.
    EXPECT_TRUE(shown.out.contains(QRegularExpression(QStringLiteral("\\n0 Punkte +0 ")))) << shown.out.toStdString();
    // This text would also be found within "14 Punkte (bestanden)", so the pass marker may stand
    // on neither row, though 14 is a better grade than 5.
    EXPECT_FALSE(shown.out.contains(QStringLiteral("4 Punkte (bestanden)")));

    // 0 and 100 are refused themselves, so the accepted range lies strictly between them; "abc" is
    // no number.
    for (const char* bad : {"0", "abc", "100"}) {
        const auto refused =
            RunBoegen({QStringLiteral("grades"), path_, QStringLiteral("--max-chance"), QString::fromUtf8(bad)});
        EXPECT_EQ(refused.exitCode, kExitBadInput) << bad;
        EXPECT_TRUE(refused.err.contains(QStringLiteral("--max-chance"))) << refused.err.toStdString();
    }
}

} // namespace
} // namespace boegen::cli
