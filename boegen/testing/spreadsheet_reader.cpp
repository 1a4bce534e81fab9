/*
 * Runs two outside programs as child processes and turns what they produce into data a test can
 * compare. Given a workbook, a small Python script prints one line per filled cell, and the reader
 * rebuilds rows from those lines. Given a CSV, LibreOffice converts it to a workbook, whose path
 * can then go to the first function. Problems are recorded as test failures instead of being
 * thrown, so a caller goes on with a partial or empty result.
 */
#include "spreadsheet_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace boegen::testsupport {

namespace {

// One line per cell: sheet, row, column, type, format, value (tabs and
// line ends in the value escaped).
const char* const kOpenpyxlDump = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], data_only=True)
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            value = str(cell.value).replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')
            print('\t'.join([sheet.title, str(cell.row), str(cell.column), cell.data_type, cell.number_format, value]))
)";

// Takes the text in one pass, a backslash together with the character after it. Separate
// replacements would confuse an escaped backslash followed by a plain t with a tab. A single
// backslash at the very end is kept.
QString Unescaped(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += next == u't' ? QChar(u'\t') : next == u'n' ? QChar(u'\n') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::map<QString, SheetRows> ReadXlsxWithOpenpyxl(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral(SUITE_PYTHON3), {QStringLiteral("-c"), QString::fromUtf8(kOpenpyxlDump), path});
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void. The
    // limit is one minute.
    EXPECT_TRUE(python.waitForFinished(60000));
    const QString errors = QString::fromUtf8(python.readAllStandardError());
    EXPECT_EQ(python.exitCode(), 0) << errors.toStdString();
    std::map<QString, SheetRows> sheets;
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 6) {
            ADD_FAILURE() << "openpyxl: " << line.toStdString();
            continue;
        }
        // The first printed cell creates the entry, so a sheet without any values is missing from
        // the map.
        SheetRows& rows = sheets[fields[0]];
        const auto row = static_cast<std::size_t>(fields[1].toInt() - 1);
        const auto column = static_cast<std::size_t>(fields[2].toInt() - 1);
        // Rows grow only as far as a printed cell needs, so they can differ in length. A sheet
        // with nothing but C2 gives an empty first row and a second row of three cells, two of
        // them still type 'e'.
        if (rows.size() <= row)
            rows.resize(row + 1);
        if (rows[row].size() <= column)
            rows[row].resize(column + 1);
        rows[row][column] = {fields[3].isEmpty() ? 'e' : fields[3].front().toLatin1(), Unescaped(fields[5]), fields[4]};
    }
    return sheets;
}

QString ImportCsvWithLibreOffice(const QString& csvPath, bool evaluateFormulas)
{
    // Serves as home and as LibreOffice profile, so the user's own settings play no part. Declared
    // before the process, it is removed after it.
    QTemporaryDir profile;
    const QString outFolder = QFileInfo(csvPath).absolutePath();
    QProcess office;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), profile.path());
    office.setProcessEnvironment(environment);
    // Separators tab/comma/semicolon, text in double quotes, UTF-8 (76),
    // from line 1, standard columns, German (1031), quoted fields not as
    // text, no special numbers, spaces kept, formulas (token 13) as the
    // dialog starts: not evaluated. Left out, token 13 would mean evaluated.
    const QString options = QStringLiteral("CSV:9/44/59,34,76,1,,1031,false,false,false,false,false,-1,%1")
                                .arg(evaluateFormulas ? QStringLiteral("true") : QStringLiteral("false"));
    office.start(QStringLiteral(SUITE_SOFFICE),
                 {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                  QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--infilter=") + options,
                  QStringLiteral("--convert-to"), QStringLiteral("xlsx"), QStringLiteral("--outdir"), outFolder,
                  csvPath});
    EXPECT_TRUE(office.waitForFinished(120000));
    EXPECT_EQ(office.exitCode(), 0) << office.readAllStandardError().toStdString();
    // Only the last suffix is replaced: "a.b.csv" becomes "a.b.xlsx".
    const QString converted = QDir(outFolder).filePath(QFileInfo(csvPath).completeBaseName() + QStringLiteral(".xlsx"));
    if (!QFileInfo::exists(converted)) {
        ADD_FAILURE() << "LibreOffice wrote no " << converted.toStdString() << ": "
                      << office.readAllStandardOutput().toStdString();
        return {};
    }
    return converted;
}

} // namespace boegen::testsupport
