// The grading tools: "Berechnen!" and the grade table in both modes.

#include "window_fixture.h"

namespace wahlfix {
namespace {

const QString kTooMany = "Es können nicht mehr Fragen als vorhanden beantwortet werden!";

// Adds access to the six rows of the grade table by index. Rows run from 0 to 5 and stand for the
// controls numbered 1 to 6; the index is not checked.
class GradingTest : public WindowTest {
protected:
    QLineEdit* Count(int row) const
    {
        return std::array{ctl.Edn1, ctl.Edn2, ctl.Edn3, ctl.Edn4, ctl.Edn5, ctl.Edn6}[static_cast<std::size_t>(row)];
    }
    QString Percentage(int row) const
    {
        return std::array{
            ctl.Lrel1, ctl.Lrel2, ctl.Lrel3, ctl.Lrel4, ctl.Lrel5, ctl.Lrel6}[static_cast<std::size_t>(row)]
            ->text();
    }
    QString Probability(int row) const
    {
        return std::array{ctl.Lpn1, ctl.Lpn2, ctl.Lpn3, ctl.Lpn4, ctl.Lpn5, ctl.Lpn6}[static_cast<std::size_t>(row)]
            ->text();
    }
    // Lets the timer tick until a box has been answered, then a few ticks more,
    // which must not show it again.
    static void WaitForBox(const ModalBoxAnswerer& answerer)
    {
        // The boxes here come from the running timer and not from a click, so the event loop has
        // to turn until one appears, for ten seconds at most.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !answerer.Boxes().empty(); }, 10000));
        QTest::qWait(50);
    }
    // Uses the x and z now in the fields and needs the tools on, since EdpFrage and its button are
    // disabled otherwise.
    Boxes Calculate(const QString& k)
    {
        Type(ctl.EdpFrage, k);
        return ClickAnswering(ctl.BtpFrage);
    }
};

// The result is the chance of k or more hits in x guesses. For x = 20 and z = 4, k = 20 leaves
// (1/4)^20 = 9.09E-13 and k = 0 gives 1. A refused k, too large or empty, keeps the last result on
// show.
TEST_F(GradingTest, BerechnenGivesTheProbabilityOfAtLeastKRightAnswers)
{
    Check("20", "4");
    EXPECT_EQ(Calculate("5"), Boxes{});
    EXPECT_EQ(ctl.LpFrageErgebnis->text(), "5,851584975E-1");
    EXPECT_EQ(Calculate("20"), Boxes{});
    EXPECT_EQ(ctl.LpFrageErgebnis->text(), "9,094947018E-13");
    EXPECT_EQ(Calculate("0"), Boxes{});
    EXPECT_EQ(ctl.LpFrageErgebnis->text(), "1,000000000E+0");

    EXPECT_EQ(Calculate("21"), Boxes{Message(kTooMany)});
    EXPECT_EQ(ctl.LpFrageErgebnis->text(), "1,000000000E+0");
    EXPECT_EQ(Calculate(""), Boxes{Error("'' is not a valid integer value.")});
    EXPECT_EQ(ctl.LpFrageErgebnis->text(), "1,000000000E+0");
}

TEST_F(GradingTest, SeveralRightAnswersGuessOneQuestionWithOneOverTwoToTheZ)
{
    ChooseAnswerMode(AnswerMode::SeveralRightAnswers);
    Check("3", "3");
    EXPECT_EQ(Calculate("3"), Boxes{});
    EXPECT_EQ(ctl.LpFrageErgebnis->text(), "1,953125000E-3"); // (1/8)^3
}

// The fields are read again at the click, so editing them after a good check is enough to be
// refused. No calculation succeeds here, and the result label stays empty.
TEST_F(GradingTest, BerechnenWithoutANaturalXOrZNamesTheField)
{
    Check("20", "4");
    Type(ctl.Edx, "2a");
    EXPECT_EQ(Calculate("5"), Boxes{Message("Fehler: Der Wert von x ist keine gültige natürliche Zahl")});
    Type(ctl.Edx, "20");
    Type(ctl.Edz, "");
    EXPECT_EQ(Calculate("5"), Boxes{Message("Fehler: Der Wert von z ist keine gültige natürliche Zahl")});
    EXPECT_EQ(ctl.LpFrageErgebnis->text(), "");
}

TEST_F(GradingTest, BerechnenFaultsEndInTheErrorBox)
{
    Check("20", "4");
    // ToolsOn cannot be used after this, because it expects the timer to be running while the
    // tools are on.
    GradeTableTimer()->stop(); // z = 0 faults the tick as well; only the click's box is asked for here
    Type(ctl.Edz, "0");
    EXPECT_EQ(Calculate("5"), Boxes{Error("Floating point division by zero.")});
    Type(ctl.Edz, "4");
    // 4^1755 is only about 10^1057 and would fit the extended format, but 1755! is above 10^4932
    // and would not.
    Type(ctl.Edx, "1755");
    EXPECT_EQ(Calculate("5"), Boxes{Error("Floating point overflow.")});
    EXPECT_EQ(ctl.LpFrageErgebnis->text(), "");
}

// Shares are rounded half to even: 1/8 = 12.5% shows 12% and 3/8 = 37.5% shows 38%. A count above
// x is treated like unreadable text, while 0 is valid and has probability 1.
TEST_F(GradingTest, GradeTableShowsShareAndProbabilityPerRow)
{
    Check("8", "4");
    const char* counts[] = {"1", "3", "8", "0", "9", "x"};
    for (int row = 0; row < 6; ++row)
        Type(Count(row), counts[row]);
    Tick();
    const char* percentages[] = {"12%", "38%", "100%", "0%", "...%", "...%"};
    const char* probabilities[] = {"8,9989E-1", "3,2146E-1", "1,5259E-5", "1,0000E+0", "...", "..."};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Percentage(row), percentages[row]) << row;
        EXPECT_EQ(Probability(row), probabilities[row]) << row;
    }

