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

class GradesVerb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("bio.bogen"));
        // 20 questions with 1 right of 4, several right allowed: all-or-nothing by default.
        QStringList key;
        for (int q = 0; q < 20; ++q)
            key << QString(QChar(u'A' + q % 4));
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
    const auto result = RunBoegen({QStringLiteral("grades"), path_});
    ASSERT_EQ(result.exitCode, kExitDone) << result.err.toStdString();
    // "ausreichend" from 9 points: whoever ticks one box per question reaches it with 4,1 %.
    EXPECT_TRUE(result.out.contains(QRegularExpression(
        QStringLiteral("ausreichend \\(bestanden\\) +9 \\(45 %\\) +4,1 % +wer je Frage so viele Kästchen"))))
        << result.out.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("Bewertung: alles oder nichts")));
}

TEST_F(GradesVerb, AppliesTheProposalUnderTheChanceAndRefusesWhatTheFileCannotHold)
{
    const auto proposal = RunBoegen({QStringLiteral("grades"), path_, QStringLiteral("--max-chance"),
                                     QStringLiteral("1"), QStringLiteral("--apply")});
    ASSERT_EQ(proposal.exitCode, kExitDone) << proposal.err.toStdString();
    EXPECT_TRUE(proposal.out.contains(QRegularExpression(QStringLiteral("ausreichend \\(bestanden\\) +11 \\(55 %\\)"))))
        << proposal.out.toStdString();
    EXPECT_EQ(store::ExamFile::Open(path_).Definition().grades[3].minimumPoints, 11.0);

    const auto chamber = RunBoegen({QStringLiteral("grades"), path_, QStringLiteral("--scale"),
                                    QStringLiteral("kammer")});
    ASSERT_EQ(chamber.exitCode, kExitDone) << chamber.err.toStdString();
    EXPECT_TRUE(chamber.out.contains(QRegularExpression(QStringLiteral("sehr gut +19 \\(95 %\\)"))))
        << chamber.out.toStdString();

    const auto fifteen = RunBoegen({QStringLiteral("grades"), path_, QStringLiteral("--scale"),
                                    QStringLiteral("oberstufe"), QStringLiteral("--apply")});
    EXPECT_EQ(fifteen.exitCode, kExitBadInput);
    EXPECT_TRUE(fifteen.out.contains(QStringLiteral("15 Punkte"))) << fifteen.out.toStdString();
    EXPECT_TRUE(fifteen.err.contains(QStringLiteral("sechs Noten"))) << fifteen.err.toStdString();
    EXPECT_EQ(store::ExamFile::Open(path_).Definition().grades[3].minimumPoints, 11.0);

    for (const char* bad : {"0", "abc", "100"}) {
        const auto refused = RunBoegen({QStringLiteral("grades"), path_, QStringLiteral("--max-chance"),
                                        QString::fromUtf8(bad)});
        EXPECT_EQ(refused.exitCode, kExitBadInput) << bad;
        EXPECT_TRUE(refused.err.contains(QStringLiteral("--max-chance"))) << refused.err.toStdString();
    }
}

} // namespace
} // namespace boegen::cli
