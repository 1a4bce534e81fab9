/*
 * Reads a table with one question per record: the text first, then the options, then the letters
 * of the right ones. CsvRecords normalises the line breaks, picks the separator and splits the
 * text into records that remember their starting line. ReadQuestionCsv drops blank records, takes
 * the columns from a heading if there is one, and then checks and builds the questions one by one.
 * The first error throws with its line, so nothing is returned from a file that is partly wrong.
 */
#include "question_csv_reader.h"

#include "model/count_text.h"

#include "imported_question.h"
#include "question_file_error.h"

#include "files/csv_record.h"

#include <QDir>

namespace boegen::questionfiles {

namespace {

struct Record {
    // Kept because quoted fields may span lines and blank records are dropped, so a record's
    // position does not tell its line.
    int line = 0; // where it starts
    QStringList fields;
};

class CsvRecords {
public:
    CsvRecords(const QString& text, QString fileName) : text_(text), fileName_(std::move(fileName))
    {
        // The pairs go first; otherwise each "\r\n" would turn into two breaks and the line
        // numbers would run ahead. The separator search below relies on "\n" alone.
        text_.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        separator_ = Separator();
    }

    std::vector<Record> All() const
    {
        std::vector<Record> records;
        int line = 1;
        for (qsizetype at = 0;;) {
            const common::CsvRecord read = common::ReadCsvRecord(text_, at, separator_);
            // Reported at the start of the record, since an open quote swallows everything up to
            // the end of the file.
            if (read.fault == common::CsvFault::QuoteNotClosed)
                Throw(line, QStringLiteral("Ein Anführungszeichen wird bis zum Ende der Datei nicht geschlossen."));
            // Other faults lie as many lines further down as breaks were read before them.
            if (read.fault != common::CsvFault::None)
                Throw(line + read.lineBreaks, read.reason);
            records.push_back(Record{line, read.fields});
            line += read.lineBreaks + 1;
            // A line break at the very end leaves an empty last record, as any other.
            if (read.next <= at || (read.next == text_.size() && text_.back() != u'\n'))
                break;
            // Reached only when the read moved forward, so the loop ends.
            at = read.next;
        }
        return records;
    }

    // Public so that errors in the heading get the same form as those in the splitting.
    [[noreturn]] void Throw(int line, const QString& reason) const
    {
        throw QuestionFileError(
            QuestionFileProblem::BrokenSyntax,
            QStringLiteral("CSV „%1“, Zeile %2: %3").arg(QDir::toNativeSeparators(fileName_)).arg(line).arg(reason));
    }

private:
    // ";" when the first line with content has one outside quotes, else ",".
    QChar Separator() const
    {
        // A doubled quote inside a field flips this twice and so changes nothing.
        bool quoted = false;
        // Blank lines at the top do not decide: a line break counts only after something was seen.
        // The line "a;b",c,B gives a comma, because its semicolon is quoted.
        bool content = false;
        for (const QChar c : text_) {
            if (c == u'"')
                quoted = !quoted;
            else if (!quoted && c == u';')
                return u';';
            else if (!quoted && c == u'\n' && content)
                return u',';
            else if (!c.isSpace())
                content = true;
        }
        // The text ended without a deciding line break, as with a single line.
        return u',';
    }

