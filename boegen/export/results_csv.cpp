#include "results_csv.h"

#include "core/number_text.h"

namespace boegen::exporting {

std::vector<CsvRow> ResultsTable(const evaluation::ClassResults& results)
{
    CsvRow heading = {TextCell(QStringLiteral("Exemplar")), TextCell(QStringLiteral("Schülernummer")),
                      TextCell(QStringLiteral("Name")),     TextCell(QStringLiteral("Punkte")),
                      TextCell(QStringLiteral("Note")),     TextCell(QStringLiteral("Chance durch Raten (%)"))};
    for (int question = 1; question <= results.definition.questionCount; ++question) {
        heading.push_back(TextCell(QStringLiteral("Frage %1").arg(question)));
    }
    std::vector<CsvRow> rows = {heading};
    for (const evaluation::StudentRow& student : results.students) {
        // The chance in full precision: tiny chances must not read as 0.
        const numeric::Real percent = student.result.guessChance * numeric::Real(100.0L);
        CsvRow row = {
            IntegerCell(student.copy),      TypedCell(student.studentNumber),
            TypedCell(student.name),        NumberCell(static_cast<double>(student.result.points), 4),
            TypedCell(student.result.grade), TextCell(QString::fromStdString(numeric::GeneralNumberText(percent)))};
        for (const std::optional<long double>& points : student.questionPoints) {
            row.push_back(points ? NumberCell(static_cast<double>(*points), 4) : TextCell(QString()));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace boegen::exporting
