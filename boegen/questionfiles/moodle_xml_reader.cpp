/*
 * Turns a quiz export into questions in a single forward pass over a pull parser. Read walks the
 * children of the root and hands each question element to ReadQuestion, which stores a category,
 * reads a multiple-choice question or records one to skip. The current category, the running
 * number and the lists behind the notes live in the reader and carry over between questions, so
 * elements must be handled in file order. Each helper consumes its element up to the end tag,
 * since the loop that called it goes on from there. Errors leave as QuestionFileError, so the
 * caller gets the whole file's result or none.
 */
#include "moodle_xml_reader.h"

#include "imported_question.h"
#include "question_file_error.h"

#include <QDir>
#include <QXmlStreamReader>

#include <cmath>

namespace boegen::questionfiles {

namespace {

// Fractions are percentages; in a question with one right answer, this grade marks it.
constexpr double kFullGrade = 100.0;

// German names of Moodle's other question types, as its editor shows them.
QString KindName(const QString& type)
{
    // The keys are ASCII and compared as Latin-1; the German names contain umlauts and therefore
    // need fromUtf8.
    static const std::pair<const char*, const char*> kKinds[] = {
        {"truefalse", "Wahr/Falsch"},
        {"shortanswer", "Kurzantwort"},
        {"essay", "Freitext"},
        {"matching", "Zuordnung"},
        {"numerical", "Numerisch"},
        {"description", "Beschreibung"},
        {"cloze", "Lückentext (Cloze)"},
        {"multianswer", "Lückentext (Cloze)"},
        {"calculated", "Berechnet"},
        {"calculatedsimple", "Einfach berechnet"},
        {"calculatedmulti", "Berechnete Multiple-Choice"},
        {"ddwtos", "Drag-and-Drop auf Text"},
        {"gapselect", "Lückentextauswahl"},
        {"ddimageortext", "Drag-and-Drop auf Bild"},
        {"ddmarker", "Drag-and-Drop-Markierungen"},
        {"randomsamatch", "Zufällige Kurzantwortzuordnung"},
        {"random", "Zufallsfrage"},
        {"ordering", "Anordnung"},
    };
    for (const auto& [name, german] : kKinds) {
        if (type == QLatin1String(name))
            return QString::fromUtf8(german);
    }
    // An unlisted type appears under its own name, cut to 40 characters so that a damaged
    // attribute cannot flood the message.
    return type.isEmpty() ? QStringLiteral("ohne Typ") : QStringLiteral("„%1“").arg(type.left(40));
}

// Ignores case and surrounding space. Anything else, empty text included, gives nullopt, which
// leaves the default to the caller.
std::optional<bool> Flag(const QString& text)
{
    const QString value = text.trimmed().toLower();
    if (value == QStringLiteral("true") || value == QStringLiteral("1"))
        return true;
    if (value == QStringLiteral("false") || value == QStringLiteral("0"))
        return false;
    return std::nullopt;
}

struct TextArea {
    QString text;
    // Holds when the element has no format attribute or an empty one.
    QString format = QStringLiteral("html");
    // Keyed by folder and name without a leading slash, as the links in the text give them.
    QuestionImages::AreaFiles files;
};

// The grade stays raw text until the answer's letter is known, so that an error can name the
// answer.
struct MoodleAnswer {
    TextArea area;
    QString fraction;
};

// Good for one document and one call of Read, because the parser cannot go back and the results
// pile up in the fields.
class MoodleReader {
public:
    MoodleReader(const QByteArray& bytes, QString fileName) : xml_(bytes), fileName_(std::move(fileName)) {}

    QuestionFileReading Read()
    {
        if (!xml_.readNextStartElement())
            ThrowBroken();
        if (xml_.name() != QStringLiteral("quiz"))
            throw QuestionFileError(QuestionFileProblem::NotAQuestionFile,
                                    QStringLiteral("%1 ist keine Moodle-XML-Datei: Ihr äußerstes Element heißt „%2“, "
                                                   "nicht „quiz“.")
                                        .arg(FileText(), xml_.name().left(40).toString()));
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QStringLiteral("question"))
                ReadQuestion();
            else
                xml_.skipCurrentElement();
        }
        // The loop ends in the same way at the closing tag and at a syntax error. Without this
        // check a truncated file would pass with the questions before the break.
        if (xml_.hasError())
            ThrowBroken();
        // A file holding only other types also ends here; the message then lists what was skipped.
        if (result_.questions.empty())
            throw QuestionFileError(
                QuestionFileProblem::NoQuestions,
                QStringLiteral("%1 enthält keine Multiple-Choice-Frage.%2")
                    .arg(FileText(),
                         result_.skipped.empty() ? QString() : QStringLiteral(" ") + SkippedText(result_.skipped)));
        // The notes sum up the whole file, so they wait for the last question.
        AddNotes();
        return result_;
    }

private:
    QString FileText() const { return QStringLiteral("Moodle-XML „%1“").arg(QDir::toNativeSeparators(fileName_)); }

