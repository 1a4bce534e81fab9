/*
 * Checks GradeClass from end to end: each test builds an exam definition, scoring options and
 * marked sheets, grades them in one call and compares the result with figures worked out by hand
 * or taken from the guessing formula. The small builders below keep those inputs short, and each
 * test then changes only the key, mode, penalty or grade minimums it is about. Sheets come either
 * from text rows, where single boxes matter, or from counts of right and wrong questions, where
 * only the score matters. Scores are compared as whole units or exact fractions where possible,
 * and with a tolerance of 1e-15 where the value is a probability, share or correlation.
 */
#include "class_grading.h"

#include "box_text.h"
#include "core/guess_probability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace boegen::grading {
namespace {

using model::AnswerMode;
using model::BoxDecision;
using testing::Boxes;

// One string per question, one character per option, so {"x..", ".x."} is a sheet of two questions
// with A and then B marked. The strings must match the definition's question and option counts,
// because GradeClass refuses a sheet of another shape.
StudentAnswers Answers(std::initializer_list<const char*> questions, int copy = 0)
{
    StudentAnswers answers;
    answers.copy = copy;
    for (const char* boxes : questions)
        answers.decisions.push_back(Boxes(boxes));
    return answers;
}

// n questions, one right answer each, always option A.
model::ExamDefinition OneRightTest(int questionCount, int optionCount)
{
    model::ExamDefinition definition;
    definition.questionCount = questionCount;
    definition.optionCount = optionCount;
    definition.mode = AnswerMode::OneRight;
    // Bit 0 stands for option A, bit 1 for B and so on; 0b1 therefore makes A the only right
    // answer.
    definition.key.assign(static_cast<std::size_t>(questionCount), 0b1);
    definition.grades = model::DefaultGrades(questionCount);
    return definition;
}

// A student with `right` questions answered A, `wrong` answered B, the rest empty.
StudentAnswers RightWrong(int questionCount, int optionCount, int right, int wrong)
{
    StudentAnswers answers = EmptyAnswers(questionCount, optionCount);
    // The right questions come first, then the wrong ones: with right = 2 and wrong = 3, questions
    // 1 and 2 get A, 3 to 5 get B, and the others stay empty. This needs right + wrong <=
    // questionCount and at least two options, since nothing checks the indices.
    for (int q = 0; q < right + wrong; ++q)
        answers.decisions[static_cast<std::size_t>(q)][q < right ? 0u : 1u] = BoxDecision::Marked;
    return answers;
}

// The deduction per wrong answer is given as a fraction of a point, so that thirds or hundredths
// stay exact; the other options keep their defaults.
ScoringOptions Penalty(int numerator, int denominator)
{
    ScoringOptions options;
    options.wrongAnswerPenalty = {numerator, denominator};
    return options;
}

TEST(GradeClass, RefusesBadInputWithAGermanMessageNamingTheFault)
{
    // One way to break valid input. The lambdas capture nothing, so they convert to the plain
    // function pointer, and each names only the parameters it changes.
    struct Case {
        const char* what;
        void (*spoil)(model::ExamDefinition&, ScoringOptions&, std::vector<StudentAnswers>&);
        const char* expected;
    };
    // Indices in the spoilers count from 0 and the messages from 1: key[1] and key[4] are reported
    // as "Frage 2, 5". The value 0b10000 marks a fifth option where the test has four, and a
    // minimum of 6.5 lies above the 6 points that can be reached.
    const Case cases[] = {
        {"no key", [](auto& d, auto&, auto&) { d.key.assign(d.key.size(), 0); }, "keinen Lösungsschlüssel"},
        {"key open for two questions",
         [](auto& d, auto&, auto&) {
             d.key[1] = 0;
             d.key[4] = 0;
         },
         "Frage 2, 5"},
        {"key shorter than the test", [](auto& d, auto&, auto&) { d.key.pop_back(); }, "Lösungsschlüssel"},
        {"key beyond the options", [](auto& d, auto&, auto&) { d.key[2] = 0b10000; }, "Frage 3"},
        {"two right answers in one-answer mode", [](auto& d, auto&, auto&) { d.key[3] = 0b11; }, "Frage 4"},
        {"grades that rise",
         [](auto& d, auto&, auto&) { std::swap(d.grades[1].minimumPoints, d.grades[2].minimumPoints); },
         "Notentabelle"},
        {"grade above the maximum", [](auto& d, auto&, auto&) { d.grades[0].minimumPoints = 6.5; }, "Notentabelle"},
        {"penalty above a point",
         [](auto&, auto& o, auto&) {
             o.wrongAnswerPenalty = {4, 3};
         },
         "Minuspunkte"},
        {"penalty with several right answers",
         [](auto& d, auto& o, auto&) {
             d.mode = AnswerMode::SeveralRight;
             o.wrongAnswerPenalty = {1, 4};
         },
         "Minuspunkte"},
        {"a sheet with a question too few", [](auto&, auto&, auto& a) { a[1].decisions.pop_back(); }, "Bogen 8"},
        {"a sheet with an option too many",
         [](auto&, auto&, auto& a) { a[0].decisions[5].push_back(BoxDecision::Empty); }, "Bogen 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt for each case, so that one fault cannot carry over into the next.
        model::ExamDefinition definition = OneRightTest(6, 4);
        ScoringOptions options;
        std::vector<StudentAnswers> answers{EmptyAnswers(6, 4), EmptyAnswers(6, 4)};
        // Copy numbers that differ from the positions 0 and 1 show that the message names the
        // sheet by its copy number and not by its place in the list.
        answers[0].copy = 7;
        answers[1].copy = 8;
        // The unspoiled input must pass first; otherwise the error below might not come from the
        // spoiler.
        ASSERT_TRUE(GradeClass(definition, options, answers).error.isEmpty());
        c.spoil(definition, options, answers);
        const ClassGrading grading = GradeClass(definition, options, answers);
        EXPECT_TRUE(grading.error.contains(QString::fromUtf8(c.expected))) << grading.error.toStdString();
        // Refused input yields no partial results, neither students nor guessing figures.
        EXPECT_TRUE(grading.students.empty());
        EXPECT_FALSE(grading.guessing.has_value());
    }
}

TEST(GradeClass, GradeChangesExactlyAtEachMinimumOnAGridOfHundredths)
{
    // A penalty of 1/100 puts scores on hundredths; 4.98 · 100 is a hair
    // above 498 in binary, yet 498 units must reach it.
    model::ExamDefinition definition = OneRightTest(20, 4);
    const double minimums[] = {8.99, 6.97, 5.99, 4.98, 0.95, 0.0};
    // The loop below indexes minimums by grade, so the counts must agree before it runs.
    ASSERT_EQ(definition.grades.size(), std::size(minimums));
    for (std::size_t g = 0; g < definition.grades.size(); ++g)
        definition.grades[g].minimumPoints = minimums[g];
    struct Boundary {
        int right;
        int wrong;
        int grade;
    };
    // Pairs sit on either side of a minimum: 9 right and 1 wrong give 899 units and just reach
    // 8.99, while 9 and 2 give 898 and fall to the next grade. The last two rows cover a total
    // floored at zero (0 right, 10 wrong) and one clearly above the top minimum.
    const Boundary students[] = {{9, 1, 0}, {9, 2, 1}, {7, 3, 1}, {7, 4, 2}, {6, 1, 2},  {6, 2, 3},
                                 {5, 2, 3}, {5, 3, 4}, {1, 5, 4}, {1, 6, 5}, {0, 10, 5}, {10, 0, 0}};
    std::vector<StudentAnswers> answers;
    for (const Boundary& s : students)
        answers.push_back(RightWrong(20, 4, s.right, s.wrong));

    const ClassGrading grading = GradeClass(definition, Penalty(1, 100), answers);
    ASSERT_TRUE(grading.error.isEmpty()) << grading.error.toStdString();
    // With 100 units to the point each score is a whole number, so the comparisons below need no
    // tolerance.
    ASSERT_EQ(grading.unitsPerPoint, 100);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << students[i].right << " right, " << students[i].wrong << " wrong");
        const StudentResult& result = grading.students[i];
        EXPECT_EQ(result.units, std::max(0, students[i].right * 100 - students[i].wrong));
        EXPECT_EQ(result.gradeIndex, students[i].grade);
        EXPECT_EQ(result.grade, definition.grades[static_cast<std::size_t>(students[i].grade)].grade);
        EXPECT_FALSE(result.provisional);
    }
}

