// "Erstellen!": proposals, counter-proposals, warnings, flags and tools.

#include "window_fixture.h"

#include <QEvent>

namespace wahlfix {
namespace {

// The first text comes when the proposal is refused and the second when the counter-proposal is
// refused as well. Both can appear in one run, in that order.
const QString kRejection = "Für diese Parameter kann kein optimaler Test erstellt werden. Es wird nun versucht, "
                           "eine Alternative zu finden.";
const QString kCounterRejection = "Es ist leider kein realistischer Gegenvorschlag möglich. Bitte die Parameter "
                                  "a, b und t sinnvoll wählen.";

QString FewQuestions(const QString& x)
{
    return x + " Fragen sind unrealistisch! Bitte die Parameter a und b sinnvoll wählen!";
}

QString ManyAnswers(const QString& z)
{
    return z + " Antwortmöglichkeiten sind unrealistisch! Bitte die Paramter a und b sinnvoll wählen!";
}

// The tools grade the counter-proposal when it was accepted, else the
// accepted proposal; `allRight` is the grade table's probability of all
// questions of the graded test right (empty: the tools are off).
struct ProposalCase {
    AnswerMode answers;
    // Parameters are kept as typed text, with a decimal comma, because they pass through the
    // window's own number reading.
    const char* a;
    const char* b;
    const char* t;
    bool counterProposalTicked;
    // In the result fields "- - -" marks a test that was tried and refused, and "..." one that was
    // not tried.
    const char* x;
    const char* z;
    const char* p;
    const char* xg;
    const char* zg;
    const char* pg;
    bool gradesCounterProposal;
    const char* allRight;
    // In the order the boxes appear; an empty list means that no box may open.
    std::vector<QString> messages;
};

constexpr AnswerMode kOne = AnswerMode::OneRightAnswer;
constexpr AnswerMode kSeveral = AnswerMode::SeveralRightAnswers;

// A refused proposal leads to a counter-proposal even when CheckBox3 is not ticked; a proposal
// that only drew a warning needs the tick. One without warning gets none either way. The
// counter-proposals have 5 answers and t/(a+5*b) questions: 120/15 = 8, so p = (1/5)^8 = 2.56E-6.
// For 72 / 0,51 / 360 the 5 questions exceed 360/73.02 = 4.93, and the refusal switches the tools
// off although the proposal stays shown.
TEST_F(WindowTest, WorkedProposalsEndWithTheirLabelsToolsAndBoxes)
{
    // clang-format off
    const ProposalCase cases[] = {
        {kOne, "1", "1", "60", true, "13", "4", "1,49E-8", "...", "...", "...", false, "1,4901E-8", {}},
        {kSeveral, "1", "1", "60", false, "- - -", "- - -", "- - -", "10", "5", "8,88E-16", true, "8,8818E-16",
         {kRejection}},
        {kOne, "10", "1", "120", false, "6", "10", "1,00E-6", "...", "...", "...", false, "1,0000E-6",
         {ManyAnswers("10")}},
        {kOne, "10", "1", "120", true, "6", "10", "1,00E-6", "8", "5", "2,56E-6", true, "2,5600E-6",
         {ManyAnswers("10")}},
        {kOne, "60", "60", "360", true, "- - -", "- - -", "- - -", "- - -", "- - -", "- - -", false, "",
         {kRejection, kCounterRejection}},
        {kOne, "5", "1", "45", true, "4", "6", "7,72E-4", "4", "5", "1,60E-3", true, "1,6000E-3",
         {ManyAnswers("6")}},
        {kSeveral, "5", "2", "60", true, "6", "2", "2,44E-4", "...", "...", "...", false, "2,4414E-4", {}},
        {kOne, "72", "0,51", "360", true, "3", "94", "1,20E-6", "- - -", "- - -", "- - -", false, "",
         {ManyAnswers("94"), kCounterRejection}},
        {kOne, "0,6", "0,6", "6", true, "2", "4", "6,25E-2", "2", "5", "4,00E-2", true, "4,0000E-2",
         {FewQuestions("2")}},
        {kOne, "0,6", "0,6", "6", false, "2", "4", "6,25E-2", "...", "...", "...", false, "6,2500E-2",
         {FewQuestions("2")}},
    };
    // clang-format on
    for (const ProposalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b << " / " << c.t << ", mode "
                                        << static_cast<int>(c.answers) << ", counter " << c.counterProposalTicked);
        // All rows share one window, so mode and tick are set every time and each run has to
        // replace the labels of the row before.
        ChooseAnswerMode(c.answers);
        ctl.CheckBox3->setChecked(c.counterProposalTicked);
        Boxes expected;
        for (const QString& text : c.messages)
            expected.push_back(Message(text));
        EXPECT_EQ(Create(c.a, c.b, c.t), expected);

        EXPECT_EQ(ctl.Lx->text(), c.x);
        EXPECT_EQ(ctl.Lz->text(), c.z);
        EXPECT_EQ(ctl.Lp->text(), c.p);
        EXPECT_EQ(ctl.Lxg->text(), c.xg);
        EXPECT_EQ(ctl.Lzg->text(), c.zg);
        EXPECT_EQ(ctl.Lpg->text(), c.pg);
        EXPECT_EQ(ctl.LAw->text(), c.answers == kOne ? "[ eine ]" : "[ mehrere ]");
        const bool toolsOn = *c.allRight != '\0';
        EXPECT_EQ(ToolsOn(), toolsOn);
        if (toolsOn) {
            // Entering the full number of questions of the test expected to be graded must give
            // 100%, and the probability then equals that test's p with more digits.
            Type(ctl.Edn1, c.gradesCounterProposal ? c.xg : c.x);
            Tick();
            EXPECT_EQ(ctl.Lrel1->text(), "100%");
            EXPECT_EQ(ctl.Lpn1->text(), c.allRight);
        }
    }
}

// With 30 questions and one answer p is 2^-30 = 9.31E-10. That breaks two rules, too few answers
// and 30 above the limit 60/3 = 20, before the counter-proposal 10 × 5 gives 2^-50.
TEST_F(WindowTest, DebugTraceOfTheRejectedSeveralAnswersProposal)
{
    Click(ctl.CheckBox1);
    ChooseAnswerMode(kSeveral);
    Create("1", "1", "60");
    EXPECT_EQ(ctl.EdDebug->text(),
              "x=30; x=30; z=1; x=30; x=30; z=1; p=9,31322574615479E-10; "
              "Fehler: z ist kleiner als 2, zu wenig Antworten; "
              "Fehler: x ist größer als t/(a+2*b), Zeitzusammenhang nicht erfüllt; "
              "- - - Gegenvorschlag - - -; p=8,88178419700125E-16; ");
}

TEST_F(WindowTest, ImpossibleCounterProposalTracesItsJudgementButNoProbability)
{
    Click(ctl.CheckBox1);
    ctl.CheckBox3->setChecked(true);
    Create("72", "0,51", "360");
    const QString trace = ctl.EdDebug->text();
    // Cuts off the proposal's part, whose own "p=" would hide whether the counter-proposal wrote
    // one.
    const QString counter = trace.mid(trace.indexOf("- - - Gegenvorschlag"));
    EXPECT_EQ(counter,
              "- - - Gegenvorschlag - - -; "
              "Fehler: x ist größer als t/(a+2*b), Zeitzusammenhang nicht erfüllt; ");
    EXPECT_EQ(ctl.Lx->text(), "3"); // the proposal stays shown
}

// Counts the caption changes the Newton search makes.
class CaptionChanges : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            ++count;
        // Returning false passes the event on, so the window treats its title change as usual
        // while it is being counted.
        return false;
    }
};