    Check("3", "4");
    Type(Count(0), "2");
    Tick();
    EXPECT_EQ(Percentage(0), "67%");
}

// The share is worked out for every row, but an invalid count leaves the probabilities of the rows
// below it untouched. Row 1 therefore still shows the value for 3 of 8 after its count has become
// 8, as row 0 is empty again.
TEST_F(GradingTest, ARowBelowAnInvalidCountKeepsItsProbability)
{
    Check("8", "4");
    Type(Count(1), "3");
    Tick();
    EXPECT_EQ(Percentage(0), "...%");
    EXPECT_EQ(Probability(0), "...");
    EXPECT_EQ(Percentage(1), "38%");
    EXPECT_EQ(Probability(1), "...");

    Type(Count(0), "1");
    Tick();
    EXPECT_EQ(Probability(1), "3,2146E-1");
    Type(Count(0), "");
    Type(Count(1), "8");
    Tick();
    EXPECT_EQ(Percentage(1), "100%");
    EXPECT_EQ(Probability(1), "3,2146E-1");
}

// The table follows the fields at each tick without a new check: 4 of 8 is 50%, and after x
// becomes 16 the same count is 25%.
TEST_F(GradingTest, TheCheckModeGradesTheFieldsAsTheyAreNow)
{
    Check("8", "4");
    Type(Count(0), "4");
    Tick();
    EXPECT_EQ(Percentage(0), "50%");
    Type(ctl.Edx, "16");
    Tick();
    EXPECT_EQ(Percentage(0), "25%");
    EXPECT_EQ(ctl.Lq->text(), "gut"); // the verdict still shows the checked test

    Type(ctl.Edx, "");
    Tick();
    EXPECT_EQ(Percentage(0), "...%");
    EXPECT_EQ(Probability(0), "...");
}