TEST(GradeClass, PenaltyNeverTakesTheTotalBelowZero)
{
    const model::ExamDefinition definition = OneRightTest(8, 3);
    // With a full point off per wrong answer the raw totals are -8, -4 and 2; the first two must
    // be raised to 0 and the third left as it is.
    const ClassGrading grading =
        GradeClass(definition, Penalty(1, 1), {RightWrong(8, 3, 0, 8), RightWrong(8, 3, 2, 6), RightWrong(8, 3, 5, 3)});
    ASSERT_TRUE(grading.error.isEmpty());
    EXPECT_EQ(grading.students[0].points, 0.0L);
    EXPECT_EQ(grading.students[1].points, 0.0L);
    EXPECT_EQ(grading.students[2].points, 2.0L);
    // Anyone reaches at least zero points, so the chance of doing so by guessing is exactly 1.
    EXPECT_EQ(grading.students[0].guess.chance.value(), 1.0L);
    EXPECT_EQ(grading.students[0].gradeIndex, static_cast<int>(definition.grades.size()) - 1);
}

TEST(GradeClass, DoubtfulBoxesLeaveTheirQuestionsOpenAndTheResultProvisional)
{
    model::ExamDefinition definition = OneRightTest(4, 3);
    // In "x?x" the two clear marks would already be wrong in one-answer mode, yet the doubtful box
    // still leaves the question open instead of scoring it.
    const ClassGrading grading = GradeClass(
        definition, {}, {Answers({"x..", "?..", "x..", "x?x"}, 3), Answers({"x..", "x..", "w..", "x.."}, 4)});
    ASSERT_TRUE(grading.error.isEmpty());
    const StudentResult& doubtful = grading.students[0];
    EXPECT_EQ(doubtful.copy, 3);
    // Question numbers count from 1 here, unlike the indices into the decisions.
    EXPECT_EQ(doubtful.unscoredQuestions, (std::vector<int>{2, 4}));
    EXPECT_TRUE(doubtful.provisional);
    EXPECT_EQ(doubtful.points, 2.0L);
    // Open questions add no points but stay in the maximum: 2 of 4, not 2 of 2.
    EXPECT_EQ(doubtful.maximumPoints, 4.0L);
    const StudentResult& clear = grading.students[1];
    EXPECT_TRUE(clear.unscoredQuestions.empty());
    EXPECT_FALSE(clear.provisional);
    EXPECT_EQ(clear.points, 3.0L); // the withdrawn box counts as unmarked
}