    QString text_;
    QString fileName_;
    QChar separator_;
};

// Only the first field decides, so a first question whose whole text is "Frage" is taken for a
// heading.
bool IsHeading(const QStringList& fields)
{
    const QString first = fields.value(0).trimmed().toLower();
    return first == QStringLiteral("frage") || first == QStringLiteral("fragen") || first == QStringLiteral("fragetext")
        || first == QStringLiteral("question");
}

bool IsKeyHeading(const QString& field)
{
    const QString name = field.trimmed().toLower();
    return name == QStringLiteral("lösung") || name == QStringLiteral("loesung") || name == QStringLiteral("richtig")
        || name == QStringLiteral("richtige antwort") || name == QStringLiteral("richtige antworten")
        || name == QStringLiteral("answer") || name == QStringLiteral("key");
}

} // namespace

QuestionFileReading ReadQuestionCsv(const QString& text, const QString& fileName)
{
    CsvRecords csv(text, fileName);
    std::vector<Record> records = csv.All();
    // Done before the heading is looked for, so blank lines above it do no harm. Records keep
    // their line numbers.
    std::erase_if(records, [](const Record& record) {
        return std::all_of(record.fields.begin(), record.fields.end(),
                           [](const QString& field) { return field.trimmed().isEmpty(); });
    });
    int keyColumn = -1;  // from the heading; -1: the last filled field
    int kindColumn = -1; // "Art"
    if (!records.empty() && IsHeading(records.front().fields)) {
        const QStringList& heading = records.front().fields;
        // Column 0 is the question text. The first heading that names the key wins.
        for (int column = 1; column < heading.size(); ++column) {
            if (keyColumn < 0 && IsKeyHeading(heading[column]))
                keyColumn = column;
            else if (heading[column].trimmed().toLower() == QStringLiteral("art"))
                kindColumn = column;
        }
        // A heading without a key column is refused instead of falling back to the last filled
        // field.
        if (keyColumn < 0)
            csv.Throw(records.front().line,
                      QStringLiteral("Die Überschriften nennen keine Spalte „Lösung“ (etwa "
                                     "„Frage;A;B;C;Lösung“)."));
        // Taken out so that the numbering below counts questions only.
        records.erase(records.begin());
    }

    QuestionFileReading reading;
    int number = 0;
    for (const Record& record : records) {
        ++number;
        QStringList fields = record.fields;
        const QString where = QStringLiteral("CSV „%1“, Zeile %2 (Frage %3)")
                                  .arg(QDir::toNativeSeparators(fileName))
                                  .arg(record.line)
                                  .arg(number);
        QString kind;
        if (kindColumn >= 0) {
            kind = fields.value(kindColumn).trimmed().toLower();
            // Emptied in the working copy so that a kind column just before the key falls away
            // with the unused options: "Frage;A;B;Art;Lösung" leaves A and B.
            if (kindColumn < fields.size())
                fields[kindColumn].clear();
        }
        int key = keyColumn;
        // Without a heading the key is the last filled field: "Text;x;y;B;;" has six fields, and
        // the search goes back from 5 to 3.
        if (key < 0) {
            key = static_cast<int>(fields.size()) - 1;
            while (key > 0 && fields[key].trimmed().isEmpty())
                --key;
        }
        // Below 1 there is nothing but the question text; at or beyond the size the record is
        // shorter than the heading. Both tests must precede the access to the field.
        if (key < 1 || key >= fields.size() || fields[key].trimmed().isEmpty())
            throw QuestionFileError(
                QuestionFileProblem::BrokenQuestion,
                QStringLiteral("%1: Die Lösung fehlt (etwa „B“ oder „AC“ in der letzten Spalte).").arg(where),
                model::QuestionProblem::NoRightOption);
        // Can only strike with a key column from the heading, as the search above leaves nothing
        // filled behind the key.
        for (int column = key + 1; column < fields.size(); ++column) {
            if (column != kindColumn && !fields[column].trimmed().isEmpty())
                throw QuestionFileError(QuestionFileProblem::BrokenSyntax,
                                        QStringLiteral("%1: Nach der Lösung steht noch „%2“.")
                                            .arg(where, fields[column].trimmed().left(40)));
        }
        // The fields between text and key; empty when the key is in column 1, which the count
        // below then rejects.
        QStringList options = fields.mid(1, key - 1);
        // Questions with fewer options than the table has columns leave the last ones blank.
        while (!options.isEmpty() && options.back().trimmed().isEmpty())
            options.removeLast();
        // Closing a gap would shift the letters the key refers to, so a blank option before a
        // filled one is an error.
        for (int i = 0; i < options.size(); ++i) {
            if (options[i].trimmed().isEmpty())
                throw QuestionFileError(QuestionFileProblem::BrokenQuestion,
                                        QStringLiteral("%1: Antwort %2 ist leer, aber eine spätere nicht.")
                                            .arg(where)
                                            .arg(model::OptionLetter(i)),
                                        model::QuestionProblem::TooFewOptions);
        }
        const int optionCount = static_cast<int>(options.size());
        if (optionCount < model::kMinOptions || optionCount > model::kMaxOptions)
            throw QuestionFileError(
                QuestionFileProblem::BrokenQuestion,
                QStringLiteral("%1: %2; erlaubt sind %3 bis %4 (A bis %5).")
                    .arg(where, model::CountText(optionCount, QStringLiteral("Antwort"), QStringLiteral("Antworten")))
                    .arg(model::kMinOptions)
                    .arg(model::kMaxOptions)
                    .arg(model::OptionLetter(model::kMaxOptions - 1)),
                optionCount < model::kMinOptions ? model::QuestionProblem::TooFewOptions
                                                 : model::QuestionProblem::TooManyOptions);
        // Commas and semicolons are dropped, so "A,C" reads like "AC". The mode is not known yet,
        // so several letters are allowed here.
        const model::OptionSetReading right = model::ReadOptionSet(QString(fields[key]).remove(u',').remove(u';'),
                                                                   optionCount, model::AnswerMode::SeveralRight);
        if (!right.ok)
            throw QuestionFileError(
                QuestionFileProblem::BrokenQuestion,
                QStringLiteral("%1: Lösung „%2“: %3").arg(where, fields[key].trimmed(), right.error),
                model::QuestionProblem::NoRightOption);
        // An explicit kind wins. Without one the key decides: "AC" has two bits set and gives
        // SeveralRight, "B" gives OneRight. A question of the several kind with a single right
        // option therefore needs "mehrere".
        model::Question question;
        if (kind == QStringLiteral("eine") || kind == QStringLiteral("single"))
            question.mode = model::AnswerMode::OneRight;
        else if (kind == QStringLiteral("mehrere") || kind == QStringLiteral("multiple"))
            question.mode = model::AnswerMode::SeveralRight;
        else if (kind.isEmpty())
            question.mode =
                std::popcount(right.set) > 1 ? model::AnswerMode::SeveralRight : model::AnswerMode::OneRight;
        else
            throw QuestionFileError(
                QuestionFileProblem::BrokenSyntax,
                QStringLiteral("%1: Die Art „%2“ ist weder „eine“ noch „mehrere“.").arg(where, kind));
        QuestionImages images(where);
        question.text = images.Read(fields[0], TextFormat::Plain, QStringLiteral("Fragetext"));
        for (int i = 0; i < optionCount; ++i) {
            model::QuestionOption option;
            option.text =
                images.Read(options[i], TextFormat::Plain, QStringLiteral("Antwort %1").arg(model::OptionLetter(i)));
            // Bit i stands for option i: "AC" is binary 101, so the first and third options are
            // right. The shift binds tighter than the mask.
            option.right = (right.set >> i & 1U) != 0;
            question.options.push_back(std::move(option));
        }
        // Needs the finished options and mode, and runs before the question is moved away.
        FinishImportedQuestion(question, where);
        reading.questions.push_back(std::move(question));
    }
    // Reached with an empty file, or one that holds just a heading or blank lines.
    if (reading.questions.empty())
        throw QuestionFileError(
            QuestionFileProblem::NoQuestions,
            QStringLiteral("CSV „%1“ enthält keine Fragen.").arg(QDir::toNativeSeparators(fileName)));
    return reading;
}

} // namespace boegen::questionfiles
