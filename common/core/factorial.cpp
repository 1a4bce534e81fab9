/*
 * Multiplies 1 to k on checked reals, so overflow throws ArithmeticFault.
 */
#include "factorial.h"

namespace numeric {

Real Factorial(int k)
{
    Real r = 1.0L;
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<long double>(i);
    return r;
}

} // namespace numeric
