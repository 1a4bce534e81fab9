/*
 * Builds an .xlsx workbook from the class table and the item table and saves it. The library
 * writes to a path, so the workbook is made in a temporary folder, closed, read back as bytes and
 * only then handed to the output file. Both sheets share one set of formats, and a cell's type
 * decides which of them it gets. Error codes passed through Check, and the other failures tested
 * here, leave as a common::FileError with a German reason.
 */
#include "results_xlsx.h"

#include "results_tables.h"

#include "evaluation/class_results.h"

#include "files/file_error.h"
#include "output/output_file.h"

#include "files/system_reason.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace boegen::exporting {

namespace {

// The workbook owns these formats and frees them in workbook_close, so none of the pointers may be
// used after that call.
struct Formats {
    lxw_workbook* book = nullptr;
    lxw_format* heading = nullptr;
    lxw_format* points = nullptr;
    lxw_format* tinyShare = nullptr;
    lxw_format* text = nullptr;
    // Per cent with this many decimals, made when first needed: two, and
    // more for a share so near 1 that two would show 100,00 %.
    std::map<int, lxw_format*> shares;

    // The reference into the map stores a new format for the next share with as many places, so
    // the workbook gets one format per precision and not one per cell. Two decimals give the code
    // 0.00%, which shows 0.375 as 37.50 % in the spreadsheet's own notation.
    lxw_format* Share(int decimals)
    {
        lxw_format*& format = shares[decimals];
        if (format == nullptr) {
            format = workbook_add_format(book);
            const std::string code = "0." + std::string(static_cast<std::size_t>(decimals), '0') + "%";
            format_set_num_format(format, code.c_str());
        }
        return format;
    }
};

[[noreturn]] void Fail(const QString& what)
{
    throw common::FileError(QStringLiteral("Die Tabelle (.xlsx) ließ sich nicht schreiben: %1").arg(what));
}

// libxlsxwriter names its failures in English: the ones a full or locked
// temporary folder brings in German, the others as the library's own.
QString XlsxReason(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("nicht genug Arbeitsspeicher");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("die vorläufige Datei im Ordner für vorläufige Dateien ließ sich nicht schreiben "
                              "(voll oder schreibgeschützt?)");
    default:
        return QStringLiteral("Fehler der Bibliothek libxlsxwriter: %1").arg(QString::fromUtf8(lxw_strerror(error)));
    }
}

void Check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        Fail(XlsxReason(error));
}

// Column width in characters: the text's length plus 2, held between 8 and 60. A heading of 4
// characters would get 6 and is raised to 8; a question text of 200 characters stops at 60.
double WidthOf(const QString& text)
{
    return std::clamp(static_cast<double>(text.size()) + 2.0, 8.0, 60.0);
}

void WriteText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QString& text, const Formats& formats)
{
    // A string cell is never a formula, whatever it starts with.
    Check(worksheet_write_string(sheet, row, column, text.toUtf8().constData(), formats.text));
}

void WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const TableCell& cell, Formats& formats)
{
    switch (cell.type) {
    case CellType::Empty:
        return;
    case CellType::Integer:
        Check(worksheet_write_number(sheet, row, column, static_cast<double>(cell.number), nullptr));
        return;
    case CellType::Number:
        Check(worksheet_write_number(sheet, row, column, static_cast<double>(cell.number), formats.points));
        return;
    case CellType::Share: {
        // Below 0,01 % two places would read as 0, just below 100 % as 100;
        // what a double cannot hold apart from 0 or 1 is the window's text.
        const std::optional<int> decimals = evaluation::PercentDecimalsBelowWhole(cell.number, 2);
        if (!decimals) {
            WriteText(sheet, row, column, evaluation::ShortChanceText(numeric::Real(cell.number)), formats);
            return;
        }
        // The range is tested on the long double, before the cast. A share of 0.00005 takes the
        // exponent format and shows as 5.00E-05, while 0 itself and 0.0001 stay per cent.
        Check(worksheet_write_number(sheet, row, column, static_cast<double>(cell.number),
                                     cell.number > 0.0L && cell.number < 1e-4L ? formats.tinyShare
                                                                               : formats.Share(*decimals)));
        return;
    }
    case CellType::Text:
    case CellType::TypedText:
    case CellType::StudentNumber:
        WriteText(sheet, row, column, cell.text, formats);
        return;
    }
}