TEST(GradeClass, WeighedTicksCountRightTicksAgainstWrongOnes)
{
    model::ExamDefinition definition = OneRightTest(2, 5);
    definition.mode = AnswerMode::SeveralRight;
    definition.key = {0b00101, 0b11000}; // AC, DE: a right tick 1/2, a wrong one 1/3
    ScoringOptions options;
    options.severalRight = SeveralRightScoring::WeighedTicks;
    // Question 1 has both right ticks and earns 1/2 + 1/2. Question 2 has D right and A wrong,
    // which gives 1/2 − 1/3.
    const ClassGrading ticks = GradeClass(definition, options, {Answers({"x.x..", "x..x."})});
    ASSERT_TRUE(ticks.error.isEmpty());
    // Six is the smallest unit count that holds both halves and thirds as whole numbers: a right
    // tick is 3 units, a wrong one 2.
    EXPECT_EQ(ticks.unitsPerPoint, 6);
    EXPECT_EQ(ticks.students[0].units, 6 + (3 - 2)); // 1 + (1/2 − 1/3)
    // 7 units of 6 are 1 1/6 points; the text shows them rounded with a decimal comma and also as
    // the exact fraction.
    EXPECT_EQ(ticks.students[0].pointsText, QStringLiteral("1,17 (1 1/6)"));

    options.severalRight = SeveralRightScoring::AllOrNothing;
    // The same sheet without part credit: question 1 is fully right and counts 1, the stray tick
    // at A costs question 2 its whole point.
    const ClassGrading whole = GradeClass(definition, options, {Answers({"x.x..", "x..x."})});
    EXPECT_EQ(whole.students[0].points, 1.0L);
}

