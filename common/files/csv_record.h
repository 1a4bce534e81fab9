#pragma once
// One record of a CSV text as teachers' spreadsheets write it: fields at the
// separator, a quoted field whole in its quotes ("" for a quote inside, the
// separator and line breaks allowed), blanks around an unquoted field
// dropped. The class list and the question table read their fields by it.

#include <QString>
#include <QStringList>

namespace common {

enum class CsvFault { None, QuoteInsideField, TextAfterQuote, QuoteNotClosed };

struct CsvRecord {
    QStringList fields;
    qsizetype next = 0; // where the next record starts (past the line break)
    int lineBreaks = 0; // line breaks inside quoted fields before the end or the fault
    CsvFault fault = CsvFault::None;
    QString reason; // German, for a fault inside a line (a quote left open is worded by the reader)
};

// The record that starts at `from`: it ends at a line break outside quotes
// or at the end of the text.
inline CsvRecord ReadCsvRecord(const QString& text, qsizetype from, QChar separator)
{
    CsvRecord record;
    QString field;
    bool quoted = false;
    bool wasQuoted = false; // the current field had quotes, only blanks may follow
    const auto endField = [&] {
        record.fields << (wasQuoted ? field : field.trimmed());
        field.clear();
        wasQuoted = false;
    };
    const auto fail = [&](CsvFault fault, QString reason) {
        record.fault = fault;
        record.reason = std::move(reason);
        return record;
    };
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n')
                    ++record.lineBreaks;
                field += c;
            }
        } else if (c == separator) {
            endField();
        } else if (c == u'\n') {
            endField();
            record.next = i + 1;
            return record;
        } else if (c == u'"') {
            if (wasQuoted || !field.trimmed().isEmpty())
                return fail(CsvFault::QuoteInsideField,
                            QStringLiteral("Ein Anführungszeichen steht mitten in einem Feld; ein Feld mit "
                                           "Anführungszeichen muss ganz in ihnen stehen."));
            field.clear();
            quoted = true;
            wasQuoted = true;
        } else if (wasQuoted) {
            if (!c.isSpace())
                return fail(CsvFault::TextAfterQuote,
                            QStringLiteral("Nach dem schließenden Anführungszeichen steht noch „%1“.").arg(c));
        } else {
            field += c;
        }
    }
    if (quoted)
        return fail(CsvFault::QuoteNotClosed, {});
    endField();
    record.next = text.size();
    return record;
}

} // namespace common
