#pragma once
// Spreadsheets read back by programs that are not this suite: openpyxl
// (Debian's python3-openpyxl) for .xlsx files, and LibreOffice headless
// importing a CSV as a German desktop's import dialog does by default
// (tab, comma and semicolon ticked, double quotes, UTF-8, German locale,
// quoted fields not as text, no special numbers, formulas not evaluated:
// the defaults of Calc's CSVImport settings in LibreOffice 7.4).

#include <QString>

#include <map>
#include <vector>

namespace boegen::testsupport {

struct SheetCell {
    char type = 'e'; // openpyxl's: 'n' number, 's' text, 'e' empty, (a formula's cached value is 's' or 'n')
    QString value;   // as Python's repr-free str(); a number as Python writes it ("17.5")
    QString format;  // the number format ("0.00%", "General", "@")
};

using SheetRows = std::vector<std::vector<SheetCell>>;

// Sheet name → rows from the first; fails the test (and returns nothing) when openpyxl refuses the file.
std::map<QString, SheetRows> ReadXlsxWithOpenpyxl(const QString& path);

// The CSV imported by LibreOffice and saved as .xlsx next to it; the path
// of that file, empty (and a failed test) when the import failed. With
// evaluateFormulas the dialog's "Formeln auswerten" is ticked.
QString ImportCsvWithLibreOffice(const QString& csvPath, bool evaluateFormulas = false);

} // namespace boegen::testsupport
