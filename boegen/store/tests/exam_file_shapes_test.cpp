// Each question its own number of options and answer mode: stored question
// by question only when they differ, so a test of alike questions is the
// file it always was.

#include "store_test_support.h"

#include <functional>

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

// Three to five options, one or several right: as a Moodle bank mixes them.
std::vector<QuestionShape> MixedShapes(int questionCount)
{
    std::vector<QuestionShape> shapes;
    for (int q = 0; q < questionCount; ++q)
        shapes.push_back({3 + q % 3, q % 4 == 3 ? AnswerMode::SeveralRight : AnswerMode::OneRight});
    return shapes;
}

TEST_F(QuestionShapesStore, MixedShapesAreStoredQuestionByQuestionAndReadBack)
{
    const QString path = PathOf("gemischt.bogen");
    ExamFile file = ExamFile::Create(path, FullDefinition(AnswerMode::OneRight));
    const std::vector<model::OptionSet> keyBefore = file.Definition().key;
    file.SetQuestionShapes(MixedShapes(12));
    const model::ExamDefinition stored = file.Definition();
    EXPECT_TRUE(stored.MixedShapes());
    EXPECT_EQ(model::QuestionShapes(stored), MixedShapes(12));
    EXPECT_EQ(stored.optionCount, 5);
    EXPECT_EQ(stored.mode, AnswerMode::SeveralRight);
    // Letters beyond a question's options are dropped: question 1 has three (A to C).
    for (int q = 1; q <= 12; ++q)
        EXPECT_EQ(stored.key[static_cast<std::size_t>(q - 1)],
                  keyBefore[static_cast<std::size_t>(q - 1)] & model::AllOptions(stored.OptionCountOf(q)))
            << q;
    EXPECT_EQ(CountRows(path, QStringLiteral("question_shapes")), 12);
    EXPECT_EQ(ExamFile::Open(path).Definition(), stored);
    EXPECT_EQ(ExamFile::Open(path, ExamFile::OpenMode::ReadOnly).Definition(), stored);

    // A copy keeps them.
    file.SaveCopyAs(PathOf("kopie.bogen"));
    EXPECT_EQ(model::QuestionShapes(ExamFile::Open(PathOf("kopie.bogen")).Definition()), MixedShapes(12));

    // More questions take the shape of the last; fewer drop theirs.
    file.SetQuestionCount(14);
    std::vector<QuestionShape> grown = MixedShapes(12);
    grown.resize(14, grown.back());
    EXPECT_EQ(model::QuestionShapes(ExamFile::Open(path).Definition()), grown);
    file.SetQuestionCount(3);
    EXPECT_EQ(model::QuestionShapes(file.Definition()), MixedShapes(3));
    // The test's option count and mode set every question's.
    file.SetOptionCount(4);
    EXPECT_EQ(
        model::QuestionShapes(file.Definition()),
        (std::vector<QuestionShape>{{4, AnswerMode::OneRight}, {4, AnswerMode::OneRight}, {4, AnswerMode::OneRight}}));
    EXPECT_FALSE(file.Definition().MixedShapes());
    EXPECT_EQ(CountRows(path, QStringLiteral("question_shapes")), 0);
    file.SetQuestionShapes(MixedShapes(3));
    file.SetAnswerMode(AnswerMode::SeveralRight);
    EXPECT_EQ(model::QuestionShapes(file.Definition()),
              (std::vector<QuestionShape>{
                  {3, AnswerMode::SeveralRight}, {4, AnswerMode::SeveralRight}, {5, AnswerMode::SeveralRight}}));
}

TEST_F(QuestionShapesStore, BadShapesAreRefusedAndStoreNothing)
{
    const QString path = PathOf("test.bogen");
    ExamFile file = ExamFile::Create(path, FullDefinition(AnswerMode::SeveralRight));
    const QByteArray before = FileBytes(path);
    const auto refused = [&](const std::vector<QuestionShape>& shapes, const char* message) {
        try {
            file.SetQuestionShapes(shapes);
            ADD_FAILURE() << "stored: " << message;
        } catch (const InvalidInput& error) {
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(message))) << error.what();
        }
        EXPECT_EQ(FileBytes(path), before);
    };
    std::vector<QuestionShape> eleven = MixedShapes(12);
    eleven[6].optionCount = 11;
    refused(eleven, "Frage 7, Antwortmöglichkeiten: Bitte eine ganze Zahl von 2 bis 10 eingeben.");
    refused({}, "Fragen: Bitte eine ganze Zahl von 1 bis 200");
    // Question 2 of the full definition has two right options.
    refused(MixedShapes(12), "Antwortart: Frage 2 hat mehrere richtige Antworten (BD).");
}

// Once a page is read, each question's boxes stay where they are.
TEST_F(QuestionShapesStore, AReadPageLocksEveryQuestionsShape)
{
    model::ExamDefinition definition = FullDefinition(AnswerMode::OneRight);
    model::SetQuestionShapes(definition, MixedShapes(12));
    for (int q = 1; q <= 12; ++q)
        definition.key[static_cast<std::size_t>(q - 1)] &= model::AllOptions(definition.OptionCountOf(q));
    ExamFile file = ExamFile::Create(PathOf("test.bogen"), definition);
    file.StorePage(SamplePage(file.Definition(), 2, 1, 0), false);
    const struct {
        std::function<void(std::vector<QuestionShape>&)> change;
        const char* field;
    } changes[] = {
        {[](std::vector<QuestionShape>& s) { s[5].optionCount = 4; }, "Antwortmöglichkeiten:"},
        {[](std::vector<QuestionShape>& s) { s[5].mode = AnswerMode::SeveralRight; }, "Richtige Antworten je Frage:"},
    };
    for (const auto& c : changes) {
        std::vector<QuestionShape> shapes = MixedShapes(12);
        c.change(shapes);
        EXPECT_THROW(
            {
                try {
                    file.SetQuestionShapes(shapes);
                } catch (const LayoutLocked& locked) {
                    EXPECT_TRUE(locked.Message().startsWith(QString::fromUtf8(c.field))) << locked.what();
                    throw;
                }
            },
            LayoutLocked);
    }
    // The same shapes again move nothing.
    file.SetQuestionShapes(MixedShapes(12));
    EXPECT_EQ(ExamFile::Open(PathOf("test.bogen")).Definition(), file.Definition());
}

} // namespace
} // namespace boegen::store::testing
