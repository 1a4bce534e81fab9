/*
 * Splits a GIFT text into blocks at blank lines and turns each multiple-choice block into a
 * model::Question; other kinds are listed as skipped. Escaped characters are first swapped for
 * private use characters, so the searches for markers find only real syntax, and the pieces that
 * are kept are changed back once they are cut out. The category, the question counter and the
 * result build up in one GiftReader, so blocks must be read in file order and a reader serves one
 * Read. A syntax or content error throws QuestionFileError and ends the whole reading without a
 * partial result.
 */
#include "gift_reader.h"

#include "imported_question.h"
#include "question_file_error.h"

#include <QDir>
#include <QRegularExpression>

#include <cmath>

namespace boegen::questionfiles {

namespace {

// Escaped special characters stand in as characters of the private use
// area while the question is taken apart, and as themselves afterwards.
const QString kSpecials = QStringLiteral("~=#{}:\\");
// A special character becomes 0xE000 plus its index in kSpecials: "\=" has index 1 and becomes
// 0xE001. kEscapedNewline lies outside that range, which leaves room for 16 specials.
constexpr char16_t kEscapedBase = 0xE000;
constexpr char16_t kEscapedNewline = 0xE010;

QString Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            const qsizetype special = kSpecials.indexOf(text[i + 1]);
            if (special >= 0) {
                out += QChar(static_cast<char16_t>(kEscapedBase + special));
                ++i;
                continue;
            }
            if (text[i + 1] == u'n') {
                out += QChar(kEscapedNewline);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The way back from Escaped, without the backslashes. Use it only on a piece that is searched for
// markers no more: afterwards an escaped "#" or "=" looks like syntax.
QString Unescaped(QString text)
{
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if (code >= kEscapedBase && code < kEscapedBase + kSpecials.size())
            c = kSpecials[code - kEscapedBase];
        else if (code == kEscapedNewline)
            c = u'\n';
    }
    return text;
}

struct Block {
    int line = 0; // of its first line that is no comment
    QString text;
};

std::vector<Block> Blocks(const QString& text)
{
    QString normalised = text;
    // The pair goes first: replacing a lone "\r" before it would turn "\r\n" into two line ends,
    // and the blank line between them would part the question.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList lines = normalised.split(u'\n');
    std::vector<Block> blocks;
    Block current;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        if (trimmed.isEmpty()) {
            if (!current.text.isEmpty())
                blocks.push_back(std::move(current));
            current = Block();
            continue;
        }
        // A comment line belongs to no question and parts none.
        if (trimmed.startsWith(QStringLiteral("//")))
            continue;
        if (current.text.isEmpty())
            current.line = static_cast<int>(i) + 1;
        else
            current.text += u'\n';
        current.text += lines[i];
    }
    if (!current.text.isEmpty())
        blocks.push_back(std::move(current));
    return blocks;
}

// One answer without its marker, weight and feedback; fraction is in percent, from -100 to 100.
struct GiftAnswer {
    QString text;
    double fraction = 0.0;
};

class GiftReader {
public:
    GiftReader(const QString& text, QString fileName) : text_(text), fileName_(std::move(fileName)) {}

    QuestionFileReading Read()
    {
        for (const Block& block : Blocks(text_))
            ReadBlock(block);
        if (const QString note = PartlyRightNote(partlyRight_); !note.isEmpty())
            result_.notes << note;
        // A file without a usable question is an error, not an empty result; the message adds what
        // was skipped, if anything.
        if (result_.questions.empty())
            throw QuestionFileError(
                QuestionFileProblem::NoQuestions,
                QStringLiteral("%1 enthält keine Multiple-Choice-Frage.%2")
                    .arg(FileText(),
                         result_.skipped.empty() ? QString() : QStringLiteral(" ") + SkippedText(result_.skipped)));
        return result_;
    }

private:
    QString FileText() const { return QStringLiteral("GIFT „%1“").arg(QDir::toNativeSeparators(fileName_)); }

    [[noreturn]] void Broken(const QString& where, const QString& reason) const
    {
        throw QuestionFileError(QuestionFileProblem::BrokenSyntax, QStringLiteral("%1: %2").arg(where, reason));
    }

