#pragma once
// A count with its noun as German says it: "1 Frage", "3 Fragen".

#include <QString>

namespace boegen::cli {

QString CountedText(qint64 count, const QString& one, const QString& many);

// "1 Frage", "20 Fragen"; "1 Exemplar", "28 Exemplare".
QString QuestionCountText(qint64 questions);
QString CopyCountText(qint64 copies);

} // namespace boegen::cli
