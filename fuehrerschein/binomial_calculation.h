#pragma once
// "Berechne!": the probability of at least i right answers out of n when each
// is right with p = z / m, with its control data.
//
// Both runs take texts that passed the input checks. A fault ends the run
// like an ordinary handler: the fields keep what the run wrote before it, the
// result keeps its previous text, and the fault is thrown on.

#include "control_data.h"
#include "input_checks.h"

namespace fuehrerschein {

// Each field is written at most once, with the text it would hold after the
// term-by-term run (also when that run faults). Factorials come from a table
// built by the same products as numeric::Factorial.
void RunCalculation(const InputTexts& texts, ControlDataSink& sink);

// Pass by pass as the program describes it: five factorials and all powers
// afresh, every field rewritten in every pass. The reference for RunCalculation.
void RunCalculationTermByTerm(const InputTexts& texts, ControlDataSink& sink);

} // namespace fuehrerschein
