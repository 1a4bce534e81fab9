/*
 * Turns rows of cells into the bytes of a CSV file. The cell makers tag each text with a kind,
 * CsvField picks quoting and protection by that kind, CsvText joins the fields, and WriteCsvFile
 * puts the result on disk.
 */
#include "csv_table.h"

#include "evaluation/german_numbers.h"

#include "output/output_file.h"

#include <algorithm>

namespace boegen::exporting {

namespace {

// Inner quotes are doubled before the outer pair is added, otherwise the outer pair would be
// doubled too.
QString Quoted(QString text)
{
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool AllDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

QString CsvField(const CsvCell& cell)
{
    QString text = cell.text;
    switch (cell.kind) {
    case CsvCellKind::Number:
        return text.contains(QLatin1Char(',')) ? Quoted(text) : text;
    case CsvCellKind::StudentNumber:
        // 0864 becomes "=""0864""" in the file. A number with "?" or an empty one is plain quoted
        // text, so only digits get into the formula.
        return AllDigits(text) ? Quoted(QStringLiteral("=\"%1\"").arg(text)) : Quoted(text);
    case CsvCellKind::TypedText: {
        // Quotes alone do not keep a spreadsheet from reading "=1+2" as a formula; the leading
        // apostrophe does. Only the first character counts.
        static const QString formulaStarts = QStringLiteral("=+-@\t\r");
        if (!text.isEmpty() && formulaStarts.contains(text.front()))
            text.prepend(QLatin1Char('\''));
        return Quoted(text);
    }
    case CsvCellKind::ProgramText:
        break;
    }
    return text.isEmpty() ? text : Quoted(text);
}

CsvCell NumberCell(double value, int decimals)
{
    return {evaluation::GermanNumber(value, decimals), CsvCellKind::Number};
}

CsvCell IntegerCell(long long value)
{
    return {QString::number(value), CsvCellKind::Number};
}

CsvCell TextCell(const QString& text)
{
    return {text, CsvCellKind::ProgramText};
}

CsvCell TypedCell(const QString& text)
{
    return {text, CsvCellKind::TypedText};
}

CsvCell StudentNumberCell(const QString& number)
{
    return {number, CsvCellKind::StudentNumber};
}

QByteArray CsvText(const std::vector<CsvRow>& rows)
{
    QString text;
    for (const CsvRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) {
                text += QLatin1Char(';');
            }
            text += CsvField(row[i]);
        }
        text += QLatin1String("\r\n");
    }
    // The byte order mark stands once, before the first row, even when there are no rows.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void WriteCsvFile(const QString& path, const std::vector<CsvRow>& rows)
{
    output::OutputFile file(path);
    file.Write(CsvText(rows));
    // Comes last, so an exception while writing leaves before the commit.
    file.Commit();
}

} // namespace boegen::exporting
