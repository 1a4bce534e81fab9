#pragma once

#include "real.h"

namespace numeric {

// k! by successive products 1·2·…·k, each rounded to extended; 1 for k <= 0.
// From 1755 on the product overflows.
Real Factorial(int k);

} // namespace numeric