TEST(GradeClass, ChanceOfEachStudentAndGradeIsTheBinomialTailAndFlagsFromFivePercent)
{
    // 20 questions of 4 options: 8 right are reached by guessing with about
    // 10 %, 9 right with about 4 %.
    constexpr int n = 20;
    const model::ExamDefinition definition = OneRightTest(n, 4);
    std::vector<StudentAnswers> answers;
    // One student for each possible score from 0 to 20, so that the index into the results is also
    // the number of right answers.
    for (int right = 0; right <= n; ++right)
        answers.push_back(RightWrong(n, 4, right, n - right));
    const ClassGrading grading = GradeClass(definition, {}, answers);
    ASSERT_TRUE(grading.error.isEmpty());
    for (int right = 0; right <= n; ++right) {
        SCOPED_TRACE(right);
        const StudentResult& result = grading.students[static_cast<std::size_t>(right)];
        const long double tail = numeric::GuessAtLeastProbability(right, n, 0.25L).value();
        EXPECT_NEAR(static_cast<double>(result.guess.chance.value()), static_cast<double>(tail), 1e-15);
        EXPECT_EQ(result.reachableByGuessing, right <= 8);
    }
    ASSERT_EQ(grading.grades.size(), definition.grades.size());
    for (int g = 0; g < static_cast<int>(definition.grades.size()); ++g) {
        const GradeChance& chance = grading.grades[static_cast<std::size_t>(g)];
        EXPECT_EQ(chance.grade, definition.grades[static_cast<std::size_t>(g)].grade);
        // Without a penalty scores are whole points, so a minimum is reached at the next whole
        // number. Subtracting 1e-9 keeps a minimum stored a hair above 9 from being rounded up to
        // 10.
        const int needed =
            static_cast<int>(std::ceil(definition.grades[static_cast<std::size_t>(g)].minimumPoints - 1e-9));
        EXPECT_NEAR(static_cast<double>(chance.guess.chance.value()),
                    static_cast<double>(numeric::GuessAtLeastProbability(needed, n, 0.25L).value()), 1e-15);
    }
    // "ausreichend" at 45 % of 20 questions: 9 right.
    EXPECT_NEAR(static_cast<double>(PassGrade(grading).guess.chance.value()),
                static_cast<double>(numeric::GuessAtLeastProbability(9, n, 0.25L).value()), 1e-15);
    ASSERT_TRUE(grading.guessing.has_value());
    // One entry for each score from 0 to n, hence n + 1.
    EXPECT_EQ(ExpectedStudentsByScore(*grading.guessing, 25).size(), static_cast<std::size_t>(n + 1));
}