// Each of the four searches changes the caption five times, and the last caption carries step
// number 4. The search ends at x = 13.07, shown as 13 questions.
TEST_F(WindowTest, FourNewtonSearchesShowTheirStepsInTheCaption)
{
    Click(ctl.CheckBox1);
    CaptionChanges captions;
    form.installEventFilter(&captions);
    Create("1", "1", "60");
    // Taken off before the second run, so the count covers one proposal.
    form.removeEventFilter(&captions);
    EXPECT_EQ(captions.count, 4 * 5);
    EXPECT_TRUE(form.windowTitle().contains("  ---  4  ---  13,068702272784")) << form.windowTitle().toStdString();

    const QString firstTrace = ctl.EdDebug->text();
    // One "x=" for each search, a "z=" after every second one and a single "p=" for the finished
    // proposal. A second run must give the same text, not twice as much.
    EXPECT_EQ(firstTrace.count("x="), 4);
    EXPECT_EQ(firstTrace.count("z="), 2);
    EXPECT_EQ(firstTrace.count("p="), 1);
    Create("1", "1", "60");
    EXPECT_EQ(ctl.EdDebug->text(), firstTrace); // emptied before the second run
    EXPECT_EQ(ctl.Lx->text(), "13");
}

// Neither debug box is ticked in a new window, so a whole proposal run must leave both the line
// and the caption as they were.
TEST_F(WindowTest, WithoutDebugModeTheLineKeepsItsText)
{
    Create("1", "1", "60");
    EXPECT_EQ(ctl.EdDebug->text(), "Debug-Modus deaktiviert");
    EXPECT_EQ(form.windowTitle(), "Wahlfix");
}

} // namespace
} // namespace wahlfix
