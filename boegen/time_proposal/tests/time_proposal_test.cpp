// The proposal for a new test from a time budget is the test designer's:
// checked against its own model and against the results "Optimaler Test"
// shows for the same a, b and t.

#include "time_proposal/time_proposal.h"

#include "design/design_model.h"

#include "core/real_functions.h"

#include <gtest/gtest.h>

#include <string>

namespace boegen::time_proposal {
namespace {

using model::AnswerMode;

// The model cannot be built without a trace, and these tests have no use for its text.
class SilentTrace : public wahlfix::DesignTrace {
public:
    void AppendDebugText(const std::string&) override {}
    void SetIterationCaption(const std::string&) override {}
};

// Checks one proposal twice: first the numbers themselves, then the same numbers worked out
// directly on the designer's model. A change in the rounding on either side therefore shows up
// here.
TEST(TimeProposal, TwoMinutesReadingOneAnOptionAnHourGivesNineQuestionsOfFive)
{
    const TimeProposal proposal =
        ProposeFromTimes(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("60"), AnswerMode::OneRight);
    ASSERT_TRUE(proposal.ok()) << proposal.error.toStdString();
    EXPECT_EQ(proposal.questions, 9);
    EXPECT_EQ(proposal.options, 5);
    EXPECT_FALSE(proposal.counterProposal);
    EXPECT_TRUE(proposal.notes.isEmpty()) << proposal.notes.join(u'\n').toStdString();

    // The designer's own model: Newton's root truncated, the options rounded.
    SilentTrace trace;
    wahlfix::DesignModel design(trace);
    design.StoreParameters(2.0L, 1.0L, 60);
    const numeric::Real x = design.SolveQuestionCount(1.0L);
    // The order matters: the root is cut to a whole number first, and the option count is then
    // computed for that whole number, not for the root itself.
    EXPECT_EQ(static_cast<int>(numeric::IntegerPart(x).value()), 9);
    EXPECT_EQ(numeric::RoundToInteger(design.AnswerCountFor(numeric::IntegerPart(x))), 5);
    // 1/5^9, with three digits as the designer shows it.
    EXPECT_EQ(proposal.guessChanceText, QStringLiteral("5,12E-7"));
    EXPECT_EQ(ProposalSummary(proposal),
              QStringLiteral("9 Fragen mit je 5 Antwortmöglichkeiten (genau eine richtige Antwort je Frage; "
                             "Wahrscheinlichkeit, jede Frage durch Raten richtig zu beantworten: 5,12E-7)"));
}

// One row of the table: the three times as a user would type them, the kind of answers, and what
// must come out.
struct DesignerCase {
    // Becomes the last part of the gtest name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    const char* a;
    const char* b;
    const char* t;
    AnswerMode mode;
    // 0 marks a row without expected numbers of its own; the test then compares it with the same
    // times written with commas.
    int questions;
    int options;
    bool counterProposal;
    // With one right answer this is options to the power of minus questions: 13 questions of 4
    // give 1/4^13, shown as 1,49E-8. With several right answers each option counts as a yes or no,
    // so 6 questions of 2 give 1/2^12 = 1/4096, shown as 2,44E-4.
    const char* chance;
    // Only the number of notes is compared, not their wording. More than five options give one
    // note, and so does a counter-proposal.
    int notes;
};

// As "Erstellen!" shows them (with "Gegenvorschlag" where the proposal fails).
const DesignerCase kDesignerCases[] = {
    {"OneRightAnHour", "1", "1", "60", AnswerMode::OneRight, 13, 4, false, "1,49E-8", 0},
    {"SeveralRightRoundsAHalfDown", "5", "2", "60", AnswerMode::SeveralRight, 6, 2, false, "2,44E-4", 0},
    {"TenOptionsAreManyButFit", "10", "1", "120", AnswerMode::OneRight, 6, 10, false, "1,00E-6", 1},
    {"SixOptionsAreManyButFit", "5", "1", "45", AnswerMode::OneRight, 4, 6, false, "7,72E-4", 1},
    {"SeveralRightTooFewOptionsTakesTheCounterProposal", "1", "1", "60", AnswerMode::SeveralRight, 10, 5, true,
     "8,88E-16", 1},
    {"DecimalPointsAreCommas", "1.5", "0,75", "90", AnswerMode::OneRight, 0, 0, false, "", 0},
};

// Adds nothing to the gtest base; TEST_P needs a fixture class that carries the parameter type.
class DesignerProposal : public ::testing::TestWithParam<DesignerCase> {};

// Runs once for each row of the table. A refused proposal ends the run at once, since its numbers
// would say nothing.
TEST_P(DesignerProposal, IsWhatTheDesignerShows)
{
    const DesignerCase& c = GetParam();
    const TimeProposal proposal =
        ProposeFromTimes(QString::fromUtf8(c.a), QString::fromUtf8(c.b), QString::fromUtf8(c.t), c.mode);
    ASSERT_TRUE(proposal.ok()) << proposal.error.toStdString();
    if (c.questions == 0) {
        // The same as with commas.
        const TimeProposal commas =
            ProposeFromTimes(QStringLiteral("1,5"), QStringLiteral("0,75"), QStringLiteral("90"), c.mode);
        EXPECT_EQ(proposal.questions, commas.questions);
        EXPECT_EQ(proposal.options, commas.options);
        EXPECT_EQ(proposal.guessChanceText, commas.guessChanceText);
        // Without this, two runs that both came back with zero questions would count as equal and
        // pass.
        EXPECT_GT(proposal.questions, 0);
        return;
    }
    EXPECT_EQ(proposal.questions, c.questions);
    EXPECT_EQ(proposal.options, c.options);
    EXPECT_EQ(proposal.mode, c.mode);
    EXPECT_EQ(proposal.counterProposal, c.counterProposal);
    EXPECT_EQ(proposal.guessChanceText, QString::fromUtf8(c.chance));
    EXPECT_EQ(proposal.notes.size(), c.notes) << proposal.notes.join(u'\n').toStdString();
}

// Names each run after its row instead of its index, so a failing case can be told from the test
// output.
INSTANTIATE_TEST_SUITE_P(Table, DesignerProposal, ::testing::ValuesIn(kDesignerCases),
                         [](const ::testing::TestParamInfo<DesignerCase>& c) { return std::string(c.param.name); });

// Goes through unreadable numbers, values out of range and times for which no test can be found,
// all with one right answer per question. For the twenty-digit time only the prefix is expected,
// which fits both the refusal by the range checks and the one for a number too long to read.
TEST(TimeProposal, WhatTheDesignerRefusesIsRefusedWithItsReason)
{
    const struct {
        const char* a;
        const char* b;
        const char* t;
        ProposalProblem problem;
        const char* reason;
    } cases[] = {
        {"zwei", "1", "60", ProposalProblem::BadInput, "Zeitvorgabe: Der Parameter a ist keine gültige reelle Zahl"},
        {"2", "1,2,3", "60", ProposalProblem::BadInput, "Zeitvorgabe: Der Parameter b ist keine gültige reelle Zahl"},
        {"2", "1", "60,5", ProposalProblem::BadInput, "Zeitvorgabe: Der Wert von t ist keine gültige natürliche Zahl"},
        {"0,5", "1", "60", ProposalProblem::BadInput, "Zeitvorgabe: Die Parameter a und b müssen zwischen 0,5 und t/5"},
        {"2", "1", "400", ProposalProblem::BadInput, "Zeitvorgabe: Der Parameter t muss größer als 5"},
        {"2", "1", "99999999999999999999", ProposalProblem::BadInput, "Zeitvorgabe: "},
        // Neither the proposal (one question) nor the counter-proposal holds.
        {"60", "60", "360", ProposalProblem::NoUsableTest, "Zeitvorgabe: Für a = 60, b = 60 und t = 360 findet"},
        // 94 options fit no sheet, and five options take longer than the test.
        {"72", "0.51", "360", ProposalProblem::NoUsableTest, "auch keinen Gegenvorschlag mit 5 Antwortmöglichkeiten"},
    };
    for (const auto& c : cases) {
        const TimeProposal proposal = ProposeFromTimes(QString::fromUtf8(c.a), QString::fromUtf8(c.b),
                                                       QString::fromUtf8(c.t), AnswerMode::OneRight);
        // The inputs are printed with a failure because all rows share one test.
        EXPECT_EQ(proposal.problem, c.problem) << c.a << " " << c.b << " " << c.t;
        // A reason may be the start of the message or a piece from its middle; the last row uses
        // the second form.
        EXPECT_TRUE(proposal.error.startsWith(QString::fromUtf8(c.reason))
                    || proposal.error.contains(QString::fromUtf8(c.reason)))
            << proposal.error.toStdString();
    }
}

} // namespace
} // namespace boegen::time_proposal
