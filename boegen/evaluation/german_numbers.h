#pragma once
// Numbers as German readers write them: decimal comma.

#include <QString>

namespace boegen::evaluation {

// 12.5 → "12,5", 17.4 → "17,4", 3 → "3": at most `decimals` places, no trailing zeros.
QString GermanNumber(double value, int decimals = 2);
// 0.123 → "12,3 %".
QString GermanPercent(double share, int decimals = 1);

} // namespace boegen::evaluation
