/*
 * Turns the bytes of a class list into students, or throws ClassListError and hands back none.
 * Reading from disk checks the size and read errors and then gives the bytes to the parser, which
 * decodes them, makes the line ends alike and chooses one separator for the whole file. The first
 * line with content settles whether there is a header and how the name columns lie, and later
 * lines are read by that. Lines are split before quotes are looked at, so a quoted field cannot
 * run on into the next line.
 */
#include "class_list_csv.h"

#include "model/class_list_rules.h"

#include "files/user_text.h"

#include "files/csv_record.h"
#include "files/system_reason.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace boegen::store {

namespace {

// A file of exactly this size is still read; only larger ones are refused.
constexpr qint64 kMaxFileSize = 1024 * 1024; // far more than any class

// Lower-case headings that mark a first line as a header line.
const QStringList kNameHeadings = {QStringLiteral("name"),        QStringLiteral("namen"),
                                   QStringLiteral("schüler"),     QStringLiteral("schülerin"),
                                   QStringLiteral("schüler/in"),  QStringLiteral("schüler*in"),
                                   QStringLiteral("schülername"), QStringLiteral("vorname nachname"),
                                   QStringLiteral("nachname"),    QStringLiteral("student")};
const QStringList kNumberHeadings = {QStringLiteral("nummer"),      QStringLiteral("nr"),
                                     QStringLiteral("nr."),         QStringLiteral("schülernummer"),
                                     QStringLiteral("schüler-nr."), QStringLiteral("matrikelnummer"),
                                     QStringLiteral("number"),      QStringLiteral("id")};

// Carries file name and line number, counted from 1, so that the helpers can throw a complete
// message without being told the place.
class LineError {
public:
    LineError(QString fileName, int line) : fileName_(std::move(fileName)), line_(line) {}
    // Being noreturn, it lets callers go straight on to the good case after a check.
    [[noreturn]] void Throw(const QString& reason, ClassListFault fault = ClassListFault::BrokenLine) const
    {
        throw ClassListError(QStringLiteral("Klassenliste „%1“, Zeile %2: %3")
                                 .arg(QDir::toNativeSeparators(fileName_))
                                 .arg(line_)
                                 .arg(reason),
                             fault);
    }

private:
    QString fileName_;
    int line_;
};

// Decoded as every user's text file (files/user_text.h); a file that mixes
// UTF-8 and another encoding is refused naming both lines.
QString Decode(const QByteArray& bytes, const QString& fileName)
{
    const common::UserText decoded = common::DecodeUserText(bytes);
    if (decoded.Mixed())
        LineError(fileName, decoded.otherLine)
            .Throw(QStringLiteral("Diese Zeile ist nicht in UTF-8 gespeichert, Zeile %1 aber schon: Die Datei mischt "
                                  "zwei Zeichenkodierungen, und Umlaute würden falsch gelesen. Bitte die Liste in "
                                  "einer Kodierung speichern (am besten als „CSV UTF-8“) und noch einmal einlesen.")
                       .arg(decoded.utf8Line),
                   ClassListFault::MixedEncodings);
    return decoded.text;
}

// Splits one line at the separator; quoted fields may hold separators.
QStringList SplitLine(const QString& line, QChar separator, const LineError& error)
{
    // Reads a single record from the start of the line. The unclosed quote gets its own wording
    // here, other faults bring theirs in reason.
    const common::CsvRecord read = common::ReadCsvRecord(line, 0, separator);
    if (read.fault == common::CsvFault::QuoteNotClosed)
        error.Throw(QStringLiteral("Ein Anführungszeichen wird nicht geschlossen."));
    if (read.fault != common::CsvFault::None)
        error.Throw(read.reason);
    return read.fields;
}

// ";" when the first line with content has one outside quotes, else ",".
QChar SeparatorOf(const QStringList& lines)
{
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        // A doubled quote flips this twice and so changes nothing. In "Muster; Eva",12 the
        // semicolon stands inside quotes, and the comma is chosen.
        bool quoted = false;
        for (const QChar c : line) {
            if (c == u'"')
                quoted = !quoted;
            else if (c == u';' && !quoted)
                return u';';
        }
        return u',';
    }
    // Reached only when all lines are blank.
    return u';';
}

// One known heading is enough: "Klasse 7b;Nr" counts through its second field. value() gives an
// empty text where a field is absent.
bool IsHeaderLine(const QStringList& fields)
{
    return kNameHeadings.contains(fields.value(0).toLower())
        || (fields.size() > 1 && kNumberHeadings.contains(fields.value(1).toLower()));
}

// The name in two columns, as school software exports it: "Nachname;Vorname;Nummer".
enum class NameColumns { One, SurnameFirst, GivenNameFirst };

// Only the first two columns count, in either order. "Nachname;Nummer" gives One and is still
// skipped as a header, because "nachname" is among the name headings.
NameColumns NameColumnsOf(const QStringList& header)
{
    const QString first = header.value(0).toLower();
    const QString second = header.value(1).toLower();
    if (first == QStringLiteral("nachname") && second == QStringLiteral("vorname"))
        return NameColumns::SurnameFirst;
    if (first == QStringLiteral("vorname") && second == QStringLiteral("nachname"))
        return NameColumns::GivenNameFirst;
    return NameColumns::One;
}