    void ReadBlock(const Block& block)
    {
        const QString trimmed = block.text.trimmed();
        if (trimmed.startsWith(QStringLiteral("$CATEGORY:"))) {
            // The category holds for the questions that follow, up to the next such block, and
            // becomes their note. 10 is the length of "$CATEGORY:".
            category_ = model::QuestionLine(trimmed.mid(10), model::kMaxQuestionNoteLength);
            return;
        }
        // Skipped questions count too, so the number in a message is the place in the file, not in
        // the result.
        ++number_;
        QString where = QStringLiteral("%1, Zeile %2 (Frage %3)").arg(FileText()).arg(block.line).arg(number_);
        QString rest = Escaped(block.text).trimmed();
        QString title;
        if (rest.startsWith(QStringLiteral("::"))) {
            const qsizetype end = rest.indexOf(QStringLiteral("::"), 2);
            if (end < 0)
                Broken(where, QStringLiteral("Der Titel nach „::“ wird nicht mit „::“ beendet."));
            title = model::QuestionLine(Unescaped(rest.mid(2, end - 2)), model::kMaxQuestionTitleLength);
            rest = rest.mid(end + 2).trimmed();
            if (!title.isEmpty())
                where = QStringLiteral("%1, Zeile %2 (Frage %3 „%4“)")
                            .arg(FileText())
                            .arg(block.line)
                            .arg(number_)
                            .arg(title);
        }
        TextFormat format = TextFormat::MoodleAuto;
        static const QRegularExpression kFormat(QStringLiteral("^\\[(html|moodle|plain|markdown)\\]"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (const auto match = kFormat.match(rest); match.hasMatch()) {
            format = TextFormatNamed(match.captured(1), TextFormat::MoodleAuto);
            rest = rest.mid(match.capturedLength());
        }
        const qsizetype open = rest.indexOf(u'{');
        if (open < 0) {
            result_.skipped.push_back({QStringLiteral("Beschreibung"), title, block.line});
            return;
        }
        const qsizetype close = rest.indexOf(u'}', open + 1);
        if (close < 0)
            Broken(where,
                   QStringLiteral("Die Antworten nach „{“ werden nicht mit „}“ geschlossen (ein „}“ im Text "
                                  "wird als „\\}“ geschrieben)."));
        // "Die {=a ~b} ist rund" gives "Die _____ ist rund"; with nothing after the brace no gap
        // is added.
        QString questionText = rest.left(open).trimmed();
        const QString after = rest.mid(close + 1).trimmed();
        if (!after.isEmpty()) // a missing word: the gap stands where the answers stood
            questionText += QStringLiteral(" _____ ") + after;
        QString answers = rest.mid(open + 1, close - open - 1).trimmed();
        // General feedback must go before KindOf and Answers look: a "~" or "=" in it would change
        // the kind or start another answer.
        if (const qsizetype general = answers.indexOf(QStringLiteral("####")); general >= 0)
            answers = answers.left(general).trimmed();

        const QString kind = KindOf(answers);
        if (!kind.isEmpty()) {
            result_.skipped.push_back({kind, title, block.line});
            return;
        }
        ReadMultichoice(where, title, Unescaped(questionText).trimmed(), answers, format);
    }

    // Empty for a multiple-choice question, else the kind skipped, as Moodle tells them apart.
    static QString KindOf(const QString& answers)
    {
        // The order of these tests decides the kind. An answer part that starts with "#" is a
        // number question even when it holds "=" or "~".
        if (answers.isEmpty())
            return QStringLiteral("Freitext");
        if (answers.startsWith(u'#'))
            return QStringLiteral("Numerisch");
        // Asked before "->", so a choice whose text holds an arrow stays multiple choice. Answers
        // with "=" alone are matching or short answer.
        if (answers.contains(u'~'))
            return {};
        if (answers.contains(u'=') && answers.contains(QStringLiteral("->")))
            return QStringLiteral("Zuordnung");
        // The feedback is cut off first, so "T#gut" still counts as true/false.
        const QString plain = answers.section(u'#', 0, 0).trimmed();
        static const QStringList kTrueFalse = {QStringLiteral("T"), QStringLiteral("TRUE"), QStringLiteral("F"),
                                               QStringLiteral("FALSE")};
        if (kTrueFalse.contains(plain))
            return QStringLiteral("Wahr/Falsch");
        return QStringLiteral("Kurzantwort");
    }

    // Each unescaped "~" or "=" starts an answer and ends the one before; start is the marker of
    // the answer still open, -1 before the first. For "=a ~b" the "~" at 3 takes "=a " and the end
    // at 5 takes "~b".
    std::vector<GiftAnswer> Answers(const QString& where, const QString& answers) const
    {
        std::vector<GiftAnswer> read;
        static const QRegularExpression kWeight(QStringLiteral("^%(-?[0-9]{1,3}(?:[.,][0-9]*)?)%"));
        qsizetype start = -1;
        const auto take = [&](qsizetype end) {
            QString piece = answers.mid(start, end - start);
            GiftAnswer answer;
            const bool right = piece.startsWith(u'=');
            piece = piece.mid(1).trimmed();
            // The marker sets the weight unless a "%...%" follows and replaces it: "~%50%halb" and
            // "=%50%halb" both have 50.
            answer.fraction = right ? 100.0 : 0.0;
            if (const auto weight = kWeight.match(piece); weight.hasMatch()) {
                bool ok = false;
                // A decimal comma is accepted: "33,5" is 33.5. The pattern allows three digits
                // before the point, so a weight such as 150 gets this far and is refused by the
                // range test.
                double value = weight.captured(1).replace(u',', u'.').toDouble(&ok);
                if (!ok || std::abs(value) > 100.0)
                    throw QuestionFileError(QuestionFileProblem::BrokenQuestion,
                                            QStringLiteral("%1: Die Gewichtung „%2“ liegt nicht zwischen -100 und 100.")
                                                .arg(where, weight.captured(0)),
                                            model::QuestionProblem::FractionOutOfRange);
                // Moodle's GIFT writes no three-digit weight: 99.99999 stands for 100.
                if (std::abs(std::abs(value) - 100.0) < 1e-4)
                    value = value > 0 ? 100.0 : -100.0;
                // By now 99.99999 is exactly 100: it is 0.00001 away, within the 0.0001 allowed.
                answer.fraction = value;
                piece = piece.mid(weight.capturedLength());
            } else if (piece.startsWith(u'%')) {
                throw QuestionFileError(QuestionFileProblem::BrokenQuestion,
                                        QStringLiteral("%1: Die Gewichtung am Anfang von „%2“ ist keine Zahl von "
                                                       "-100 bis 100 zwischen zwei Prozentzeichen.")
                                            .arg(where, Unescaped(piece.left(20))),
                                        model::QuestionProblem::FractionOutOfRange);
            }
            // Cut before changing back, so that an escaped "#" stays in the text.
            answer.text = Unescaped(piece.section(u'#', 0, 0)).trimmed(); // feedback after # is left
            read.push_back(std::move(answer));
        };
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const QChar c = answers[i];
            if (c != u'~' && c != u'=')
                continue;
            if (start < 0) {
                if (const QString before = answers.left(i).trimmed(); !before.isEmpty())
                    Broken(where,
                           QStringLiteral("Vor der ersten Antwort steht „%1“; jede Antwort beginnt mit „=“ "
                                          "(richtig) oder „~“ (falsch).")
                               .arg(Unescaped(before).left(40)));
            } else {
                take(i);
            }
            start = i;
        }
        if (start >= 0)
            take(answers.size());
        return read;
    }

    void ReadMultichoice(const QString& where, const QString& title, const QString& text, const QString& answers,
                         TextFormat format)
    {
        // As Moodle reads GIFT: without "=" every answer has its own weight
        // and several may be right.
        const bool single = answers.contains(u'=');
        model::Question question;
        question.title = title;
        question.mode = single ? model::AnswerMode::OneRight : model::AnswerMode::SeveralRight;
        question.note = category_;
        QuestionImages images(where);
        question.text = images.Read(text, format, QStringLiteral("Fragetext"));
        for (const GiftAnswer& answer : Answers(where, answers)) {
            model::QuestionOption option;
            // The letter in a message is the next free one; an empty answer that is left out uses
            // none.
            option.text = images.Read(
                answer.text, format,
                QStringLiteral("Antwort %1").arg(model::OptionLetter(static_cast<int>(question.options.size()))));
            // Moodle leaves answers without text out of the question.
            if (option.text.isEmpty())
                continue;
            option.fraction = answer.fraction;
            // With a "=" in the answers only a full 100 is right: "~%50%" counts as wrong but
            // keeps its 50 in fraction. Without one, each weight above 0 is right, so "~%50%a
            // ~%50%b ~%-100%c" has two right answers.
            option.right = single ? std::abs(answer.fraction - 100.0) < 1e-4 : answer.fraction > 1e-9;
            question.options.push_back(std::move(option));
        }
        // Taken over after the last images.Read, which may still add one, and before
        // FinishImportedQuestion, which drops and checks images.
        question.images = images.Images();
        FinishImportedQuestion(question, where);
        partlyRight_ << PartlyRightAnswers(question, number_);
        result_.questions.push_back(std::move(question));
    }

    QString text_;
    QString fileName_;
    QuestionFileReading result_;
    QString category_;
    int number_ = 0;
    QStringList partlyRight_;
};

} // namespace

QuestionFileReading ReadGift(const QString& text, const QString& fileName)
{
    return GiftReader(text, fileName).Read();
}

} // namespace boegen::questionfiles