// Headings fill row 0, so row r of the table lands in row r + 1 of the sheet. The first failing
// cell throws and leaves the rest unwritten; closing the book is then up to the caller.
void WriteSheet(lxw_workbook* book, const ResultTable& table, Formats& formats)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, table.name.toUtf8().constData());
    if (sheet == nullptr)
        Fail(QStringLiteral("Blatt „%1“").arg(table.name));
    for (std::size_t column = 0; column < table.headings.size(); ++column) {
        const auto col = static_cast<lxw_col_t>(column);
        Check(worksheet_write_string(sheet, 0, col, table.headings[column].toUtf8().constData(), formats.heading));
        double width = WidthOf(table.headings[column]);
        // Cells with an empty text don't count, so a column of bare numbers is as wide as its
        // heading asks. The size check lets a row be shorter than the headings.
        for (const std::vector<TableCell>& row : table.rows)
            if (column < row.size() && !row[column].text.isEmpty())
                width = std::max(width, WidthOf(row[column].text));
        Check(worksheet_set_column(sheet, col, col, width, nullptr));
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        for (std::size_t column = 0; column < table.rows[r].size(); ++column)
            WriteCell(sheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(column), table.rows[r][column],
                      formats);
    worksheet_freeze_panes(sheet, 1, 0);
}

} // namespace

QByteArray ResultsWorkbook(const evaluation::ClassResults& results)
{
    // Removes the folder and the workbook in it on every way out, including the exceptions below.
    QTemporaryDir folder;
    if (!folder.isValid())
        Fail(QStringLiteral("kein Platz für eine vorläufige Datei"));
    const QString path = folder.filePath(QStringLiteral("ergebnisse.xlsx"));
    lxw_workbook_options options{};
    // Has to live until the workbook is closed: options.tmpdir points into this buffer, and the
    // library puts its own temporary files there.
    const QByteArray tmp = folder.path().toUtf8();
    options.tmpdir = const_cast<char*>(tmp.constData());
    lxw_workbook* book = workbook_new_opt(path.toUtf8().constData(), &options);
    if (book == nullptr)
        Fail(QStringLiteral("die Bibliothek libxlsxwriter legte keine Mappe an"));
    Formats formats;
    formats.book = book;
    formats.heading = workbook_add_format(book);
    format_set_bold(formats.heading);
    formats.points = workbook_add_format(book);
    format_set_num_format(formats.points, "0.00");
    formats.tinyShare = workbook_add_format(book);
    format_set_num_format(formats.tinyShare, "0.00E+00");
    // The text format keeps a student number such as 0042 text even when someone edits the cell
    // later.
    formats.text = workbook_add_format(book);
    format_set_num_format(formats.text, "@");
    try {
        WriteSheet(book, ClassTable(results), formats);
        WriteSheet(book, ItemTable(results), formats);
    } catch (...) {
        // Closing is also what frees the book, so an abandoned one is closed too. The result is
        // dropped so that the first error is the one passed on.
        workbook_close(book);
        throw;
    }
    lxw_doc_properties properties{};
    const QByteArray title = results.definition.title.toUtf8();
    properties.title = const_cast<char*>(title.constData());
    workbook_set_properties(book, &properties);
    // The library assembles the file only here, so reading it back must come after. The book is
    // freed even when this fails, which is why the throw needs no second close.
    Check(workbook_close(book));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(common::SystemReasonText(file.errorString()));
    return file.readAll();
}

void WriteResultsXlsx(const QString& path, const evaluation::ClassResults& results)
{
    output::OutputFile file(path);
    // If building the workbook throws, Commit is not reached.
    file.Write(ResultsWorkbook(results));
    file.Commit();
}

} // namespace boegen::exporting
