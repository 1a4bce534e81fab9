#include "results_csv.h"

#include "evaluation/class_results.h"

namespace boegen::exporting {

namespace {

CsvCell CsvOf(const TableCell& cell)
{
    switch (cell.type) {
    case CellType::Empty:
        return TextCell(QString());
    case CellType::Integer:
        return IntegerCell(static_cast<long long>(cell.number));
    case CellType::Number:
        return NumberCell(static_cast<double>(cell.number), cell.decimals);
    case CellType::Share: {
        // Four significant digits in plain form: tiny chances must not read
        // as 0, nor a chance below 1 as 100, and a spreadsheet reads every
        // one as a number; only what a double cannot hold is a text.
        const QString text = evaluation::FilePercentText(cell.number);
        return {text,
                text.startsWith(QLatin1Char('<')) || text.startsWith(QLatin1Char('>')) ? CsvCellKind::ProgramText
                                                                                       : CsvCellKind::Number};
    }
    case CellType::Text:
        return TextCell(cell.text);
    case CellType::TypedText:
        return TypedCell(cell.text);
    case CellType::StudentNumber:
        return StudentNumberCell(cell.text);
    }
    return TextCell(QString());
}

} // namespace

std::vector<CsvRow> CsvRows(const ResultTable& table)
{
    std::vector<CsvRow> rows;
    CsvRow heading;
    for (const QString& text : table.headings)
        heading.push_back(TextCell(text));
    rows.push_back(std::move(heading));
    for (const std::vector<TableCell>& cells : table.rows) {
        CsvRow row;
        for (const TableCell& cell : cells)
            row.push_back(CsvOf(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CsvRow> ResultsTable(const evaluation::ClassResults& results)
{
    return CsvRows(ClassTable(results));
}

} // namespace boegen::exporting
