#pragma once
// Numbers as German readers write them: decimal comma.

#include <QString>

namespace boegen::evaluation {

// 12.5 → "12,5", 17.4 → "17,4", 3 → "3": at most `decimals` places, no trailing zeros.
QString GermanNumber(double value, int decimals = 2);
// 0.123 → "12,3 %".
QString GermanPercent(double share, int decimals = 1);

// At most `digits` significant digits, always in plain form (no
// E-notation), no trailing zeros: 65.1945710975804 → "65,19",
// 0.000012345 → "0,00001235" with 4 digits.
QString SignificantNumber(long double value, int digits);

// A small chance as a plain comparison: 1e-10 → "etwa 1 zu 10 Milliarden",
// 0.004 → "etwa 1 zu 250", 7e-6 → "etwa 1 zu 140.000" (thousands with dots).
// Chances below 1 in 10^27 are "weniger als 1 zu 1000 Quadrillionen".
QString OddsText(long double chance);
// The comparison alone, as in a range: "1 zu 140.000"; empty below 1 in 10^27.
QString OddsNumber(long double chance);

} // namespace boegen::evaluation
