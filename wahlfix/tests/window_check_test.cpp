// "Überprüfen!": probability, answer mode and verdict of a finished test.

#include "window_fixture.h"

namespace wahlfix {
namespace {

struct CheckCase {
    AnswerMode answers;
    const char* x;
    const char* z;
    const char* p;
    const char* verdict;
};

// One right answer gives p = 1/z^x, several give 1/2^(x*z). The rows at 1E-5, 1E-4, 1E-3, 1E-2 and
// 1E-1 sit on the limits of the verdicts and get the better one; 2^-17 and 2^-16 fall on either
// side of 1E-5. With x = 0 the result is 1 even for z = 0.
TEST_F(WindowTest, CheckShowsProbabilityAnswerModeAndVerdict)
{
    constexpr AnswerMode kOne = AnswerMode::OneRightAnswer;
    constexpr AnswerMode kSeveral = AnswerMode::SeveralRightAnswers;
    const CheckCase cases[] = {
        {kOne, "10", "4", "9,54E-7", "sehr gut"},
        {kOne, "5", "10", "1,00E-5", "sehr gut"},
        {kOne, "4", "10", "1,00E-4", "gut"},
        {kOne, "3", "10", "1,00E-3", "akzeptabel"},
        {kOne, "2", "10", "1,00E-2", "noch akzeptabel"},
        {kOne, "1", "10", "1,00E-1", "schlecht"},
        {kOne, "2", "2", "2,50E-1", "sehr schlecht"},
        {kOne, "1", "3", "3,33E-1", "unbrauchbar"},
        {kOne, "0", "0", "1,00E+0", "unbrauchbar"},
        {kOne, "007", "1", "1,00E+0", "unbrauchbar"},
        {kSeveral, "1", "2", "2,50E-1", "sehr schlecht"},
        {kSeveral, "1", "17", "7,63E-6", "sehr gut"},
        {kSeveral, "1", "16", "1,53E-5", "gut"},
        {kSeveral, "5", "0", "1,00E+0", "unbrauchbar"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z << ", mode " << static_cast<int>(c.answers));
        Click(ctl.Rb2);
        ChooseAnswerMode(c.answers);
        EXPECT_EQ(Check(c.x, c.z), Boxes{});
        EXPECT_EQ(ctl.Lp2->text(), c.p);
        EXPECT_EQ(ctl.Lq->text(), c.verdict);
        EXPECT_EQ(ctl.LAw2->text(), c.answers == kOne ? "[ eine ]" : "[ mehrere ]");
        EXPECT_TRUE(ToolsOn());
    }
}

// z = 2 makes the value read for x visible in the result; with z = 1 every x would give 1.
TEST_F(WindowTest, LeadingZerosAreRead)
{
    Check("007", "2");
    EXPECT_EQ(ctl.Lp2->text(), "7,81E-3"); // 1/2^7
}

TEST_F(WindowTest, DebugLineShowsOnlyTheProbability)
{
    Click(ctl.Rb2);
    Click(ctl.CheckBox2);
    // Set after debug mode is on, since ticking the box empties the line. The old text shows that
    // a check replaces the line and does not append to it.
    ctl.EdDebug->setText("alter Text");
    Check("10", "4");
    EXPECT_EQ(ctl.EdDebug->text(), "9,5367431640625E-7");
}

TEST_F(WindowTest, AFailedCheckKeepsTheLastResultWithTheToolsOff)
{
    Check("10", "4");
    EXPECT_EQ(Check("10", "x"), Boxes{Message("Fehler: Der Wert von z ist keine gültige natürliche Zahl")});
    EXPECT_EQ(ctl.Lp2->text(), "9,54E-7");
    EXPECT_EQ(ctl.Lq->text(), "sehr gut");
    EXPECT_EQ(ctl.LAw2->text(), "[ eine ]");
    EXPECT_FALSE(ToolsOn());
}

// The second row needs 2^20000, above the extended format's limit of about 2^16384. In the last
// row x*z is near 10^18 and fits 64 bits, but two to that power does not fit the format.
TEST_F(WindowTest, ArithmeticFaultsOfTheCheckShowTheErrorBox)
{
    struct FaultCase {
        AnswerMode answers;
        const char* x;
        const char* z;
        const char* message;
    } const cases[] = {
        {AnswerMode::OneRightAnswer, "1", "0", "Floating point division by zero."},
        {AnswerMode::OneRightAnswer, "20000", "2", "Floating point overflow."},
        // x·z = 2^32: 32-bit arithmetic would wrap it to 0 and call the test "unbrauchbar".
        {AnswerMode::SeveralRightAnswers, "65536", "65536", "Floating point overflow."},
        {AnswerMode::SeveralRightAnswers, "999999999", "999999999", "Floating point overflow."},
    };
    Click(ctl.Rb2);
    Click(ctl.CheckBox2);
    Check("10", "4");
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        ChooseAnswerMode(AnswerMode::OneRightAnswer);
        // Each row starts from a good check, so that the labels hold known values and the tools
        // are on. The mode is changed after it: had the failing check written its answer mode,
        // LAw2 would show the other text.
        Check("10", "4");
        ChooseAnswerMode(c.answers);
        EXPECT_EQ(Check(c.x, c.z), Boxes{Error(c.message)});
        EXPECT_EQ(ctl.Lp2->text(), "9,54E-7");
        EXPECT_EQ(ctl.LAw2->text(), "[ eine ]");
        EXPECT_EQ(ctl.Lq->text(), "sehr gut");
        EXPECT_EQ(ctl.EdDebug->text(), "9,5367431640625E-7");
        EXPECT_FALSE(ToolsOn());
    }
}

} // namespace
} // namespace wahlfix
