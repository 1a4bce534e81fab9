// The results as spreadsheet programs see them: the .xlsx read back by
// openpyxl, the CSV imported by LibreOffice with its dialog's defaults.

#include "export/csv_table.h"
#include "export/results_csv.h"
#include "export/results_xlsx.h"
#include "grading/scoring_options.h"
#include "testing/graded_class.h"
#include "testing/model_printing.h"
#include "testing/spreadsheet_reader.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace boegen::exporting {
namespace {

using testsupport::SheetCell;
using testsupport::SheetRows;

// Three graded pupils, one of them with a comma in the name and a student
// number with a leading zero, and two pupils of the class list who wrote nothing.
evaluation::ClassResults ClassWithAbsentPupils()
{
    const std::vector<int> rights = {10, 7, 3};
    evaluation::ClassResults results = testsupport::GradedClass(rights);
    for (std::size_t i = 0; i < rights.size(); ++i)
        for (int q = 0; q < 10; ++q)
            results.students[i].questionPoints.push_back(q < rights[i] ? 1.0L : 0.0L);
    results.students[0].studentNumber = QStringLiteral("0864");
    results.students[0].name = QStringLiteral("Müller, Jürgen");
    results.students[1].studentNumber = QStringLiteral("1234");
    results.students[1].name = QStringLiteral("=Anna");
    results.students[1].result.points = 6.5L;
    results.students[2].studentNumber = QStringLiteral("12?4");
    results.students[2].name = QString();
    results.definition.classList = {{QStringLiteral("Müller, Jürgen"), QStringLiteral("0864")},
                                    {QStringLiteral("=Anna"), QStringLiteral("1234")},
                                    {QStringLiteral("Özlem Yıldız"), QStringLiteral("0042")},
                                    {QStringLiteral("Ben Groß"), QString()}};
    return results;
}

SheetCell At(const SheetRows& rows, std::size_t row, std::size_t column)
{
    if (row >= rows.size() || column >= rows[row].size())
        return {};
    return rows[row][column];
}

void ExpectText(const SheetRows& rows, std::size_t row, std::size_t column, const QString& text)
{
    const SheetCell cell = At(rows, row, column);
    EXPECT_EQ(cell.type, 's') << "row " << row << " column " << column;
    EXPECT_EQ(cell.value, text) << "row " << row << " column " << column;
}

void ExpectNumber(const SheetRows& rows, std::size_t row, std::size_t column, double value)
{
    const SheetCell cell = At(rows, row, column);
    EXPECT_EQ(cell.type, 'n') << "row " << row << " column " << column << ": " << cell.value.toStdString();
    EXPECT_NEAR(cell.value.toDouble(), value, 1e-9 + 1e-6 * std::abs(value)) << "row " << row << " column " << column;
}

// The columns of the class table: what both files must hold in their places.
// A student number keeps its leading zero as text; where a CSV's formulas are
// not evaluated, the text is the ="0864" that keeps it.
void ExpectClassColumns(const SheetRows& rows, const evaluation::ClassResults& results,
                        bool numbersAsFormulaText = false)
{
    const auto number = [numbersAsFormulaText](const char* digits) {
        return numbersAsFormulaText ? QStringLiteral("=\"%1\"").arg(QLatin1String(digits))
                                    : QString::fromLatin1(digits);
    };
    const std::size_t last = 6 + 10 + 2; // copy … chance, ten questions, bound, strategy, scoring
    ASSERT_EQ(rows.size(), 1u + 3u + 2u);
    ExpectText(rows, 0, 0, QStringLiteral("Exemplar"));
    ExpectText(rows, 0, 1, QStringLiteral("Schülernummer"));
    ExpectText(rows, 0, 6, QStringLiteral("Frage 1"));
    ExpectText(rows, 0, last, QStringLiteral("Bewertung"));
    for (std::size_t r = 1; r <= 3; ++r) {
        const evaluation::StudentRow& student = results.students[r - 1];
        EXPECT_EQ(rows[r].size(), last + 1) << "row " << r;
        ExpectNumber(rows, r, 0, student.copy);
        ExpectNumber(rows, r, 3, static_cast<double>(student.result.points));
        ExpectText(rows, r, 4, student.result.grade);
        ExpectNumber(rows, r, 6, 1.0);                 // question 1: everyone right
        ExpectNumber(rows, r, 15, r == 1 ? 1.0 : 0.0); // question 10: only the first
        // No guesser beyond the bound, a number as the chance is.
        EXPECT_EQ(At(rows, r, 16).type, 'n') << At(rows, r, 16).value.toStdString();
        ExpectText(rows, r, last, grading::ScoringDescription(results.options, results.definition.mode));
    }
    ExpectText(rows, 1, 1, number("0864"));
    ExpectText(rows, 1, 2, QStringLiteral("Müller, Jürgen"));
    ExpectText(rows, 2, 1, number("1234"));
    ExpectText(rows, 3, 1, QStringLiteral("12?4")); // not digits alone: as it is
    EXPECT_EQ(At(rows, 3, 2).type, 'e');
    // The absent pupils, after the graded ones.
    ExpectText(rows, 4, 1, number("0042"));
    ExpectText(rows, 4, 2, QStringLiteral("Özlem Yıldız"));
    ExpectText(rows, 4, 4, QStringLiteral("fehlt"));
    EXPECT_EQ(At(rows, 4, 3).type, 'e');
    ExpectText(rows, 5, 2, QStringLiteral("Ben Groß"));
    ExpectText(rows, 5, 4, QStringLiteral("fehlt"));
}

TEST(ResultsSpreadsheet, XlsxHoldsTypedCellsOnAClassSheetAndAnItemSheet)
{
    const evaluation::ClassResults results = ClassWithAbsentPupils();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("erg.xlsx"));
    WriteResultsXlsx(path, results);
    const std::map<QString, SheetRows> sheets = testsupport::ReadXlsxWithOpenpyxl(path);
    ASSERT_EQ(sheets.size(), 2u);
    ASSERT_TRUE(sheets.count(QStringLiteral("Klasse")));
    ASSERT_TRUE(sheets.count(QStringLiteral("Aufgaben")));
    const SheetRows& pupils = sheets.at(QStringLiteral("Klasse"));
    ExpectClassColumns(pupils, results);
    // Typed, not only shown: a name starting with = stays a name, chances are per cent.
    ExpectText(pupils, 2, 2, QStringLiteral("=Anna"));
    for (std::size_t r = 1; r <= 3; ++r) {
        const double chance = static_cast<double>(results.students[r - 1].result.guess.chance.value());
        ExpectNumber(pupils, r, 5, chance);
        if (chance >= 1e-4) {
            EXPECT_TRUE(At(pupils, r, 5).format.contains(u'%')) << At(pupils, r, 5).format.toStdString();
        }
    }
    EXPECT_EQ(At(pupils, 1, 1).format, QStringLiteral("@"));

