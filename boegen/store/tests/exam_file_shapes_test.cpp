// Each question its own number of options and answer mode: stored question
// by question only when they differ, so a test of alike questions is the
// file it always was.

#include "store_test_support.h"

namespace boegen::store::testing {
namespace {

using model::AnswerMode;
using model::QuestionShape;

using QuestionShapesStore = StoreTest;

TEST_F(QuestionShapesStore, AlikeShapesAreStoredAsTheTestsOwnCounts)
{
    const QString path = PathOf("gleich.bogen");
    ExamFile file = ExamFile::Create(path, FullDefinition(AnswerMode::SeveralRight));
    file.SetQuestionShapes(std::vector<QuestionShape>(10, {3, AnswerMode::SeveralRight}));

    ExamFile typed = ExamFile::Create(PathOf("getippt.bogen"), FullDefinition(AnswerMode::SeveralRight));
    typed.SetQuestionCount(10);
    typed.SetOptionCount(3);
    model::ExamDefinition expected = typed.Definition();
    expected.testId = file.Definition().testId;
    EXPECT_EQ(file.Definition(), expected);
    EXPECT_FALSE(file.Definition().MixedShapes());
    // Letters beyond C are gone, and the grade table follows the count.
    EXPECT_EQ(file.Definition().key[3], 0);
    EXPECT_EQ(CountRows(path, QStringLiteral("question_shapes")), 0);
    EXPECT_EQ(ExamFile::Open(path).Definition(), expected);
}

} // namespace
} // namespace boegen::store::testing