// The fields as name and number: two name columns become "Vorname Nachname".
QStringList JoinNameColumns(const QStringList& fields, NameColumns columns)
{
    // A line with a single field keeps it as the whole name, even under a header with two name
    // columns.
    if (columns == NameColumns::One || fields.size() < 2)
        return fields;
    const QString& given = columns == NameColumns::SurnameFirst ? fields[1] : fields[0];
    const QString& surname = columns == NameColumns::SurnameFirst ? fields[0] : fields[1];
    // Under "Nachname;Vorname;Nummer" the line "Muster;Eva;12" becomes "Eva Muster" and "12". The
    // outer trimmed() removes the blank left over when one part is empty.
    QStringList joined{(given.trimmed() + u' ' + surname.trimmed()).trimmed()};
    // Takes along all further fields, so that the caller's field count still notices surplus ones.
    joined << fields.mid(2);
    return joined;
}

} // namespace

std::vector<model::Student> ParseClassListCsv(const QByteArray& bytes, const QString& fileName)
{
    const QString text = Decode(bytes, fileName);
    QString normalised = text;
    // The pair has to go first: replacing single "\r" before it would turn each Windows line end
    // into two and spoil the line numbers in messages.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList lines = normalised.split(u'\n');
    const QChar separator = SeparatorOf(lines);

    std::vector<model::Student> students;
    // Student number to the line where it first stood.
    QHash<QString, int> lineOfNumber;
    bool firstContent = true;
    NameColumns nameColumns = NameColumns::One;
    for (int i = 0; i < lines.size(); ++i) {
        const LineError error(fileName, i + 1);
        QStringList fields = SplitLine(lines[i], separator, error);
        // Spreadsheet programs add empty fields at the end of a line.
        while (fields.size() > 1 && fields.back().isEmpty())
            fields.removeLast();
        // A line of separators only, such as ";;", has shrunk to one empty field by now and is
        // skipped. It still counts for line numbers.
        if (fields.size() == 1 && fields[0].isEmpty())
            continue;
        if (firstContent) {
            // Cleared whether or not the line is a header, so a later line reading "Name" is taken
            // as a student.
            firstContent = false;
            nameColumns = NameColumnsOf(fields);
            // Both tests are needed: "Vorname;Nachname" is known only to NameColumnsOf, as
            // "vorname" alone is not a name heading.
            if (nameColumns != NameColumns::One || IsHeaderLine(fields))
                continue;
        }
        fields = JoinNameColumns(fields, nameColumns);
        if (fields.size() > 2)
            error.Throw(QStringLiteral("%1 Felder; erwartet sind ein Name (oder Nachname und Vorname) und höchstens "
                                       "eine Schülernummer, getrennt durch „%2“.")
                            .arg(fields.size() + (nameColumns == NameColumns::One ? 0 : 1))
                            .arg(separator));
        model::Student student{fields[0].trimmed(), fields.value(1).trimmed()};
        if (const QString problem = model::CheckStudent(student); !problem.isEmpty())
            error.Throw(problem);
        // Lines of the file, not places in the list: the user finds them in the file.
        if (!student.number.isEmpty()) {
            // Students without a number skip this, so any count of them may stand in one list.
            const auto earlier = lineOfNumber.constFind(student.number);
            if (earlier != lineOfNumber.constEnd())
                error.Throw(model::NumberTakenText(student.number, *earlier));
            lineOfNumber.insert(student.number, i + 1);
        }
        students.push_back(student);
    }
    // Covers an empty file as well as one with nothing but a header.
    if (students.empty())
        throw ClassListError(
            QStringLiteral("Die Klassenliste „%1“ enthält keine Namen.").arg(QDir::toNativeSeparators(fileName)),
            ClassListFault::NoNames);
    return students;
}

std::vector<model::Student> ReadClassListCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ClassListError(QStringLiteral("Die Klassenliste „%1“ lässt sich nicht lesen: %2")
                                 .arg(QDir::toNativeSeparators(path), common::SystemReasonText(file.errorString())),
                             ClassListFault::Unreadable);
    // Asked before readAll, so that a huge file is not loaded first.
    if (file.size() > kMaxFileSize)
        throw ClassListError(QStringLiteral("Die Datei „%1“ ist mit %2 Bytes zu groß für eine Klassenliste.")
                                 .arg(QDir::toNativeSeparators(path))
                                 .arg(file.size()),
                             ClassListFault::Unreadable);
    const QByteArray bytes = file.readAll();
    // readAll has no way to report a failure itself; without this check a list cut off halfway
    // could pass as the whole class.
    if (file.error() != QFileDevice::NoError)
        throw ClassListError(QStringLiteral("Die Klassenliste „%1“ lässt sich nicht lesen: %2")
                                 .arg(QDir::toNativeSeparators(path), common::SystemReasonText(file.errorString())),
                             ClassListFault::Unreadable);
    return ParseClassListCsv(bytes, path);
}

} // namespace boegen::store
