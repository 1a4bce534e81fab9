// The parameter checks of both tasks, as the user meets them.

#include "window_fixture.h"

namespace wahlfix {
namespace {

struct CheckMessageCase {
    const char* a;
    const char* b;
    const char* t;
    const char* message;
};

// Each row expects one box even where several fields are wrong: in the first row all three are
// unreadable, yet a alone is named. The row with 0,5 shows that the lower limit itself is refused,
// and 361 leaves a and b within 361/5 = 72.2, so t is what fails.
TEST_F(WindowTest, DesignInputsAreRejectedWithTheFirstFailingMessage)
{
    const CheckMessageCase cases[] = {
        {"a", "b", "t", "Fehler: Der Parameter a ist keine gültige reelle Zahl"},
        {"1", "", "60", "Fehler: Der Parameter b ist keine gültige reelle Zahl"},
        {"1", "1", "", "Fehler: Der Wert von t ist keine gültige natürliche Zahl"},
        {"0,5", "1", "60", "Fehler: Die Parameter a und b müssen zwischen 0,5 und t/5 liegen!"},
        {"1", "1", "361", "Fehler: Der Parameter t muss größer als 5 darf nicht größer als 360 sein!"},
    };
    for (const CheckMessageCase& c : cases) {
        SCOPED_TRACE(c.message);
        // setText puts the letters in without a click. Clicking a field that holds exactly its own
        // letter would empty it, and this row needs the letters still there.
        if (QString(c.a) == "a") {
            ctl.Eda->setText("a");
            ctl.Edb->setText("b");
            ctl.Edt->setText("t");
            EXPECT_EQ(ClickAnswering(ctl.BtCalc), Boxes{Message(c.message)});
        } else {
            EXPECT_EQ(Create(c.a, c.b, c.t), Boxes{Message(c.message)});
        }
        EXPECT_FALSE(ToolsOn());
    }
}

TEST_F(WindowTest, CheckInputsAreRejectedXFirst)
{
    EXPECT_EQ(Check("", "4"), Boxes{Message("Fehler: Der Wert von x ist keine gültige natürliche Zahl")});
    EXPECT_EQ(Check("12", "3,5"), Boxes{Message("Fehler: Der Wert von z ist keine gültige natürliche Zahl")});
    // Zero counts as a natural number, so this check runs without a box.
    EXPECT_EQ(Check("0", "0"), Boxes{});
}

TEST_F(WindowTest, ARejectedInputResetsTheResultsButKeepsTheAnswerModeLabel)
{
    EXPECT_EQ(Create("1", "1", "60"), Boxes{});
    ASSERT_EQ(ctl.Lx->text(), "13");
    ASSERT_TRUE(ToolsOn());

    // With t = 5 the input is refused, which must undo the results of the accepted proposal above.
    EXPECT_EQ(Create("1", "1", "5").size(), 1u);
    for (QLabel* result : {ctl.Lx, ctl.Lp, ctl.Lz, ctl.Lxg, ctl.Lpg, ctl.Lzg})
        EXPECT_EQ(result->text(), "...");
    EXPECT_EQ(ctl.LAw->text(), "[ eine ]");
    EXPECT_FALSE(ToolsOn());
}

TEST_F(WindowTest, ANumberTooLargeToReadEndsInTheErrorBox)
{
    // 5000 nines are about 10^5000, beyond even the 80-bit extended format, which ends near 1.2 *
    // 10^4932. This ends in an error box, not in the message for unreadable text.
    const QString huge(5000, '9');
    ctl.Eda->setText(huge);
    ctl.Edb->setText("1");
    ctl.Edt->setText("60");
    EXPECT_EQ(ClickAnswering(ctl.BtCalc), Boxes{Error("'" + huge + "' is not a valid floating point value.")});
    EXPECT_EQ(ctl.Lx->text(), "...");
}

} // namespace
} // namespace wahlfix
