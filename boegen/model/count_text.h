#pragma once
// A number with its noun, as German counts: "1 Seite", "0 Seiten", "3 Seiten".

#include <QString>

namespace boegen::model {

// `one` for exactly 1, `many` for every other count.
QString CountText(long long count, const QString& one, const QString& many);
// The same for a number already written out ("1", "1,5", "12"): singular only for "1".
QString CountText(const QString& number, const QString& one, const QString& many);

} // namespace boegen::model
