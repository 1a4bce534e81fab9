#pragma once
// The number of questions and of options for a new test from the time it
// may take: the reading time per question a, the time per option b and the
// whole time t, in minutes. Proposed exactly as the test designer
// ("Optimaler Test", wahlfix) proposes it: its parameter checks, its Newton
// search and its rounding (x truncated, z rounded), its judgement of the
// result, and its counter-proposal with five options when its own proposal
// does not hold or does not fit a sheet (2 to 10 options, 1 to 200
// questions).

#include "model/exam_definition.h"

#include <QString>
#include <QStringList>

namespace boegen::time_proposal {

enum class ProposalProblem {
    None,
    BadInput,     // a, b or t not a number or out of the designer's range
    NoUsableTest, // neither the proposal nor the counter-proposal holds
};

struct TimeProposal {
    ProposalProblem problem = ProposalProblem::None;
    QString error; // German, when problem is not None

    int questions = 0;
    int options = 0;
    model::AnswerMode mode = model::AnswerMode::OneRight;
    // The designer's proposal did not hold or fit; this is its counter-proposal.
    bool counterProposal = false;
    // The chance of passing by guessing as the designer shows it: "1,95E-7".
    QString guessChanceText;
    // German notes: the designer's warnings, why the counter-proposal.
    QStringList notes;

    bool ok() const { return problem == ProposalProblem::None; }
};

// a and b with a decimal comma or point, t in whole minutes; blanks around
// them are ignored.
TimeProposal ProposeFromTimes(const QString& perQuestion, const QString& perOption, const QString& total,
                              model::AnswerMode mode);

// "9 Fragen mit je 5 Antwortmöglichkeiten (Chance, durch Raten zu bestehen: 5,12E-7)".
QString ProposalSummary(const TimeProposal& proposal);

} // namespace boegen::time_proposal
