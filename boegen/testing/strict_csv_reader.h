#pragma once
// Reads CSV the way a strict spreadsheet import does, so tests notice any
// slip of the writer: a byte order mark first, valid UTF-8, ';' between
// fields, CRLF after every row, quotes only around whole fields with inner
// quotes doubled, and the same number of fields in every row.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace boegen::exporting::csvcheck {

struct CsvReading {
    bool ok = false;
    QString error;
    std::vector<QStringList> rows;
};

CsvReading ReadStrictCsv(const QByteArray& bytes);

// "12,5" → 12.5; a point or a thousands separator is refused (NaN).
double GermanDecimal(const QString& text);

} // namespace boegen::exporting::csvcheck
