/*
 * Puts a number before its noun, with the singular only when the written number is exactly "1".
 */
#include "count_text.h"

namespace boegen::model {

QString CountText(long long count, const QString& one, const QString& many)
{
    return CountText(QString::number(count), one, many);
}

QString CountText(const QString& number, const QString& one, const QString& many)
{
    return number + QLatin1Char(' ') + (number == QStringLiteral("1") ? one : many);
}

} // namespace boegen::model
