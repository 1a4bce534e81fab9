/*
 * Checks the proposal, the counter-proposal and the plausibility verdict against hand-computable
 * cases. A real DesignModel writes into a recording trace, so the tests compare both the returned
 * numbers and the exact debug text, which also pins the order and number of searches. The
 * table-driven tests share one model across their cases and store new parameters before each.
 */
#include "design/proposal_rules.h"

#include "recording_trace.h"

#include <gtest/gtest.h>

namespace wahlfix {
namespace {

using numeric::Real;

// These must match the appended texts character for character, including the trailing "; ",
// because several failures are joined into one line.
const std::string kTooFewQuestions = "Fehler: x ist kleiner als 2, zu wenig Fragen; ";
const std::string kTooFewAnswers = "Fehler: z ist kleiner als 2, zu wenig Antworten; ";
const std::string kNoTime = "Fehler: x ist größer als t/(a+2*b), Zeitzusammenhang nicht erfüllt; ";
const std::string kUseless = "Fehler: p ist größer als 0,25, Test ist unbrauchbar; ";

class ProposalRulesTest : public ::testing::Test {
protected:
    void Use(long double a, long double b, std::int32_t t)
    {
        model.StoreParameters(a, b, t);
        model.DebugMode = true;
        // Emptying the sink last gives each case a blank debug line. The model holds a reference
        // to this same object, so assigning to it keeps the connection.
        trace = {};
    }

    RecordingTrace trace;
    // Declared after the trace because members are initialised in declaration order and the model
    // binds to it.
    DesignModel model{trace};
};

// The proposal "Erstellen!" shows: x truncated, z rounded (a half to the
// even neighbour), p of both; each value runs the search anew.
TEST_F(ProposalRulesTest, TheProposalTruncatesXAndRoundsZ)
{
    // The fifth case hits a tie: x = 60/(2·5) = 6, z = (60 − 30)/12 = 2.5, which goes to 2. In the
    // last, x = 30 leaves 30 minutes for 30 questions, so z = 1.
    struct Case {
        long double a, b;
        std::int32_t t;
        AnswerMode mode;
        long double questions, answers;
    } const cases[] = {
        {1, 1, 60, AnswerMode::OneRightAnswer, 13, 4},     {2, 1, 60, AnswerMode::OneRightAnswer, 9, 5},
        {10, 1, 120, AnswerMode::OneRightAnswer, 6, 10},   {5, 1, 45, AnswerMode::OneRightAnswer, 4, 6},
        {5, 2, 60, AnswerMode::SeveralRightAnswers, 6, 2}, {1, 1, 60, AnswerMode::SeveralRightAnswers, 30, 1},
    };
    for (const Case& c : cases) {
        Use(c.a, c.b, c.t);
        const SearchProposal proposal = ProposeFromSearch(model, c.mode);
        EXPECT_EQ(proposal.questions, Real(c.questions)) << c.a << " " << c.b << " " << c.t;
        EXPECT_EQ(proposal.answers, Real(c.answers)) << c.a << " " << c.b << " " << c.t;
        EXPECT_EQ(proposal.guessProbability, model.GuessProbability(c.questions, c.answers, c.mode));
    }
    // Four searches and two option counts before p, as the debug line shows them.
    Use(5, 2, 60);
    ProposeFromSearch(model, AnswerMode::SeveralRightAnswers);
    EXPECT_EQ(trace.debugLine, "x=6; x=6; z=2,5; x=6; x=6; z=2,5; p=0,000244140625; "); // 1/2^(6·2)
}

TEST_F(ProposalRulesTest, CounterProposalQuestionCountRoundsHalfToEven)
{
    // The tie is 45/(5·1 + 5) = 4.5, giving 4; the fourth case, 360/74.55 ≈ 4.83, rounds up to 5.
    struct Case {
        long double a, b;
        std::int32_t t;
        std::int32_t questions;
    } const cases[] = {
        {1, 1, 60, 10}, {10, 1, 120, 8}, {5, 1, 45, 4}, {72, 0.51L, 360, 5}, {60, 60, 360, 1},
    };
    for (const Case& c : cases) {
        model.StoreParameters(c.a, c.b, c.t);
        EXPECT_EQ(CounterProposalQuestionCount(model), c.questions) << c.t;
    }
}

TEST_F(ProposalRulesTest, PlausibilityAndItsTraceTexts)
{
    // p is passed in independently of x and z, so each condition can fail alone. In the last row x
    // = 0 still meets the time bound, hence three texts and not four.
    struct Case {
        long double a, b;
        std::int32_t t;
        std::int32_t x, z;
        long double p;
        bool plausible;
        std::string trace;
    } const cases[] = {
        {1, 1, 60, 2, 4, 0.25L, true, ""},
        {1, 1, 60, 2, 4, 1.0L / 3.0L, false, kUseless},
        {1, 1, 60, 1, 5, 0.2L, false, kTooFewQuestions},
        {1, 1, 60, 0, 5, 0.2L, false, kTooFewQuestions},
        {1, 1, 60, 2, 5, 0.2L, true, ""},
        {1, 1, 60, 20, 2, 1e-12L, true, ""}, // 20 = 60/3, bound inclusive
        {1, 1, 60, 30, 1, 1e-9L, false, kTooFewAnswers + kNoTime},
        {72, 0.51L, 360, 5, 5, 0, false, kNoTime},
        {1, 1, 60, 0, 0, 1, false, kTooFewQuestions + kTooFewAnswers + kUseless},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z << ", " << static_cast<double>(c.p));
        Use(c.a, c.b, c.t);
        EXPECT_EQ(IsPlausibleTest(model, c.x, c.z, c.p), c.plausible);
        EXPECT_EQ(trace.debugLine, c.trace);
    }
}

TEST_F(ProposalRulesTest, NoTraceOutsideDebugMode)
{
    Use(1, 1, 60);
    // Has to follow Use, which switches debug mode on. The verdict stays false although nothing is
    // written.
    model.DebugMode = false;
    EXPECT_FALSE(IsPlausibleTest(model, 0, 0, 1));
    EXPECT_TRUE(trace.debugLine.empty());
}

} // namespace
} // namespace wahlfix
