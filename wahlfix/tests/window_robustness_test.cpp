// Random use of the whole window, and the grading tools left running for
// many thousands of ticks.

#include "window_fixture.h"

#include "testing/known_boxes.h"
#include "testing/process_memory.h"
#include "testing/random_user.h"

#include <QRegularExpression>

#include <cstdlib>
#include <iostream>

namespace wahlfix {

namespace {

// Accepts a box in one of two ways. A numeric error box passes whatever its icon. Any other box
// must have no icon and carry either one of the listed messages, letter for letter, or a warning
// that fits the pattern. A new or reworded message in the window has to be entered here too, or
// the random run rejects it.
bool IsKnownBox(const ShownBox& box)
{
    if (testing_support::IsNumericErrorBox(box))
        return true;
    if (box.icon != QMessageBox::NoIcon)
        return false;
    static const QStringList messages = {
        "Fehler: Der Parameter a ist keine gültige reelle Zahl",
        "Fehler: Der Parameter b ist keine gültige reelle Zahl",
        "Fehler: Der Wert von t ist keine gültige natürliche Zahl",
        "Fehler: Die Parameter a und b müssen zwischen 0,5 und t/5 liegen!",
        "Fehler: Der Parameter t muss größer als 5 darf nicht größer als 360 sein!",
        "Fehler: Der Wert von x ist keine gültige natürliche Zahl",
        "Fehler: Der Wert von z ist keine gültige natürliche Zahl",
        "Für diese Parameter kann kein optimaler Test erstellt werden. Es wird nun versucht, eine Alternative zu "
        "finden.",
        "Es ist leider kein realistischer Gegenvorschlag möglich. Bitte die Parameter a, b und t sinnvoll wählen.",
        "Es können nicht mehr Fragen als vorhanden beantwortet werden!",
    };
    // These two warnings start with a computed number, so they cannot be in the fixed list. The
    // sign is optional: "-3 Fragen sind unrealistisch! ..." matches as well as "250 Fragen ...".
    // \A and \z tie the pattern to the whole text, so extra words before or after it fail.
    static const QRegularExpression warning(
        QStringLiteral(R"(\A-?\d+ (Fragen sind unrealistisch! Bitte die Parameter a und b sinnvoll wählen!|)"
                       R"(Antwortmöglichkeiten sind unrealistisch! Bitte die Paramter a und b sinnvoll wählen!)\z)"));
    return messages.contains(box.text) || warning.match(box.text).hasMatch();
}

} // namespace

TEST_F(WindowTest, RandomUseNeverBreaksTheWindow)
{
    // The seed is kept so that the failure message can name it and the same run can be repeated.
    const unsigned seed = testing_support::RandomUseSeed();
    testing_support::RandomUser user(&form, seed, IsKnownBox);
    const auto report = user.Run(3000);
    std::cout << testing_support::Summary("wahlfix", seed, report) << "\n";
    EXPECT_EQ(report.firstProblem, "") << "seed " << seed << " (rerun with RANDOM_USE_SEED=" << seed << ")";
}

TEST_F(WindowTest, GradingToolsRunForThousandsOfTicksWithFlatMemory)
{
    ModalBoxAnswerer answerer;
    Check("0", "4"); // x = 0: a count of 0 faults (0/0), other counts do not
    ASSERT_TRUE(ToolsOn());
    // Measured once the tools are on, so that the cost of setting up does not count as growth.
    const std::size_t before = testing_support::ResidentKilobytes();
    std::size_t peak = before;
    for (int round = 0; round < 40; ++round) {
        // The 20 even rounds fault once each. Timer1Timer stores the inputs before it computes, so
        // the other 499 ticks of a round find them unchanged and return early. The round number in
        // Edn2 makes the inputs differ from one round to the next.
        ctl.Edn1->setText(round % 2 == 0 ? "0" : "1"); // faulting, then harmless
        ctl.Edn2->setText(QString::number(round));
        for (int tick = 0; tick < 500; ++tick)
            Tick();
        peak = std::max(peak, testing_support::ResidentKilobytes());
    }
    // The real timer meanwhile, with a faulting input: never a stack of boxes.
    ctl.Edn1->setText("0");
    ctl.Edn2->setText("");
    // Twenty boxes come from the loop and one from this last input, which gives 21.
    EXPECT_TRUE(QTest::qWaitFor([&] { return answerer.Boxes().size() >= 21; }, 10000));
    // 200 ms leave room for about 20 intervals of the 10 ms timer, in which a repeated fault would
    // add boxes and spoil the exact count below.
    QTest::qWait(200);
    const std::size_t after = testing_support::ResidentKilobytes();
    std::cout << "wahlfix 20000 ticks: resident " << before << " kB before, " << after << " kB after, peak " << peak
              << " kB\n";
    const Boxes boxes = answerer.TakeBoxes();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), Error("Invalid floating point operation.")), 21);
    EXPECT_LE(answerer.MostOpenAtOnce(), 1);
    if (testing_support::kResidentSizeShowsLeaks) {
        // The subtraction is unsigned but cannot wrap, because peak starts at before and is only
        // ever raised. The limit is 8192 kB.
        EXPECT_LT(peak - before, 8u * 1024u) << "memory grows with the ticks";
    }
}

} // namespace wahlfix
