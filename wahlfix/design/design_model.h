#pragma once
// The time model of a multiple-choice test and the search for the number of
// questions x that makes passing by guessing least likely.
//
// Reading one question takes a minutes, judging one option b minutes, the
// whole test t minutes: t = x·(a + z·b), so z(x) = (t − a·x) / (b·x).

#include "answer_mode.h"
#include "design_trace.h"

#include "core/real.h"

#include <cstdint>
#include <string>

namespace wahlfix {

class DesignModel {
public:
    explicit DesignModel(DesignTrace& trace) : trace_(trace) {}

    // The parameters of the last accepted "Erstellen!"; zero until then.
    numeric::Real ParamA = 0.0L;
    numeric::Real ParamB = 0.0L;
    std::int32_t ParamT = 0;
    numeric::Real MaxQuestions = 0.0L; // upper bound of the Newton search
    // Cleared when a routine meets an impossible argument.
    bool SolutionValid = false;
    bool DebugMode = false;

    // Stores a, b, t and MaxQuestions = t/a − 0.1.
    void StoreParameters(numeric::Real a, numeric::Real b, std::int32_t t);

    // f(x) = t/(t − a·x) − ln(t/(b·x) − a/b); its root is the best x with
    // one right answer.
    numeric::Real OptimumEquation(numeric::Real x) const;
    // f′(x) = t² / (x·(a·x − t)²).
    numeric::Real OptimumEquationSlope(numeric::Real x) const;

    // Newton's method from x0, clamped above at MaxQuestions, at most 1000
    // steps, until |f(x)| < 1e-6. The result is not rounded.
    numeric::Real SolveQuestionCount(numeric::Real x0);
    // With several right answers the best x is t/(2·a).
    numeric::Real MultiAnswerQuestionCount();
    // z(x); for x <= 0 the result is 1 and the solution is invalid.
    numeric::Real AnswerCountFor(numeric::Real x);
    // 1/z^x with one right answer (z <= 0: 1 and invalid), 1/2^(x·z) with several.
    numeric::Real GuessProbability(numeric::Real x, numeric::Real z, AnswerMode mode);

    // Appends to the debug line, but only while debug mode is on.
    void TraceDebugText(const std::string& text);

private:
    DesignTrace& trace_;
};

} // namespace wahlfix