TEST(GradeClass, ItemTableOfASmallClass)
{
    // Key A, B, C, A. Worked out by hand:
    //   student 1: right, right, right, right
    //   student 2: right, right, wrong (A), right
    //   student 3: right, wrong (C), empty, right
    //   student 4: wrong (B), open (A marked, B doubtful), right, right
    model::ExamDefinition definition = OneRightTest(4, 3);
    definition.key = {0b001, 0b010, 0b100, 0b001};
    const std::vector<StudentAnswers> answers{
        Answers({"x..", ".x.", "..x", "x.."}),
        Answers({"x..", ".x.", "x..", "x.."}),
        Answers({"x..", "..x", "...", "x.."}),
        Answers({".x.", "x?.", "..x", "x.."}),
    };
    const ClassGrading grading = GradeClass(definition, {}, answers);
    ASSERT_TRUE(grading.error.isEmpty());
    ASSERT_EQ(grading.items.size(), 4u);

    // Without a penalty the mean points of a question equal its share of right answers, so
    // rightShare serves for both checks.
    struct Expected {
        int scored;
        double rightShare;
        std::optional<double> discrimination;
        std::vector<int> marked;
    };
    // Discrimination is the correlation between a question's points and the student's points on
    // the other questions. Question 2 leaves out student 4, whose answer is open: points 1, 1, 0
    // against rests 3, 2, 2 give (1/3) / (2/3) = 0.5. Question 4 was right for everyone, so it has
    // no spread and no value. The clear A of student 4 in question 2 still counts as marked, the
    // doubtful B does not, which gives {1, 2, 1}.
    const Expected expected[] = {
        {4, 0.75, 0.0, {3, 1, 0}},
        {3, 2.0 / 3.0, 0.5, {1, 2, 1}},
        {4, 0.5, -0.5 / std::sqrt(2.75), {1, 0, 2}},
        {4, 1.0, std::nullopt, {4, 0, 0}},
    };
    for (std::size_t q = 0; q < 4; ++q) {
        SCOPED_TRACE(q + 1);
        const ItemStatistics& item = grading.items[q];
        EXPECT_EQ(item.question, static_cast<int>(q) + 1);
        EXPECT_EQ(item.scoredStudents, expected[q].scored);
        EXPECT_NEAR(static_cast<double>(item.rightShare.value()), expected[q].rightShare, 1e-15);
        EXPECT_NEAR(static_cast<double>(item.meanPoints.value()), expected[q].rightShare, 1e-15);
        // Asserted, because the value is read below only where one is expected.
        ASSERT_EQ(item.discrimination.has_value(), expected[q].discrimination.has_value());
        if (expected[q].discrimination) {
            EXPECT_NEAR(static_cast<double>(item.discrimination->value()), *expected[q].discrimination, 1e-15);
        }
        EXPECT_EQ(item.markedCounts, expected[q].marked);
    }
}

TEST(GradeClass, AClassWithoutSheetsStillGetsTheGuessingChancesAndAnEmptyItemTable)
{
    const model::ExamDefinition definition = OneRightTest(5, 4);
    const ClassGrading grading = GradeClass(definition, {}, {});
    ASSERT_TRUE(grading.error.isEmpty());
    EXPECT_TRUE(grading.students.empty());
    EXPECT_GT(PassGrade(grading).guess.chance.value(), 0.0L);
    // The item table follows the definition, not the sheets: one row per question, and in it one
    // zero count per option.
    ASSERT_EQ(grading.items.size(), 5u);
    EXPECT_EQ(grading.items[0].scoredStudents, 0);
    EXPECT_EQ(grading.items[0].markedCounts, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(grading.items[0].discrimination.has_value());
}

TEST(GradeClass, ItemMeanPointsCountThePenalty)
{
    const model::ExamDefinition definition = OneRightTest(2, 4);
    // The second student totals −1/2, which is floored at 0, but the item table must still count
    // the full −1/2 for question 1; the floor belongs to the total only.
    const ClassGrading grading = GradeClass(
        definition, Penalty(1, 2), {Answers({"x...", ".x.."}), Answers({".x..", "...."}), Answers({"..x.", "x..."})});
    ASSERT_TRUE(grading.error.isEmpty());
    // Question 1: +1, −1/2, −1/2; question 2: −1/2, 0, +1.
    EXPECT_NEAR(static_cast<double>(grading.items[0].meanPoints.value()), 0.0, 1e-15);
    // The empty answer counts as 0 points and stays in the divisor: (−1/2 + 0 + 1) / 3 = 1/6.
    EXPECT_NEAR(static_cast<double>(grading.items[1].meanPoints.value()), 1.0 / 6.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(grading.items[0].rightShare.value()), 1.0 / 3.0, 1e-15);
}

} // namespace
} // namespace boegen::grading
