// The teacher's scoring is kept in the file: the defaults until one is
// stored, every rule and penalty read back, options that do not suit the
// test refused, and a file of the first version upgraded without losing a
// thing and then able to store one.

#include "store_test_support.h"

namespace boegen::store::testing {
namespace {

using ScoringStore = StoreTest;

// Both fields are overwritten, so a call that names only the rule carries the value-initialised
// fraction, the same as writing {} for the penalty.
grading::ScoringOptions Scoring(grading::SeveralRightScoring rule, grading::PenaltyFraction penalty = {})
{
    grading::ScoringOptions options;
    options.severalRight = rule;
    options.wrongAnswerPenalty = penalty;
    return options;
}

TEST_F(ScoringStore, ANewFileHasTheDefaultsUntilAScoringIsStored)
{
    const QString path = PathOf("neu.bogen");
    {
        ExamFile file = ExamFile::Create(path, FullDefinition(model::AnswerMode::SeveralRight));
        // Scoring() answers with the defaults even when nothing is stored, so only
        // HasStoredScoring() tells an untouched file from one in which the defaults were stored.
        EXPECT_FALSE(file.HasStoredScoring());
        EXPECT_EQ(file.Scoring(), grading::ScoringOptions{});
        file.SetScoring(Scoring(grading::SeveralRightScoring::WeighedTicks));
        EXPECT_TRUE(file.HasStoredScoring());
    }
    // The first ExamFile ended with its block, so the rule compared here can only come from the
    // disk.
    const ExamFile again = ExamFile::Open(path, ExamFile::OpenMode::ReadOnly);
    EXPECT_EQ(again.Scoring(), Scoring(grading::SeveralRightScoring::WeighedTicks));
}

TEST_F(ScoringStore, EveryRuleAndPenaltyReadsBack)
{
    // Penalties are paired with OneRight only, since the store refuses one for a test with several
    // right answers. The fraction 1/1 is the largest penalty in the list.
    const struct {
        model::AnswerMode mode;
        grading::ScoringOptions options;
    } cases[] = {
        {model::AnswerMode::SeveralRight, Scoring(grading::SeveralRightScoring::AllOrNothing)},
        {model::AnswerMode::SeveralRight, Scoring(grading::SeveralRightScoring::WeighedTicks)},
        {model::AnswerMode::OneRight, Scoring(grading::SeveralRightScoring::AllOrNothing, {1, 3})},
        {model::AnswerMode::OneRight, Scoring(grading::SeveralRightScoring::WeighedTicks, {7, 100})},
        {model::AnswerMode::OneRight, Scoring(grading::SeveralRightScoring::AllOrNothing, {1, 1})},
    };
    int index = 0;
    for (const auto& c : cases) {
        // Each case gets a file of its own. The index is already one ahead when a failure prints
        // it: a printed 1 means fall0.bogen.
        const QString path = PathOf(QStringLiteral("fall%1.bogen").arg(index++));
        {
            ExamFile file = ExamFile::Create(path, FullDefinition(c.mode));
            file.SetScoring(c.options);
        }
        EXPECT_EQ(ExamFile::Open(path).Scoring(), c.options) << index;
    }
}

TEST_F(ScoringStore, RefusesOptionsThatDoNotSuitTheTestAndKeepsTheStoredOnes)
{
    ExamFile file = ExamFile::Create(PathOf("mehrere.bogen"), FullDefinition(model::AnswerMode::SeveralRight));
    file.SetScoring(Scoring(grading::SeveralRightScoring::WeighedTicks));
    try {
        file.SetScoring(Scoring(grading::SeveralRightScoring::WeighedTicks, {1, 3}));
        FAIL() << "a penalty with several right answers was stored";
    } catch (const InvalidInput& refused) {
        EXPECT_TRUE(refused.Message().startsWith(QStringLiteral("Minuspunkte"))) << refused.Message().toStdString();
    }
    // These options differ from the stored ones in the rule as well as in the penalty, so the
    // comparison that follows would also notice a refused scoring that was written only in part.
    EXPECT_THROW(file.SetScoring(Scoring(grading::SeveralRightScoring::AllOrNothing, {3, 2})), InvalidInput);
    EXPECT_EQ(file.Scoring(), Scoring(grading::SeveralRightScoring::WeighedTicks));
}

TEST_F(ScoringStore, APenaltyStoredForOneRightAnswerIsLeftOutAfterTheModeChanges)
{
    ExamFile file = ExamFile::Create(PathOf("wechsel.bogen"), FullDefinition(model::AnswerMode::OneRight));
    file.SetScoring(Scoring(grading::SeveralRightScoring::WeighedTicks, {1, 4}));
    file.SetAnswerMode(model::AnswerMode::SeveralRight);
    // The rule survives the change of mode and only the penalty of 1/4 is missing from what
    // Scoring() returns. Whether the stored fraction itself was removed is not checked here.
    EXPECT_EQ(file.Scoring(), Scoring(grading::SeveralRightScoring::WeighedTicks));
}

TEST_F(ScoringStore, AFileOfTheFirstVersionOpensWithTheDefaultsAndStoresAScoring)
{
    // The tables of the first version: a new file without those added later.
    const QString path = PathOf("alt.bogen");
    // The ExamFile is a temporary that ends with this statement, so the file is closed before
    // other SQL is run on it. The definition stays behind for the comparison at the end.
    const model::ExamDefinition created =
        ExamFile::Create(path, FullDefinition(model::AnswerMode::OneRight)).Definition();
    RunOnFile(path, AsWrittenByVersion(1));
    {
        ExamFile file = ExamFile::Open(path);
        EXPECT_FALSE(file.HasStoredScoring());
        EXPECT_EQ(file.Scoring(), grading::ScoringOptions{});
        file.SetScoring(Scoring(grading::SeveralRightScoring::AllOrNothing, {1, 3}));
    }
    const ExamFile again = ExamFile::Open(path);
    EXPECT_EQ(again.Scoring(), Scoring(grading::SeveralRightScoring::AllOrNothing, {1, 3}));
    // Neither the upgrade nor the scoring stored after it may change the definition.
    EXPECT_EQ(again.Definition(), created);
}

} // namespace
} // namespace boegen::store::testing
