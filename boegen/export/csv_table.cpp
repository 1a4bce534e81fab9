/*
 * Turns rows of cells into the bytes of a CSV file and writes them. The cell makers decide whether
 * a text counts as typed by a person; FieldText acts on that mark when CsvText joins the fields.
 */
#include "csv_table.h"

#include "evaluation/german_numbers.h"

#include "output/output_file.h"

namespace boegen::exporting {

namespace {

QString FieldText(const CsvCell& cell)
{
    QString text = cell.text;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (cell.typedText && !text.isEmpty() && formulaStarts.contains(text.front())) {
        text.prepend(QLatin1Char('\''));
    }
    // Decided after the apostrophe is added, so typed "=A1;B" first becomes "'=A1;B" and is then
    // quoted as a whole. Blanks at either end also call for quotes.
    const bool needsQuotes = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))
        || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!needsQuotes) {
        return text;
    }
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

CsvCell NumberCell(double value, int decimals)
{
    // Not marked as typed, or "-1,5" would get an apostrophe and stop being a number.
    return {evaluation::GermanNumber(value, decimals), false};
}

CsvCell IntegerCell(long long value)
{
    return {QString::number(value), false};
}

CsvCell TextCell(const QString& text)
{
    return {text, false};
}

CsvCell TypedCell(const QString& text)
{
    return {text, true};
}

QByteArray CsvText(const std::vector<CsvRow>& rows)
{
    QString text;
    for (const CsvRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) {
                text += QLatin1Char(';');
            }
            text += FieldText(row[i]);
        }
        text += QLatin1String("\r\n");
    }
    // The mark is put before the encoded bytes, so a table without rows still yields it.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void WriteCsvFile(const QString& path, const std::vector<CsvRow>& rows)
{
    output::OutputFile file(path);
    file.Write(CsvText(rows));
    file.Commit();
}

} // namespace boegen::exporting