    const SheetRows& items = sheets.at(QStringLiteral("Aufgaben"));
    ASSERT_EQ(items.size(), 11u);
    ExpectText(items, 0, 2, QStringLiteral("Richtig (%)"));
    ExpectText(items, 0, 5, QStringLiteral("A angekreuzt"));
    // Question 1: all three marked B, the right answer.
    ExpectNumber(items, 1, 0, 1);
    ExpectText(items, 1, 1, QStringLiteral("B"));
    ExpectNumber(items, 1, 2, 1.0);
    EXPECT_TRUE(At(items, 1, 2).format.contains(u'%'));
    ExpectNumber(items, 1, 4, 3);
    ExpectNumber(items, 1, 5, 0);
    ExpectNumber(items, 1, 6, 3);
    // Question 10: only the pupil with all ten right; the others marked A.
    ExpectNumber(items, 10, 2, 1.0 / 3.0);
    ExpectNumber(items, 10, 5, 2);
    ExpectNumber(items, 10, 6, 1);
}

// LibreOffice's import dialog as it starts (formulas not evaluated), and
// with "Formeln auswerten" ticked, where the numbers show as 0864.
TEST(ResultsSpreadsheet, CsvImportedByLibreOfficeKeepsEveryColumnInPlace)
{
    const evaluation::ClassResults results = ClassWithAbsentPupils();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ergebnisse.csv"));
    WriteCsvFile(path, ResultsTable(results));
    for (const bool evaluated : {false, true}) {
        SCOPED_TRACE(evaluated ? "formulas evaluated" : "the dialog's defaults");
        const QString imported = testsupport::ImportCsvWithLibreOffice(path, evaluated);
        ASSERT_FALSE(imported.isEmpty());
        const std::map<QString, SheetRows> sheets = testsupport::ReadXlsxWithOpenpyxl(imported);
        ASSERT_EQ(sheets.size(), 1u);
        const SheetRows& rows = sheets.begin()->second;
        ExpectClassColumns(rows, results, !evaluated);
        // The formula guard's apostrophe stays visible in a CSV; the name keeps its place.
        ExpectText(rows, 2, 2, QStringLiteral("'=Anna"));
        // Per cent as a number with a decimal comma, read by a German import.
        for (std::size_t r = 1; r <= 3; ++r) {
            const double percent = static_cast<double>(results.students[r - 1].result.guess.chance.value()) * 100.0;
            const SheetCell cell = At(rows, r, 5);
            EXPECT_EQ(cell.type, 'n') << cell.value.toStdString();
            EXPECT_NEAR(cell.value.toDouble(), percent, percent * 1e-3);
        }
    }
}

