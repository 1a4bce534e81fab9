/*
 * Checks which questions are accepted and which weights their options get for Moodle. The first
 * tests break a valid question in one way at a time and expect CheckQuestion to name the kind of
 * problem, while CheckImportedQuestion additionally demands a right option. The weight tests store
 * fractions beside the key and follow when MoodleFraction returns them and when it falls back to
 * computed ones.
 */
#include "model/question.h"

#include <gtest/gtest.h>

#include <functional>

namespace boegen::model {
namespace {

// The bits of right stand for the options, the lowest for the first: 0b0110 marks B and C. The
// text is already canonical rich text, so the question passes CheckQuestion before a test breaks
// it.
Question FourOptions(AnswerMode mode, OptionSet right)
{
    Question question = BareQuestion(4, mode, right);
    question.text = QStringLiteral("Welche Organelle enthält die <b>Erbinformation</b>?");
    question.options[0].text = QStringLiteral("Zellkern");
    return question;
}

// breakIt gets a fresh valid question and violates one rule; what only labels the failure message.
struct BrokenQuestion {
    const char* what;
    std::function<void(Question&)> breakIt;
    QuestionProblem problem;
};

TEST(Question, EveryBrokenRuleHasItsKind)
{
    const std::vector<BrokenQuestion> cases = {
        {"one option", [](Question& q) { q.options.resize(1); }, QuestionProblem::TooFewOptions},
        {"eleven options", [](Question& q) { q.options.resize(11); }, QuestionProblem::TooManyOptions},
        {"two right of one", [](Question& q) { q.options[2].right = true; }, QuestionProblem::SeveralRightInOneRight},
        {"long title", [](Question& q) { q.title = QString(kMaxQuestionTitleLength + 1, u'x'); },
         QuestionProblem::TitleTooLong},
        {"long text", [](Question& q) { q.text = QString(kMaxQuestionTextLength + 1, u'x'); },
         QuestionProblem::TextTooLong},
        {"long option", [](Question& q) { q.options[3].text = QString(kMaxOptionTextLength + 1, u'x'); },
         QuestionProblem::TextTooLong},
        {"html not canonical", [](Question& q) { q.options[1].text = QStringLiteral("<strong>x</strong>"); },
         QuestionProblem::NotRichText},
        {"image not there", [](Question& q) { q.text = QStringLiteral("<img src=\"a.png\">"); },
         QuestionProblem::ImageMissing},
        {"image twice",
         [](Question& q) {
             // Same name, different bytes: a src in the text could not tell which of the two is
             // meant, so names must be unique within a question.
             q.images = {{QStringLiteral("a.png"), "x"}, {QStringLiteral("a.png"), "y"}};
         },
         QuestionProblem::BadImageName},
        {"image name with slash",
         [](Question& q) {
             q.images = {{QStringLiteral("../a.png"), "x"}};
         },
         QuestionProblem::BadImageName},
        {"empty image",
         [](Question& q) {
             // An image without bytes is expected under ImageTooLarge, so that kind does not only
             // stand for too many bytes.
             q.images = {{QStringLiteral("a.png"), {}}};
         },
         QuestionProblem::ImageTooLarge},
        {"fraction beyond 100", [](Question& q) { q.options[0].fraction = 150.0; },
         QuestionProblem::FractionOutOfRange},
        {"title with line break", [](Question& q) { q.title = QStringLiteral("a\nb"); },
         QuestionProblem::ControlCharacter},
    };
    for (const BrokenQuestion& broken : cases) {
        Question question = FourOptions(AnswerMode::OneRight, 0b0001);
        // Proves that the starting question is valid, so the problem found afterwards comes from
        // breakIt alone.
        ASSERT_TRUE(CheckQuestion(question).ok());
        broken.breakIt(question);
        const QuestionCheck check = CheckQuestion(question);
        EXPECT_EQ(check.problem, broken.problem) << broken.what << ": " << check.reason.toStdString();
        EXPECT_FALSE(check.reason.isEmpty()) << broken.what;
    }
}

TEST(Question, OnlyAnImportedQuestionNeedsARightOption)
{
    // Mask 0 leaves every option wrong, even in the mode with one right answer; that is accepted
    // as a question and refused only on import.
    const Question open = FourOptions(AnswerMode::OneRight, 0);
    EXPECT_TRUE(CheckQuestion(open).ok());
    EXPECT_EQ(CheckImportedQuestion(open).problem, QuestionProblem::NoRightOption);
    EXPECT_TRUE(CheckImportedQuestion(FourOptions(AnswerMode::SeveralRight, 0b0110)).ok());
}

TEST(Question, MoodleFractionKeepsStoredWeightsWhileAllAgreeWithTheKey)
{
    // Several right: B and C right, their weights add up to 100.
    Question several = FourOptions(AnswerMode::SeveralRight, 0b0110);
    // In the order A to D: the right ones add up to 70 + 30 = 100 and the wrong ones are negative.
    // Computed weights would be 50 for B and C, so reading 70 and 30 shows that the stored ones
    // are used.
    const double weights[] = {-50.0, 70.0, 30.0, -100.0};
    for (int i = 0; i < 4; ++i)
        several.options[static_cast<std::size_t>(i)].fraction = weights[i];
    ASSERT_TRUE(StoredFractionsAgree(several));
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(MoodleFraction(several, i), weights[i]);

    // The key changed (D right now): D's -100 disagrees, so all are the
    // program's own, 100/k for the right and -100/(z-k) for the wrong.
    several.options[3].right = true;
    EXPECT_FALSE(StoredFractionsAgree(several));
    // Now 3 of 4 are right and A is the only wrong option: -100 / (4 - 3) = -100, no longer its
    // stored -50.
    EXPECT_DOUBLE_EQ(MoodleFraction(several, 0), -100.0);
    EXPECT_DOUBLE_EQ(MoodleFraction(several, 1), 100.0 / 3);
    EXPECT_DOUBLE_EQ(MoodleFraction(several, 3), 100.0 / 3);
    // Grades of the right ones that do not add up to 100 are not Moodle's either.
    several.options[3] = {QStringLiteral("D"), false, -100.0};
    // D is wrong with -100 again, which fits the key, but B and C now give 70 + 20 = 90.
    several.options[2].fraction = 20.0;
    EXPECT_FALSE(StoredFractionsAgree(several));

    // Without stored fractions the weights come from the key: 3 of 5 right give 100 / 3 each, the
    // 2 wrong ones -100 / 2 = -50.
    const Question plain = BareQuestion(5, AnswerMode::SeveralRight, 0b00111);
    EXPECT_DOUBLE_EQ(MoodleFraction(plain, 0), 100.0 / 3);
    EXPECT_DOUBLE_EQ(MoodleFraction(plain, 4), -50.0);

    // One right: a partly right option keeps its 50 while the right one has 100.
    Question one = FourOptions(AnswerMode::OneRight, 0b0001);
    const double oneWeights[] = {100.0, 50.0, 0.0, -10.0};
    for (int i = 0; i < 4; ++i)
        one.options[static_cast<std::size_t>(i)].fraction = oneWeights[i];
    EXPECT_DOUBLE_EQ(MoodleFraction(one, 1), 50.0);
    EXPECT_DOUBLE_EQ(MoodleFraction(one, 3), -10.0);
    // C is not right in the key, so its 100 disagrees and all stored weights are dropped together:
    // B falls from 50 to 0 although its own value did not change.
    one.options[2].fraction = 100.0; // a second full answer: Moodle's single answer would allow two
    EXPECT_DOUBLE_EQ(MoodleFraction(one, 1), 0.0);
    EXPECT_DOUBLE_EQ(MoodleFraction(one, 0), 100.0);
}

TEST(Question, HasTextsOnlyBeyondTheBareSheet)
{
    EXPECT_FALSE(BareQuestion(3, AnswerMode::OneRight, 0b010).HasTexts());
    Question weighted = BareQuestion(3, AnswerMode::OneRight, 0b010);
    // A stored weight of 0 still counts as stored, so it must be told apart from no weight at all.
    // It leaves the key untouched.
    weighted.options[2].fraction = 0.0;
    EXPECT_TRUE(weighted.HasTexts());
    EXPECT_EQ(weighted.RightOptions(), 0b010);
}

} // namespace
} // namespace boegen::model
