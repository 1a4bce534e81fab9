// "Erstellen!": proposals, counter-proposals, warnings, flags and tools.

#include "window_fixture.h"

#include <QEvent>

namespace wahlfix {
namespace {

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

struct ProposalCase {
    AnswerMode answers;
    const char* a;
    const char* b;
    const char* t;
    bool counterProposalTicked;
    const char* x;
    const char* z;
    const char* p;
    const char* xg;
    const char* zg;
    const char* pg;
    bool proposalShown;
    bool counterProposalShown;
    bool toolsOn;
    std::vector<QString> messages;
};

constexpr AnswerMode kOne = AnswerMode::OneRightAnswer;
constexpr AnswerMode kSeveral = AnswerMode::SeveralRightAnswers;

TEST_F(WindowTest, WorkedProposalsEndWithTheirLabelsFlagsToolsAndBoxes)
{
    const ProposalCase cases[] = {
        {kOne, "1", "1", "60", true, "13", "4", "1,49E-8", "...", "...", "...", true, false, true, {}},
        {kSeveral,
         "1",
         "1",
         "60",
         false,
         "- - -",
         "- - -",
         "- - -",
         "10",
         "5",
         "8,88E-16",
         false,
         true,
         true,
         {kRejection}},
        {kOne,
         "10",
         "1",
         "120",
         false,
         "6",
         "10",
         "1,00E-6",
         "...",
         "...",
         "...",
         true,
         false,
         true,
         {ManyAnswers("10")}},
        {kOne,
         "10",
         "1",
         "120",
         true,
         "6",
         "10",
         "1,00E-6",
         "8",
         "5",
         "2,56E-6",
         true,
         true,
         true,
         {ManyAnswers("10")}},
        {kOne,
         "60",
         "60",
         "360",
         true,
         "- - -",
         "- - -",
         "- - -",
         "- - -",
         "- - -",
         "- - -",
         false,
         false,
         false,
         {kRejection, kCounterRejection}},
        {kOne, "5", "1", "45", true, "4", "6", "7,72E-4", "4", "5", "1,60E-3", true, true, true, {ManyAnswers("6")}},
        {kSeveral, "5", "2", "60", true, "6", "2", "2,44E-4", "...", "...", "...", true, false, true, {}},
        {kOne,
         "72",
         "0,51",
         "360",
         true,
         "3",
         "94",
         "1,20E-6",
         "- - -",
         "- - -",
         "- - -",
         true,
         false,
         false,
         {ManyAnswers("94"), kCounterRejection}},
        {kOne,
         "0,6",
         "0,6",
         "6",
         true,
         "2",
         "4",
         "6,25E-2",
         "2",
         "5",
         "4,00E-2",
         true,
         true,
         true,
         {FewQuestions("2")}},
        {kOne,
         "0,6",
         "0,6",
         "6",
         false,
         "2",
         "4",
         "6,25E-2",
         "...",
         "...",
         "...",
         true,
         false,
         true,
         {FewQuestions("2")}},
    };
    for (const ProposalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b << " / " << c.t << ", mode "
                                        << static_cast<int>(c.answers) << ", counter " << c.counterProposalTicked);
        ChooseAnswerMode(c.answers);
        ui.CheckBox3->setChecked(c.counterProposalTicked);
        Boxes expected;
        for (const QString& text : c.messages)
            expected.push_back(Message(text));
        EXPECT_EQ(Create(c.a, c.b, c.t), expected);

        EXPECT_EQ(ui.Lx->text(), c.x);
        EXPECT_EQ(ui.Lz->text(), c.z);
        EXPECT_EQ(ui.Lp->text(), c.p);
        EXPECT_EQ(ui.Lxg->text(), c.xg);
        EXPECT_EQ(ui.Lzg->text(), c.zg);
        EXPECT_EQ(ui.Lpg->text(), c.pg);
        EXPECT_EQ(ui.LAw->text(), c.answers == kOne ? "[ eine ]" : "[ mehrere ]");
        EXPECT_EQ(form.ProposalShown, c.proposalShown);
        EXPECT_EQ(form.CounterProposalShown, c.counterProposalShown);
        EXPECT_EQ(ToolsOn(), c.toolsOn);
    }
}

TEST_F(WindowTest, DebugTraceOfTheRejectedSeveralAnswersProposal)
{
    Click(ui.CheckBox1);
    ChooseAnswerMode(kSeveral);
    Create("1", "1", "60");
    EXPECT_EQ(ui.EdDebug->text(),
              "x=30; x=30; z=1; x=30; x=30; z=1; p=9,31322574615479E-10; "
              "Fehler: z ist kleiner als 2, zu wenig Antworten; "
              "Fehler: x ist größer als t/(a+2*b), Zeitzusammenhang nicht erfüllt; "
              "- - - Gegenvorschlag - - -; p=8,88178419700125E-16; ");
}

TEST_F(WindowTest, ImpossibleCounterProposalTracesItsJudgementButNoProbability)
{
    Click(ui.CheckBox1);
    ui.CheckBox3->setChecked(true);
    Create("72", "0,51", "360");
    const QString trace = ui.EdDebug->text();
    const QString counter = trace.mid(trace.indexOf("- - - Gegenvorschlag"));
    EXPECT_EQ(counter,
              "- - - Gegenvorschlag - - -; "
              "Fehler: x ist größer als t/(a+2*b), Zeitzusammenhang nicht erfüllt; ");
    EXPECT_TRUE(form.ProposalShown);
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
        return false;
    }
};

TEST_F(WindowTest, FourNewtonSearchesShowTheirStepsInTheCaption)
{
    Click(ui.CheckBox1);
    CaptionChanges captions;
    form.installEventFilter(&captions);
    Create("1", "1", "60");
    form.removeEventFilter(&captions);
    EXPECT_EQ(captions.count, 4 * 5);
    EXPECT_TRUE(form.windowTitle().contains("  ---  4  ---  13,068702272784")) << form.windowTitle().toStdString();

    const QString firstTrace = ui.EdDebug->text();
    EXPECT_EQ(firstTrace.count("x="), 4);
    EXPECT_EQ(firstTrace.count("z="), 2);
    EXPECT_EQ(firstTrace.count("p="), 1);
    Create("1", "1", "60");
    EXPECT_EQ(ui.EdDebug->text(), firstTrace); // emptied before the second run
    EXPECT_EQ(ui.Lx->text(), "13");
}

TEST_F(WindowTest, WithoutDebugModeTheLineKeepsItsText)
{
    Create("1", "1", "60");
    EXPECT_EQ(ui.EdDebug->text(), "Debug-Modus deaktiviert");
    EXPECT_EQ(form.windowTitle(), "Wahlfix");
}

} // namespace
} // namespace wahlfix