    [[noreturn]] void ThrowBroken()
    {
        // A file that breaks off gets its own reason, apart from faulty markup. The position given
        // is where the parser stopped.
        const QString reason = xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError
            ? QStringLiteral("Die Datei endet mitten im XML (unvollständig?).")
            : xml_.error() == QXmlStreamReader::NoError
            ? QStringLiteral("Die Datei enthält kein XML.")
            : QStringLiteral("Das XML ist fehlerhaft (ein Element nicht geschlossen oder falsch verschachtelt, ein "
                             "„&“ oder „<“ ohne Maskierung, oder Zeichen, die kein UTF-8 sind).");
        throw QuestionFileError(QuestionFileProblem::BrokenSyntax,
                                QStringLiteral("%1, Zeile %2, Spalte %3: %4")
                                    .arg(FileText())
                                    .arg(xml_.lineNumber())
                                    .arg(xml_.columnNumber())
                                    .arg(reason));
    }

    // Unescaped tags inside the element would otherwise be a parser error. Their text is joined
    // and the tags are lost: "a<b>b</b>" gives "ab".
    QString Text() { return xml_.readElementText(QXmlStreamReader::IncludeChildElements); }

    // An element with <text> and <file> children (questiontext, answer, name).
    TextArea ReadArea(const QString& where)
    {
        TextArea area;
        if (const QString format = xml_.attributes().value(QStringLiteral("format")).toString(); !format.isEmpty())
            area.format = format;
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QStringLiteral("text")) {
                area.text = Text();
            } else if (xml_.name() == QStringLiteral("file")) {
                const QString name = xml_.attributes().value(QStringLiteral("name")).toString();
                QString path = xml_.attributes().value(QStringLiteral("path")).toString();
                QByteArray base64 = Text().toLatin1();
                // Base64 is often wrapped into lines, and the strict decoding below would reject
                // the white space.
                base64.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
                const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
                if (!decoded)
                    throw QuestionFileError(QuestionFileProblem::ImageUndecodable,
                                            QStringLiteral("%1: Das Bild „%2“ lässt sich nicht lesen: Sein Base64 ist "
                                                           "fehlerhaft.")
                                                .arg(where, name));
                // Brings the path into the form of the keys: "/" with "zelle.png" gives
                // "zelle.png", "/ordner" gives "ordner/zelle.png".
                while (path.startsWith(u'/'))
                    path.remove(0, 1);
                if (!path.isEmpty() && !path.endsWith(u'/'))
                    path += u'/';
                // A second file with the same path and name replaces the first.
                area.files[path + name] = *decoded;
            } else {
                xml_.skipCurrentElement();
            }
        }
        return area;
    }

    void ReadQuestion()
    {
        // Taken before the children are read, because the parser's line moves on with them.
        const auto line = static_cast<int>(xml_.lineNumber());
        const QString type = xml_.attributes().value(QStringLiteral("type")).toString();
        // Categories come as question elements too, but are not counted.
        if (type == QStringLiteral("category")) {
            ReadCategory();
            return;
        }
        // Skipped types count as well, so numbers in messages match the place in the file: after a
        // category and an essay, the next question is number 2.
        ++number_;
        if (type == QStringLiteral("multichoice")) {
            ReadMultichoice(line);
            return;
        }
        QString title;
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QStringLiteral("name"))
                title = model::QuestionLine(ReadArea(QString()).text, model::kMaxQuestionTitleLength);
            else
                xml_.skipCurrentElement();
        }
        result_.skipped.push_back({KindName(type), title, line});
    }

    // The category holds for all questions after it until the next one. It is cut to the length of
    // a note because it ends up as one.
    void ReadCategory()
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QStringLiteral("category"))
                category_ = model::QuestionLine(ReadArea(QString()).text, model::kMaxQuestionNoteLength);
            else
                xml_.skipCurrentElement();
        }
    }

    // Gathers all children first and converts them afterwards, since single, which decides what
    // counts as right, may stand after the answers.
    void ReadMultichoice(int line)
    {
        // Names the question by number and line until its name is read; errors after that also
        // give the title.
        QString where = QStringLiteral("%1, Frage %2 (Zeile %3)").arg(FileText()).arg(number_).arg(line);
        QString title;
        TextArea text;
        std::vector<MoodleAnswer> answers;
        // Both defaults also apply when the element is there but its value is unreadable.
        bool single = true;
        bool shuffle = true;
        QString points;
        while (xml_.readNextStartElement()) {
            const auto name = xml_.name();
            if (name == QStringLiteral("name")) {
                title = model::QuestionLine(ReadArea(where).text, model::kMaxQuestionTitleLength);
                if (!title.isEmpty())
                    where = QStringLiteral("%1, Frage %2 „%3“ (Zeile %4)")
                                .arg(FileText())
                                .arg(number_)
                                .arg(title)
                                .arg(line);
            } else if (name == QStringLiteral("questiontext")) {
                text = ReadArea(where);
            } else if (name == QStringLiteral("answer")) {
                MoodleAnswer answer;
                answer.fraction = xml_.attributes().value(QStringLiteral("fraction")).toString();
                answer.area = ReadArea(where);
                answers.push_back(std::move(answer));
            } else if (name == QStringLiteral("single")) {
                single = Flag(Text()).value_or(true);
            } else if (name == QStringLiteral("shuffleanswers")) {
                shuffle = Flag(Text()).value_or(true);
            } else if (name == QStringLiteral("defaultgrade")) {
                points = Text().trimmed();
            } else {
                xml_.skipCurrentElement();
            }
        }
        // Must come before the conversion, or a question cut off in the middle would be reported
        // for its content instead of the broken XML.
        if (xml_.hasError())
            ThrowBroken();

        model::Question question;
        question.title = title;
        question.mode = single ? model::AnswerMode::OneRight : model::AnswerMode::SeveralRight;
        question.keepOptionOrder = !shuffle;
        question.note = category_;
        // One collector for all texts of the question, so an image shown in several of them is
        // kept once.
        QuestionImages images(where);
        question.text = images.Read(text.text, TextFormatNamed(text.format, TextFormat::Html),
                                    QStringLiteral("Fragetext"), text.files);
        for (const MoodleAnswer& answer : answers) {
            // The letter follows the answers kept so far: if the second of four is blank, the
            // third becomes B.
            const QString field =
                QStringLiteral("Antwort %1").arg(model::OptionLetter(static_cast<int>(question.options.size())));
            model::QuestionOption option;
            option.text = images.Read(answer.area.text, TextFormatNamed(answer.area.format, TextFormat::Html), field,
                                      answer.area.files);
            bool ok = true;
            const double fraction = answer.fraction.trimmed().isEmpty() ? 0.0 : answer.fraction.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(fraction))
                throw QuestionFileError(QuestionFileProblem::BrokenQuestion,
                                        QStringLiteral("%1: %2: Die Bewertung „%3“ ist keine Zahl.")
                                            .arg(where, field, answer.fraction.left(40)),
                                        model::QuestionProblem::FractionOutOfRange);
            // Moodle leaves answers without text out of the question.
            if (option.text.isEmpty())
                continue;
            option.fraction = fraction;
            // With one right answer only 100 counts, so 50 is wrong here although its fraction is
            // kept. With several, each positive grade is right: 33.33333 is, 0 and -50 are not.
            // The tolerances absorb rounding.
            option.right = single ? std::abs(fraction - kFullGrade) < 1e-4 : fraction > 1e-9;
            question.options.push_back(std::move(option));
        }
        // Complete only after the last text has been read, and needed by the check that follows.
        question.images = images.Images();
        FinishImportedQuestion(question, where);

        // A missing or unreadable value is passed over. "1.0000000" gives no note, "2.0000000" in
        // question 3 gives "Frage 3: 2".
        if (bool ok = false; !points.isEmpty()) {
            const double value = points.toDouble(&ok);
            if (ok && std::abs(value - 1.0) > 1e-9)
                otherPoints_ << QStringLiteral("Frage %1: %2").arg(number_).arg(NoteNumber(value));
        }
        // Has to run before the question is moved into the result.
        partlyRight_ << PartlyRightAnswers(question, number_);
        result_.questions.push_back(std::move(question));
    }

    void AddNotes()
    {
        // Lists at most five questions; from the sixth on an ellipsis stands for the rest, while
        // the count still covers all.
        if (!otherPoints_.isEmpty())
            result_.notes << QStringLiteral("In Moodle %1 anders als einen Punkt (%2); hier zählt jede Frage einen "
                                            "Punkt.")
                                 .arg(otherPoints_.size() == 1
                                          ? QStringLiteral("zählt 1 Frage")
                                          : QStringLiteral("zählen %1 Fragen").arg(otherPoints_.size()))
                                 .arg(otherPoints_.mid(0, 5).join(QStringLiteral(", "))
                                      + (otherPoints_.size() > 5 ? QStringLiteral(", …") : QString()));
        if (const QString note = PartlyRightNote(partlyRight_); !note.isEmpty())
            result_.notes << note;
    }

    QXmlStreamReader xml_;
    QString fileName_;
    QuestionFileReading result_;
    // The latest category read; empty until the first one.
    QString category_;
    // Number of the current question from 1, categories left out.
    int number_ = 0;
    QStringList otherPoints_;
    QStringList partlyRight_;
};

} // namespace

QuestionFileReading ReadMoodleXml(const QByteArray& bytes, const QString& fileName)
{
    return MoodleReader(bytes, fileName).Read();
}

} // namespace boegen::questionfiles