// The share tells which test is graded. A count of 8 would exceed the 6 questions of the proposal
// and show no percentage, so 100% can come only from the counter-proposal 8 × 5, with (1/5)^8 =
// 2.56E-6.
TEST_F(GradingTest, TheDesignModeGradesTheShownProposal)
{
    ChooseAnswerMode(AnswerMode::SeveralRightAnswers);
    Create("1", "1", "60"); // rejected; the counter-proposal x = 10, z = 5 is graded
    Type(Count(0), "10");
    Type(Count(1), "5");
    Tick();
    EXPECT_EQ(Percentage(0), "100%");
    EXPECT_EQ(Probability(0), "8,8818E-16"); // (1/32)^10
    EXPECT_EQ(Percentage(1), "50%");

    ChooseAnswerMode(AnswerMode::OneRightAnswer);
    ctl.CheckBox3->setChecked(true);
    Create("10", "1", "120"); // proposal 6 × 10 and counter-proposal 8 × 5: the latter is graded
    Type(Count(0), "8");
    Tick();
    EXPECT_EQ(Percentage(0), "100%");
    EXPECT_EQ(Probability(0), "2,5600E-6");

    ctl.CheckBox3->setChecked(false);
    Create("1", "1", "60"); // accepted proposal 13 × 4
    Type(Count(0), "13");
    Tick();
    EXPECT_EQ(Percentage(0), "100%");
    EXPECT_EQ(Probability(0), "1,4901E-8");
}

TEST_F(GradingTest, EverySwitchClearsTheTools)
{
    Check("8", "4");
    Type(Count(0), "4");
    Calculate("2");
    Tick();
    ASSERT_EQ(Percentage(0), "50%");
    // Checking the same test again leaves the tools on, but the counts, k and its result are
    // emptied on the way.
    Click(ctl.BtCheck);
    EXPECT_TRUE(ToolsOn());
    EXPECT_EQ(Count(0)->text(), "");
    EXPECT_EQ(ctl.EdpFrage->text(), "");
    EXPECT_EQ(ctl.LpFrageErgebnis->text(), "");
    EXPECT_EQ(Percentage(0), "...%");
}

TEST_F(GradingTest, ATickFaultIsShownOnceUntilItsInputsChange)
{
    // Lives for the whole test, because the timer may open a box at any moment the event loop
    // runs.
    ModalBoxAnswerer answerer;
    Check("5", "4");
    Type(ctl.Edz, "0"); // one right answer: q = 1/0
    WaitForBox(answerer);
    // One more tick with the same inputs must not add a box to the single one expected next.
    Tick();
    EXPECT_EQ(answerer.TakeBoxes(), Boxes{Error("Floating point division by zero.")});

    Type(Count(2), "1"); // a changed input computes again and faults again
    WaitForBox(answerer);
    EXPECT_EQ(answerer.TakeBoxes(), Boxes{Error("Floating point division by zero.")});

    Type(ctl.Edz, "4"); // sound again
    EXPECT_TRUE(QTest::qWaitFor([&] { return Percentage(2) == "20%"; }, 10000));
    EXPECT_TRUE(answerer.TakeBoxes().empty());
    // The timer goes on firing while a modal box is open, so a fault that is not remembered could
    // stack up boxes.
    EXPECT_EQ(answerer.MostOpenAtOnce(), 1);
}

TEST_F(GradingTest, NoQuestionsWithACountOfZeroFaultsOncePerSwitchOn)
{
    ModalBoxAnswerer answerer;
    Check("0", "4");
    // A count of 0 does not exceed x = 0, so the row passes as valid and its share is really
    // calculated.
    Type(Count(0), "0"); // 0/0 in the percentage
    WaitForBox(answerer);
    EXPECT_EQ(answerer.TakeBoxes(), Boxes{Error("Invalid floating point operation.")});
    EXPECT_TRUE(ToolsOn());

    // The count typed next is the same as before, so the second box shows that switching the tools
    // on forgets the fault already reported.
    Click(ctl.BtCheck); // the tools go on again with cleared counts
    Type(Count(0), "0");
    WaitForBox(answerer);
    EXPECT_EQ(answerer.TakeBoxes(), Boxes{Error("Invalid floating point operation.")});
}

} // namespace
} // namespace wahlfix