// Chances next to 0 % and 100 %, checked against exact fractions: 40
// questions of four options, the best guesser answers all. One point is
// reached unless all 40 are wrong, 1 − 3⁴⁰/4⁴⁰ = 99,999 899 %, which four
// significant digits would round to 100; all 40 right is 1/4⁴⁰. Two chances
// beyond a double (set by hand) are the window's texts.
TEST(ResultsSpreadsheet, ChancesNextToTheEndsNeverReadAsZeroOrHundred)
{
    evaluation::ClassResults results = testsupport::GradedClass({1, 40, 1, 1}, 40);
    const long double fourToForty = std::ldexp(1.0L, 80);
    const long double threeToForty = static_cast<long double>(12157665459056928801ULL); // 3⁴⁰, exact
    const long double oneRight = (fourToForty - threeToForty) / fourToForty;
    const long double allRight = 1.0L / fourToForty;
    ASSERT_NEAR(static_cast<double>(results.students[0].result.guess.chance.value()), static_cast<double>(oneRight),
                1e-15);
    ASSERT_NEAR(static_cast<double>(results.students[1].result.guess.chance.value() / allRight), 1.0, 1e-12);
    results.students[2].result.guess.chance = results.students[2].result.guess.atMost = 1.0L - 1e-18L;
    results.students[3].result.guess.chance = results.students[3].result.guess.atMost = 1e-400L;
    QTemporaryDir folder;

    const QString csv = folder.filePath(QStringLiteral("ergebnisse.csv"));
    WriteCsvFile(csv, ResultsTable(results));
    const QString imported = testsupport::ImportCsvWithLibreOffice(csv);
    ASSERT_FALSE(imported.isEmpty());
    const SheetRows rows = testsupport::ReadXlsxWithOpenpyxl(imported).begin()->second;
    const SheetCell nearWhole = At(rows, 1, 5);
    ASSERT_EQ(nearWhole.type, 'n') << nearWhole.value.toStdString();
    EXPECT_LT(nearWhole.value.toDouble(), 100.0);
    EXPECT_NEAR(nearWhole.value.toDouble(), static_cast<double>(oneRight * 100.0L), 5e-4);
    const SheetCell tiny = At(rows, 2, 5);
    ASSERT_EQ(tiny.type, 'n') << tiny.value.toStdString();
    EXPECT_NEAR(tiny.value.toDouble() / static_cast<double>(allRight * 100.0L), 1.0, 1e-3);
    ExpectText(rows, 3, 5, QStringLiteral("> 99,9"));
    ExpectText(rows, 4, 5, QStringLiteral("< 0,001"));

    const QString xlsx = folder.filePath(QStringLiteral("ergebnisse.xlsx"));
    WriteResultsXlsx(xlsx, results);
    const SheetRows pupils = testsupport::ReadXlsxWithOpenpyxl(xlsx).at(QStringLiteral("Klasse"));
    const SheetCell stored = At(pupils, 1, 5);
    ExpectNumber(pupils, 1, 5, static_cast<double>(oneRight));
    // The shown value, with the format's decimals, stays below 100 %.
    const qsizetype point = stored.format.indexOf(u'.');
    ASSERT_GE(point, 0) << stored.format.toStdString();
    const int decimals = static_cast<int>(stored.format.indexOf(u'%') - point - 1);
    const double scale = std::pow(10.0, decimals);
    EXPECT_LT(std::round(stored.value.toDouble() * 100.0 * scale) / scale, 100.0) << stored.format.toStdString();
    ExpectNumber(pupils, 2, 5, static_cast<double>(allRight));
    ExpectText(pupils, 3, 5, QStringLiteral("> 99,9 %"));
    ExpectText(pupils, 4, 5, QStringLiteral("< 0,001 %"));
}

} // namespace
} // namespace boegen::exporting
