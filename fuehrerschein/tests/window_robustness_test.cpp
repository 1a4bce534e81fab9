// Random use of the whole window, and the area timer left running for many
// thousands of ticks.

#include "calculator_window_fixture.h"

#include "testing/known_boxes.h"
#include "testing/modal_box_answerer.h"
#include "testing/process_memory.h"
#include "testing/random_user.h"

#include <QRegularExpression>

#include <iostream>

namespace fuehrerschein {

namespace {

using testing_support::ShownBox;

// Given to the random user as the test of which boxes may appear; a box that is not recognised
// here is not one the program is expected to show.
bool IsKnownBox(const ShownBox& box)
{
    if (testing_support::IsNumericErrorBox(box))
        return true;
    // Numeric errors were handled above; what remains must be a plain message, and those carry no
    // icon.
    if (box.icon != QMessageBox::NoIcon)
        return false;
    // Static, so that list and pattern are built once and not for every box of a long run. A
    // message changed in the program must be changed here too.
    static const QStringList messages = {
        "Fehler: Der Zähler von p ist keine gültige Zahl zwischen 1 und 500.",
        "Fehler: Der Nenner von p ist keine gültige natürliche Zahl zwischen 1 und 500.",
        "Fehler: Die Wahrscheinlichkeit p liegt nicht zwischen 0 und 1.",
        "Fehler: i ist keine gültige natürliche Zahl zwischen 1 und 1700.",
        "Fehler: n ist keine gültige natürliche Zahl zwischen 1 und 1700.",
        "Fehler: i > n",
    };
    // \A and \z demand digits from the first to the last character; a $ would also let a final
    // line break through.
    static const QRegularExpression length(QStringLiteral(R"(\A\d+\z)")); // the numerator's length
    return messages.contains(box.text) || length.match(box.text).hasMatch();
}

} // namespace

TEST_F(CalculatorWindow, RandomUseNeverBreaksTheWindow)
{
    // SetUp stopped it, so it has to be started again here.
    timer_->start(); // the area timer ticks as in the program
    const unsigned seed = testing_support::RandomUseSeed();
    testing_support::RandomUser user(&Window(), seed, IsKnownBox);
    const auto report = user.Run(3000);
    std::cout << testing_support::Summary("fuehrerschein", seed, report) << "\n";
    // The seed fixes the random choices, so it is printed with the failure to let the same run be
    // repeated.
    EXPECT_EQ(report.firstProblem, "") << "seed " << seed << " (rerun with RANDOM_USE_SEED=" << seed << ")";
}

TEST_F(CalculatorWindow, AreaTimerRunsForThousandsOfTicksWithFlatMemory)
{
    testing_support::ModalBoxAnswerer answerer;
    const std::size_t before = testing_support::ResidentKilobytes();
    std::size_t peak = before;
    for (int round = 0; round < 40; ++round) {
        // A click toggles: rounds 0 to 5 switch the areas 1 to 6 on, rounds 6 to 11 switch them
        // off again, and so on. The ticks thus run with changing sets of areas.
        Click(Area(1 + round % 6)); // areas on and off, options following
        // The options are enabled only for some states of the areas, so each is clicked only when
        // it can react.
        if (round % 5 == 0 && Box("CheckBox8")->isEnabled())
            Click(Box("CheckBox8"));
        if (round % 7 == 0 && Box("CheckBox7")->isEnabled())
            Click(Box("CheckBox7"));
        for (int tick = 0; tick < 500; ++tick)
            Tick();
        // Sampled after each 500 ticks. It starts at the first reading and can only rise, so the
        // unsigned difference checked below cannot wrap.
        peak = std::max(peak, testing_support::ResidentKilobytes());
    }
    // The ticks so far came from the test; this lets the real timer run in the event loop for a
    // moment as well.
    timer_->start();
    QTest::qWait(300);
    const std::size_t after = testing_support::ResidentKilobytes();
    std::cout << "fuehrerschein 20000 ticks: resident " << before << " kB before, " << after << " kB after, peak "
              << peak << " kB\n";
    EXPECT_TRUE(answerer.Boxes().empty());
    // Where resident size says nothing about leaks, the figures are only printed.
    if (testing_support::kResidentSizeShowsLeaks) {
        EXPECT_LT(peak - before, 8u * 1024u) << "memory grows with the ticks";
    }
}

} // namespace fuehrerschein
