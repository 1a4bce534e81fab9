#pragma once
// The probability of at least k right answers among n questions when each
// is guessed right with probability q.

#include "real.h"

namespace numeric {

// Sum over j = k … n of n!/(j!·(n−j)!) · q^j · (1−q)^(n−j); 0 when n < k.
// Gives exactly the value (and the fault) of the term-by-term definition,
// without recomputing factorials and powers for every term.
Real GuessAtLeastProbability(int k, int n, Real q);

// The term-by-term definition: every term computes its three factorials and
// its powers afresh. Costs about 2·n·(n−k+1) multiplications.
Real GuessAtLeastProbabilityByDefinition(int k, int n, Real q);

} // namespace numeric
