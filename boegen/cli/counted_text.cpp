/*
 * Joins a count with its noun, taking the singular for exactly 1 and the plural for any other
 * number, so 0 gives "0 Fragen".
 */
#include "counted_text.h"

namespace boegen::cli {

QString CountedText(qint64 count, const QString& one, const QString& many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

QString QuestionCountText(qint64 questions)
{
    return CountedText(questions, QStringLiteral("Frage"), QStringLiteral("Fragen"));
}

QString CopyCountText(qint64 copies)
{
    return CountedText(copies, QStringLiteral("Exemplar"), QStringLiteral("Exemplare"));
}

} // namespace boegen::cli
