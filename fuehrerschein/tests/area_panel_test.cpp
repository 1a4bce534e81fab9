// The area panel: guess probabilities of the ticked areas, "Auto-n" and
// "Prüfung bestehen", and what the timer leaves alone.

#include "calculator_window_fixture.h"

#include "testing/modal_box_answerer.h"

#include <QApplication>
#include <QSignalSpy>

#include <vector>

namespace fuehrerschein {
namespace {

using testing_support::Message;
using testing_support::ModalBoxAnswerer;

using AreaPanel = CalculatorWindow;

struct SingleArea {
    int area;
    const char* probability;
};

class SingleAreas : public CalculatorWindow, public ::testing::WithParamInterface<SingleArea> {};

// The click changes just the area state; the probability and the denominator appear with the tick.
TEST_P(SingleAreas, GiveTheAreasGuessProbability)
{
    Click(Area(GetParam().area));
    Tick();
    EXPECT_EQ(Text("EdPz"), GetParam().probability);
    EXPECT_EQ(Text("EdPn"), "1");
    EXPECT_TRUE(Box("CheckBox8")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(EachArea, SingleAreas,
                         ::testing::Values(SingleArea{1, "0,163809523809524"}, SingleArea{2, "0,161904761904762"},
                                           SingleArea{3, "0,200442967884828"}, SingleArea{4, "0,154285714285714"},
                                           SingleArea{5, "0,16017316017316"}, SingleArea{6, "0,16952380952381"}));

TEST_F(AreaPanel, AllSixAreasMakeTheWholeExam)
{
    for (int area = 1; area <= 6; ++area)
        Click(Area(area));
    Tick();
    // The six weighted probabilities add up to about 5.0472, and the question counts 8 + 6 + 3 + 2
    // + 1 + 10 to 30; the quotient is 0.16824.
    EXPECT_EQ(Text("EdPz"), "0,168240544984731");
    Click(Box("CheckBox8"));
    EXPECT_EQ(Text("Edn"), "30");
    // CheckBox7 is enabled by the tick that finds CheckBox8 ticked, so it cannot be clicked before
    // this.
    Tick();
    Click(Box("CheckBox7"));
    EXPECT_EQ(Text("Edk"), "28");
    Tick();
    // The click wrote the fixed pass mark; after the tick the same 28 comes from 30 - 2.
    EXPECT_EQ(Text("Edk"), "28");
    EXPECT_EQ(Text("Edn"), "30");
}

// A click on the blank part right of the caption ticks the box as well.
TEST_F(AreaPanel, AClickAnywhereInTheBoxTicksIt)
{
    QCheckBox* box = Area(2);
    // Without this the point 3 pixels from the right edge could lie on the caption, and the test
    // would pass without trying the blank part.
    ASSERT_GT(box->width() - 3, box->sizeHint().width()) << "no blank part right of the caption";
    testing_support::ClickAt(box, QPoint(box->width() - 3, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    Tick();
    EXPECT_EQ(Text("EdPz"), "0,161904761904762");
    testing_support::ClickAt(box, QPoint(box->width() - 3, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
}

TEST_F(AreaPanel, TwoAreasGiveTheQuestionWeightedMean)
{
    Click(Area(1));
    Click(Area(2));
    Tick();
    // The weights are 8/14 and 6/14, so the mean lies slightly nearer to area 1 than a plain
    // average.
    EXPECT_EQ(Text("EdPz"), "0,162993197278912");
}

TEST_F(AreaPanel, FirstAreaClickStartsTheInputsAfresh)
{
    Type("EdPz", "5");
    Type("EdPn", "7");
    Type("Edn", "9");
    // Moves the focus away from the numerator, so that finding it there later proves the reset.
    Button("BtCalc")->setFocus();
    Click(Area(4));
    EXPECT_EQ(Text("EdPz"), "1");
    EXPECT_EQ(Text("EdPn"), "");
    EXPECT_EQ(Text("Edn"), "");
    EXPECT_EQ(QApplication::focusWidget(), Edit("EdPz"));

    // This tick stores the combined probability; without it the next area click would reset the
    // fields again.
    Tick();
    Type("Edn", "9");
    Click(Area(2)); // a probability is known now: nothing is reset
    EXPECT_EQ(Text("Edn"), "9");
    // Still the value of area 4 alone, because no tick has followed the second click.
    EXPECT_EQ(Text("EdPz"), "0,154285714285714");
}

// One area, then "Auto-n", then "Prüfung bestehen" when the tick enables it:
// n is the area's questions, k the answers needed to pass (n − 2).
struct AutoNCase {
    int area;
    const char* n;
    bool passingEnabled; // at least two questions
    const char* k;
};

// GoogleTest finds this by argument-dependent lookup and names the area in its messages instead of
// dumping the bytes of the struct.
void PrintTo(const AutoNCase& c, std::ostream* os)
{
    *os << "area " << c.area;
}

class AutoNAndPassing : public CalculatorWindow, public ::testing::WithParamInterface<AutoNCase> {};

TEST_P(AutoNAndPassing, FillNAndK)
{
    const AutoNCase& c = GetParam();
    Click(Area(c.area));
    Tick();
    // An area alone is not enough; CheckBox8 has to be ticked as well.
    EXPECT_FALSE(Box("CheckBox7")->isEnabled());
    Click(Box("CheckBox8"));
    EXPECT_EQ(Text("Edn"), c.n);
    Tick();
    EXPECT_EQ(Text("Edn"), c.n);
    EXPECT_EQ(Box("CheckBox7")->isEnabled(), c.passingEnabled);
    if (!c.passingEnabled)
        return;
    Click(Box("CheckBox7"));
    EXPECT_EQ(Text("Edk"), "28"); // the whole exam's pass mark until the next tick
    Tick();
    EXPECT_EQ(Text("Edk"), c.k);
}

// Area 4 is the boundary: two questions enable the box and give k = 0. Area 5 has one question and
// leaves it disabled.
INSTANTIATE_TEST_SUITE_P(Table, AutoNAndPassing,
                         ::testing::Values(AutoNCase{3, "3", true, "1"}, AutoNCase{5, "1", false, ""},
                                           AutoNCase{4, "2", true, "0"}, AutoNCase{6, "10", true, "8"}));

TEST_F(AreaPanel, UntickingAutoNAlsoEndsPassingOnTheNextTick)
{
    Click(Area(6));
    Tick();
    Click(Box("CheckBox8"));
    Tick();
    Click(Box("CheckBox7"));
    Tick();
    EXPECT_EQ(Text("Edk"), "8");

    Click(Box("CheckBox8"));
    // The click handler empties n at once, while k stays until the tick unticks CheckBox7.
    EXPECT_EQ(Text("Edn"), "");
    EXPECT_EQ(Text("Edk"), "8");
    Tick();
    EXPECT_FALSE(Box("CheckBox7")->isChecked());
    EXPECT_FALSE(Box("CheckBox7")->isEnabled());
    EXPECT_EQ(Text("Edk"), "");
}

TEST_F(AreaPanel, UntickingTheLastAreaEmptiesTheFields)
{
    Click(Area(1));
    Click(Area(4));
    Tick();
    Click(Box("CheckBox8"));
    Tick();
    Click(Box("CheckBox7"));
    Tick();
    Click(Area(1));
    Tick();
    // With Auto-n ticked, n follows the areas: 8 + 2 questions less the 8 of area 1.
    EXPECT_EQ(Text("Edn"), "2");
    Button("BtCalc")->setFocus();

    // The count falls to 0, which resets the fields although a probability has already been
    // computed.
    Click(Area(4));
    EXPECT_EQ(Text("EdPz"), "1");
    EXPECT_EQ(Text("EdPn"), "");
    EXPECT_EQ(Text("Edn"), "");
    EXPECT_EQ(QApplication::focusWidget(), Edit("EdPz"));
    // The click leaves the option boxes alone; the following tick unticks and disables them.
    EXPECT_TRUE(Box("CheckBox8")->isChecked());

    Tick();
    for (const char* option : {"CheckBox7", "CheckBox8"}) {
        EXPECT_FALSE(Box(option)->isChecked()) << option;
        EXPECT_FALSE(Box(option)->isEnabled()) << option;
    }
    EXPECT_EQ(Text("Edk"), "");
    // A tick without a ticked area does not write the numerator.
    EXPECT_EQ(Text("EdPz"), "1");

    // Has to exist before the click, because a modal box would otherwise wait for the user.
    ModalBoxAnswerer answerer;
    Click(Button("BtCalc"));
    // The numerator "1" passes without a length box, and the empty denominator ends the checks, so
    // one box is expected.
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.Boxes()[0],
              Message(kTitle, "Fehler: Der Nenner von p ist keine gültige natürliche Zahl zwischen 1 und 500."));
}

TEST_F(AreaPanel, TypingIntoATimerFieldLastsOneTickOthersStayFree)
{
    Click(Area(3));
    Tick();
    Type("EdPz", "7");
    Type("Edk", "12");
    Edit("Edk")->setSelection(1, 1);
    Tick();
    EXPECT_EQ(Text("EdPz"), "0,200442967884828");
    // CheckBox7 is not ticked, so the tick leaves Edk and its selection alone.
    EXPECT_EQ(Text("Edk"), "12");
    EXPECT_EQ(Edit("Edk")->selectedText(), "2");

    // A field whose text the tick does not change keeps caret and selection.
    Edit("EdPz")->setSelection(2, 3);
    Tick();
    EXPECT_EQ(Edit("EdPz")->selectionStart(), 2);
    EXPECT_EQ(Edit("EdPz")->selectedText(), "200");
}

// Counts what would reach the screen: update requests and paints, and every
// change of a field's text or of a box's state.
class WidgetUpdates : public QObject {
public:
    // The filter sits on the application to see the events of the widgets in the window without
    // being installed on each. The signals add changes of text and tick state, which count even
    // before a repaint.
    explicit WidgetUpdates(QWidget* window)
    {
        qApp->installEventFilter(this);
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            connect(edit, &QLineEdit::textChanged, this, [this] { ++count_; });
        for (QCheckBox* box : window->findChildren<QCheckBox*>())
            connect(box, &QCheckBox::toggled, this, [this] { ++count_; });
    }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Paint:
        case QEvent::EnabledChange:
            ++count_;
            break;
        default:
            break;
        }
        // Counts without consuming, so the widgets still receive their events.
        return false;
    }

private:
    int count_ = 0;
};

TEST_F(AreaPanel, AnUnchangedTickUpdatesNoWidget)
{
    for (int area = 1; area <= 6; ++area)
        Click(Area(area));
    Tick();
    Click(Box("CheckBox8"));
    Tick();
    Click(Box("CheckBox7"));
    Tick();
    Button("Button2")->setFocus(); // no blinking caret
    // Lets the repaints caused by the setup finish before counting starts.
    QTest::qWait(20);

    WidgetUpdates updates(&Window());
    for (int tick = 0; tick < 10; ++tick)
        Tick();
    // Delivers updates that the ticks may have queued; otherwise a count of 0 could just mean that
    // they were still waiting.
    QCoreApplication::processEvents();
    EXPECT_EQ(updates.Count(), 0);

    // Shows that the counter does react: without area 6 the probability changes and n drops from
    // 30 to 20.
    Click(Area(6)); // a real change is seen
    Tick();
    QCoreApplication::processEvents();
    EXPECT_GT(updates.Count(), 0);
}

} // namespace
} // namespace fuehrerschein
