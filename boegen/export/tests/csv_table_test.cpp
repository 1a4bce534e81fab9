/*
 * Checks the CSV export by writing tables and reading them back. Rows of cells go through CsvText
 * and then through ReadStrictCsv, so the expectations compare parsed cells rather than raw bytes;
 * two tests use WriteCsvFile and a temporary folder instead. The last test sends a whole
 * ClassResults through ResultsTable and the same two calls. Text made with TypedCell must come
 * back without a formula sign in front, while numbers keep their sign and use a decimal comma.
 */
#include "export/csv_table.h"
#include "export/results_csv.h"
#include "testing/strict_csv_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "files/file_error.h"

namespace boegen::exporting {
namespace {

using csvcheck::GermanDecimal;
using csvcheck::ReadStrictCsv;

TEST(CsvTable, GermanSpreadsheetFormRoundTripsThroughAStrictReader)
{
    // The names carry a semicolon, double quotes, a line break and outer blanks; unquoted, such
    // text could split a row or change on the way. The third row also has a negative number, the
    // fourth an empty cell.
    const std::vector<CsvRow> rows = {
        {TextCell(QStringLiteral("Name")), TextCell(QStringLiteral("Punkte")), TextCell(QStringLiteral("Note"))},
        {TypedCell(QStringLiteral("Müller; Jörg")), NumberCell(12.5), TextCell(QStringLiteral("gut"))},
        {TypedCell(QStringLiteral("Anna \"Anni\" Groß")), NumberCell(-1.25), TextCell(QStringLiteral("ungenügend"))},
        {TypedCell(QStringLiteral("Zeile\nzwei")), NumberCell(7), TextCell(QString())},
        {TypedCell(QStringLiteral(" Leerzeichen ")), IntegerCell(3), TextCell(QStringLiteral("sehr gut"))},
    };
    const QByteArray bytes = CsvText(rows);
    // These three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding and show umlauts correctly.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const auto reading = ReadStrictCsv(bytes);
    ASSERT_TRUE(reading.ok) << reading.error.toStdString();
    ASSERT_EQ(reading.rows.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(reading.rows[r].size(), static_cast<qsizetype>(rows[r].size()));
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // The expected value is the cell's own text, so this loop proves only quoting and
            // parsing. How a number becomes text is pinned by the literal values below.
            EXPECT_EQ(reading.rows[r][static_cast<qsizetype>(c)], rows[r][c].text) << "row " << r << " column " << c;
        }
    }
    EXPECT_EQ(reading.rows[1][1], QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(GermanDecimal(reading.rows[2][1]), -1.25);
    EXPECT_EQ(reading.rows[3][1], QStringLiteral("7"));
}

struct FormulaCase {
    // Goes into TypedCell; `stored` is what the reader must give back after unquoting.
    const char* typed;
    const char* stored;
};

class TypedTextFormulas : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(TypedTextFormulas, NeverStartAFormulaButKeepTheirText)
{
    const auto reading = ReadStrictCsv(CsvText({{TypedCell(QString::fromUtf8(GetParam().typed))}}));
    ASSERT_TRUE(reading.ok) << reading.error.toStdString();
    EXPECT_EQ(reading.rows[0][0], QString::fromUtf8(GetParam().stored));
}

// A leading =, +, - or @ gains an apostrophe in front. In „Ute=Eva“ the sign stands inside the
// text, so nothing is added.
INSTANTIATE_TEST_SUITE_P(Table, TypedTextFormulas,
                         ::testing::Values(FormulaCase{"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
                                           FormulaCase{"+49 170", "'+49 170"}, FormulaCase{"-Jan", "'-Jan"},
                                           FormulaCase{"@home", "'@home"}, FormulaCase{"Ute=Eva", "Ute=Eva"}));

// The minus that gets an apostrophe in typed text must stay bare in a NumberCell, otherwise the
// spreadsheet would hold text it cannot add up.
TEST(CsvTable, NegativeNumbersStayNumbers)
{
    const auto reading = ReadStrictCsv(CsvText({{NumberCell(-0.5)}}));
    ASSERT_TRUE(reading.ok);
    EXPECT_EQ(reading.rows[0][0], QStringLiteral("-0,5"));
}

TEST(CsvTable, WritingIntoAMissingFolderNamesTheFileAndLeavesNothing)
{
    QTemporaryDir dir;
    // The temporary folder exists but its subfolder „fehlt“ is not created, so the write has to
    // fail.
    const QString path = dir.filePath(QStringLiteral("fehlt/ergebnis.csv"));
    try {
        WriteCsvFile(path, {{TextCell(QStringLiteral("x"))}});
        FAIL() << "no error";
    } catch (const common::FileError& error) {
        EXPECT_TRUE(error.Message().contains(path)) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(
            QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(dir.filePath(QStringLiteral("fehlt")))))
            << error.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(CsvTable, WrittenFileHoldsExactlyTheText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ergebnis.csv"));
    const std::vector<CsvRow> rows = {{TextCell(QStringLiteral("a")), NumberCell(1.5)}};
    WriteCsvFile(path, rows);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so line ends and the byte order mark are compared byte
    // for byte.
    EXPECT_EQ(file.readAll(), CsvText(rows));
}

TEST(ResultsCsv, GradeNamesNeverStartAFormula)
{
    // Names from a file are checked when it is opened; the table quotes
    // them anyway, like every text that comes from a file or a user.
    evaluation::ClassResults results;
    results.definition = model::NewExamDefinition(QStringLiteral("Bio"), 1, 4, model::AnswerMode::OneRight);
    evaluation::StudentRow student;
    student.name = QStringLiteral("@Ada");
    student.result.grade = QStringLiteral("=1+1");
    student.questionPoints = {1.0L};
    results.students.push_back(student);
    const auto reading = ReadStrictCsv(CsvText(ResultsTable(results)));
    ASSERT_TRUE(reading.ok);
    // The heading row plus one student; the checks below read row 1, with the name in column 2 and
    // the grade in column 4.
    ASSERT_EQ(reading.rows.size(), 2u);
    EXPECT_EQ(reading.rows[1][2], QStringLiteral("'@Ada"));
    EXPECT_EQ(reading.rows[1][4], QStringLiteral("'=1+1"));
}

} // namespace
} // namespace boegen::exporting
