/*
 * Checks how the boxes read from the scanned pages of one copy are merged into a table of
 * decisions, one row per question and one column per option. Pages may come in any order and more
 * than once. A box that was not read, or that two scans read differently, ends up doubtful, which
 * keeps QuestionScorer from scoring its question.
 */
#include "student_answers.h"

#include <gtest/gtest.h>

namespace boegen::grading {
namespace {

using model::BoxDecision;
using model::DecisionSource;
using model::ReadBox;
using model::ReadPage;

// Questions count from 1 and options from 0, so question 1, option 0 lands in decisions[0][0].
ReadBox Box(int question, int option, BoxDecision decision, DecisionSource source = DecisionSource::Reader)
{
    ReadBox box;
    box.question = question;
    box.option = option;
    box.decision = decision;
    box.source = source;
    return box;
}

ReadBox NumberBox(int column, int digit, BoxDecision decision)
{
    ReadBox box;
    // Question 0 marks a box of the number grid, which must not end up among the answers.
    box.question = 0;
    box.option = digit;
    box.idColumn = column;
    box.decision = decision;
    return box;
}

// Pages of copy 5 of a test with 3 questions of 2 options; question 3 on page 2.
std::vector<ReadPage> Pages()
{
    ReadPage first;
    first.copy = 5;
    first.page = 1;
    first.boxes = {NumberBox(0, 1, BoxDecision::Marked), Box(1, 0, BoxDecision::Marked), Box(1, 1, BoxDecision::Empty),
                   Box(2, 0, BoxDecision::Withdrawn), Box(2, 1, BoxDecision::Marked, DecisionSource::Teacher)};
    ReadPage second;
    second.copy = 5;
    second.page = 2;
    second.boxes = {Box(3, 0, BoxDecision::Doubtful), Box(3, 1, BoxDecision::Empty)};
    // Page 2 comes first on purpose for the tests: the result must not depend on the order, and
    // the next test removes page 2 with begin().
    return {second, first};
}

TEST(AnswersFromPages, TakesEveryAnswerBoxOfEveryPageAndSkipsTheNumberGrid)
{
    const StudentAnswers answers = AnswersFromPages(Pages(), 3, 2);
    EXPECT_EQ(answers.copy, 5);
    const std::vector<std::vector<BoxDecision>> expected{
        {BoxDecision::Marked, BoxDecision::Empty},
        {BoxDecision::Withdrawn, BoxDecision::Marked},
        {BoxDecision::Doubtful, BoxDecision::Empty},
    };
    EXPECT_EQ(answers.decisions, expected);
}

TEST(AnswersFromPages, MissingPageOrDisagreeingScansLeaveTheBoxDoubtful)
{
    std::vector<ReadPage> pages = Pages();
    pages.erase(pages.begin()); // page 2 not scanned
    ReadPage again = pages.front();
    // Index 0 is the box of the number grid, so the answer boxes start at index 1.
    again.boxes[1].decision = BoxDecision::Empty;     // question 1, A: disagrees
    again.boxes[3].decision = BoxDecision::Withdrawn; // question 2, A: agrees
    pages.push_back(again);

    const StudentAnswers answers = AnswersFromPages(pages, 3, 2);
    // Neither scan wins: one says marked, the other empty. Where both agree, as on the withdrawn
    // box, the decision stays.
    EXPECT_EQ(answers.decisions[0][0], BoxDecision::Doubtful);
    EXPECT_EQ(answers.decisions[0][1], BoxDecision::Empty);
    EXPECT_EQ(answers.decisions[1][0], BoxDecision::Withdrawn);
    EXPECT_EQ(answers.decisions[2], (std::vector<BoxDecision>{BoxDecision::Doubtful, BoxDecision::Doubtful}));
}

TEST(AnswersFromPages, BoxesBeyondTheTestAreIgnored)
{
    ReadPage page;
    page.copy = 1;
    // Only the first two boxes fit one question with two options. The others have a question too
    // high, an option too high and a negative question, and would fall outside the table if they
    // were stored.
    page.boxes = {Box(1, 0, BoxDecision::Marked), Box(1, 1, BoxDecision::Empty), Box(2, 0, BoxDecision::Marked),
                  Box(1, 5, BoxDecision::Marked), Box(-1, 0, BoxDecision::Marked)};
    const StudentAnswers answers = AnswersFromPages({page}, 1, 2);
    EXPECT_EQ(answers.decisions, (std::vector<std::vector<BoxDecision>>{{BoxDecision::Marked, BoxDecision::Empty}}));
}

} // namespace
} // namespace boegen::grading
