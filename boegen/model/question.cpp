/*
 * Checks questions, works out the grade each option gets in Moodle, and converts between questions
 * and the bare shapes and key of an exam definition. CheckQuestion goes through its rules in a
 * fixed order and returns the first one broken, with a German reason; the import check runs it
 * first and adds one rule. The option set made by RightOptions links the parts: the checks count
 * its bits, the grades divide by that count, and the answer key stores it. Nothing here keeps
 * state between calls.
 */
#include "question.h"

#include "count_text.h"

#include "rich_text.h"

#include <QSet>

#include <bit>
#include <cmath>

namespace boegen::model {

namespace {

// Grades are doubles, often read from decimal text, so comparing them exactly with 0 or 100 would
// reject values that differ only by rounding.
constexpr double kFractionTolerance = 1e-6;

bool IsFull(double fraction)
{
    return std::abs(fraction - 100.0) < kFractionTolerance;
}

// With one right answer the right option needs 100 and a wrong one anything below it, so a wrong
// option with 50 still agrees. With several, a right option needs more than 0 and a wrong one 0 or
// less: 25 agrees for a right option, 0 or −50 for a wrong one.
bool FractionAgrees(AnswerMode mode, bool right, double fraction)
{
    if (mode == AnswerMode::OneRight)
        return right ? IsFull(fraction) : fraction < 100.0 - kFractionTolerance;
    return right ? fraction > kFractionTolerance : fraction <= kFractionTolerance;
}

QuestionCheck Problem(QuestionProblem problem, QString reason)
{
    return {problem, std::move(reason)};
}

// The option counts from 0, as in the options vector.
QString OptionName(int option)
{
    return QStringLiteral("Antwort %1").arg(OptionLetter(option));
}

// Stops at the first image that breaks a rule. The count is tested before the loop, so the loop
// never runs over more than kMaxImagesPerQuestion images.
QuestionCheck CheckImages(const Question& question)
{
    if (question.images.size() > static_cast<std::size_t>(kMaxImagesPerQuestion))
        return Problem(QuestionProblem::TooManyImages,
                       QStringLiteral("%1 Bilder; erlaubt sind höchstens %2 je Frage.")
                           .arg(question.images.size())
                           .arg(kMaxImagesPerQuestion));
    // Texts refer to images by name alone, so two images with one name could not be told apart.
    // The comparison is exact: "A.png" and "a.png" are two names.
    QSet<QString> names;
    for (const QuestionImage& image : question.images) {
        const QString& name = image.name;
        // A name must be a plain file name. Slashes, "." and ".." would make it a path, and blanks
        // at either end would no longer match once a text's image source is trimmed on reading.
        if (name.trimmed().isEmpty() || name != name.trimmed() || name.size() > kMaxImageNameLength
            || name.contains(u'/') || name.contains(u'\\') || name == QStringLiteral(".")
            || name == QStringLiteral("..") || !ControlCharacterIn(name).isEmpty())
            return Problem(QuestionProblem::BadImageName,
                           QStringLiteral("Der Bildname „%1“ ist ungültig (leer, zu lang, mit Schrägstrich oder "
                                          "Steuerzeichen).")
                               .arg(name.left(kMaxImageNameLength)));
        if (names.contains(name))
            return Problem(QuestionProblem::BadImageName, QStringLiteral("Das Bild „%1“ kommt zweimal vor.").arg(name));
        names.insert(name);
        // Bytes are compared but the message speaks of megabytes: 10 * 1024 * 1024 divided by 1024
        // * 1024 gives 10.
        if (image.data.isEmpty() || image.data.size() > kMaxImageBytes)
            return Problem(QuestionProblem::ImageTooLarge,
                           QStringLiteral("Das Bild „%1“ hat %2 Bytes; erlaubt sind 1 bis %3 MB.")
                               .arg(name)
                               .arg(image.data.size())
                               .arg(kMaxImageBytes / (1024 * 1024)));
    }
    return {};
}

// The order decides which problem is reported. The length comes first, as the later steps parse
// the whole text. A missing image comes before the form, because IsCanonicalRichText also fails on
// an unknown image and would report it as NotRichText.
QuestionCheck CheckRichText(const QString& text, const QString& where, int maxLength, const QStringList& images)
{
    if (text.size() > maxLength)
        return Problem(
            QuestionProblem::TextTooLong,
            QStringLiteral("%1 ist mit %2 Zeichen zu lang (höchstens %3).").arg(where).arg(text.size()).arg(maxLength));
    for (const QString& name : ImagesIn(text)) {
        if (!images.contains(name))
            return Problem(QuestionProblem::ImageMissing,
                           QStringLiteral("%1 zeigt das Bild „%2“, das die Frage nicht enthält.").arg(where, name));
    }
    if (!IsCanonicalRichText(text, images))
        return Problem(QuestionProblem::NotRichText,
                       QStringLiteral("%1 ist nicht in der gespeicherten Form.").arg(where));
    return {};
}

} // namespace

OptionSet Question::RightOptions() const
{
    // Options A and C right give bits 0 and 2, so 1 | 4 = 5. Options from the 17th on are left
    // out.
    OptionSet set = 0;
    for (std::size_t i = 0; i < options.size() && i < 16; ++i) {
        if (options[i].right)
            set |= static_cast<OptionSet>(1u << i);
    }
    return set;
}

// Neither the mode nor the right marks count here. A stored fraction does, even one of 0, since
// the optional is tested and not its value.
bool Question::HasTexts() const
{
    if (!title.isEmpty() || !text.isEmpty() || keepOptionOrder || !images.empty() || !note.isEmpty())
        return true;
    for (const QuestionOption& option : options) {
        if (!option.text.isEmpty() || option.fraction)
            return true;
    }
    return false;
}

QStringList Question::ImageNames() const
{
    QStringList names;
    for (const QuestionImage& image : images)
        names << image.name;
    return names;
}

// The option count is settled before the texts are looked at, and the images before the texts that
// name them. Callers get one problem at a time, so a corrected question has to be checked again.
QuestionCheck CheckQuestion(const Question& question)
{
    const auto optionCount = static_cast<int>(question.options.size());
    if (optionCount < kMinOptions)
        return Problem(QuestionProblem::TooFewOptions,
                       QStringLiteral("%1; nötig sind mindestens %2.")
                           .arg(CountText(optionCount, QStringLiteral("Antwort"), QStringLiteral("Antworten")))
                           .arg(kMinOptions));
    if (optionCount > kMaxOptions)
        return Problem(QuestionProblem::TooManyOptions,
                       QStringLiteral("%1 Antworten; erlaubt sind höchstens %2 (A bis %3).")
                           .arg(optionCount)
                           .arg(kMaxOptions)
                           .arg(OptionLetter(kMaxOptions - 1)));
    // No right option at all passes here; CheckImportedQuestion is the one that refuses it.
    if (question.mode == AnswerMode::OneRight && std::popcount(question.RightOptions()) > 1)
        return Problem(QuestionProblem::SeveralRightInOneRight,
                       QStringLiteral("Bei genau einer richtigen Antwort sind %1 richtig.")
                           .arg(OptionSetText(question.RightOptions())));
    if (question.title.size() > kMaxQuestionTitleLength)
        return Problem(QuestionProblem::TitleTooLong,
                       QStringLiteral("Der Name ist mit %1 Zeichen zu lang (höchstens %2).")
                           .arg(question.title.size())
                           .arg(kMaxQuestionTitleLength));
    if (question.note.size() > kMaxQuestionNoteLength)
        return Problem(QuestionProblem::TextTooLong,
                       QStringLiteral("Die Notiz ist mit %1 Zeichen zu lang (höchstens %2).")
                           .arg(question.note.size())
                           .arg(kMaxQuestionNoteLength));
    if (const QString control = ControlCharacterIn(question.title); !control.isEmpty())
        return Problem(QuestionProblem::ControlCharacter, QStringLiteral("Der Name enthält %1.").arg(control));
    if (const QString control = ControlCharacterIn(question.note); !control.isEmpty())
        return Problem(QuestionProblem::ControlCharacter, QStringLiteral("Die Notiz enthält %1.").arg(control));
    if (const QuestionCheck images = CheckImages(question); !images.ok())
        return images;
    const QStringList names = question.ImageNames();
    if (const QuestionCheck text =
            CheckRichText(question.text, QStringLiteral("Der Fragetext"), kMaxQuestionTextLength, names);
        !text.ok())
        return text;
    for (int i = 0; i < optionCount; ++i) {
        const QuestionOption& option = question.options[static_cast<std::size_t>(i)];
        if (const QuestionCheck text = CheckRichText(option.text, QStringLiteral("Der Text der %1").arg(OptionName(i)),
                                                     kMaxOptionTextLength, names);
            !text.ok())
            return text;
        // An option without a fraction is fine. NaN and the infinities fail here, so they never
        // reach the sums in StoredFractionsAgree.
        if (option.fraction
            && !(std::isfinite(*option.fraction) && *option.fraction >= -100.0 && *option.fraction <= 100.0))
            return Problem(
                QuestionProblem::FractionOutOfRange,
                QStringLiteral("Die Bewertung der %1 liegt nicht zwischen −100 und 100 Prozent.").arg(OptionName(i)));
    }
    return {};
}

QuestionCheck CheckImportedQuestion(const Question& question)
{
    if (const QuestionCheck check = CheckQuestion(question); !check.ok())
        return check;
    // Runs after CheckQuestion, so any other problem is reported before a missing right option.
    if (question.RightOptions() == 0)
        return Problem(QuestionProblem::NoRightOption, QStringLiteral("Keine Antwort ist als richtig markiert."));
    return {};
}

// One option without a fraction is enough to fail. The sum of the right ones matters only when
// several may be right: three times 33.33333 gives 99.99999, which lies within the 0.01 allowed,
// while kFractionTolerance would be too narrow for it.
bool StoredFractionsAgree(const Question& question)
{
    double rightSum = 0.0;
    for (const QuestionOption& option : question.options) {
        if (!option.fraction || !FractionAgrees(question.mode, option.right, *option.fraction))
            return false;
        if (option.right)
            rightSum += *option.fraction;
    }
    // Moodle takes several right answers only when their grades make 100 %.
    return question.mode == AnswerMode::OneRight || std::abs(rightSum - 100.0) < 0.01;
}

// Stored grades are used all together or not at all, so the options of a question never mix both
// sources. An option out of range makes at() throw std::out_of_range.
double MoodleFraction(const Question& question, int option)
{
    const auto& options = question.options;
    const QuestionOption& chosen = options.at(static_cast<std::size_t>(option));
    // Every option has a fraction when this holds, so the optional can be read without a test.
    if (StoredFractionsAgree(question))
        return *chosen.fraction;
    if (question.mode == AnswerMode::OneRight)
        return chosen.right ? 100.0 : 0.0;
    // With 5 options and 2 right ones each right one gets 100 / 2 = 50 and each wrong one −100 /
    // 3, about −33.3.
    const int right = std::popcount(question.RightOptions());
    const int wrong = static_cast<int>(options.size()) - right;
    if (chosen.right)
        return 100.0 / right;
    // Without any right option the wrong ones get 0 and no deduction.
    return wrong > 0 && right > 0 ? -100.0 / wrong : 0.0;
}

// Filters first, then collapses blanks, then cuts. Collapsing earlier would leave double blanks
// where a control character was dropped or replaced.
QString QuestionLine(const QString& text, int maxLength)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is judged as the one character it stands for and kept or dropped as a
        // whole; the extra step of i passes over its second half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            if (!QChar::isNonCharacter(QChar::surrogateToUcs4(c, text[i + 1]))) {
                kept += c;
                kept += text[i + 1];
            }
            ++i;
            continue;
        }
        if (c.isNonCharacter())
            continue;
        // A control character that is white space, such as a line break, becomes a blank so the
        // words around it stay apart; others vanish.
        if (ControlCharacterIn(QString(c)).isEmpty())
            kept += c;
        else if (c.isSpace())
            kept += u' ';
    }
    QString line = kept.simplified();
    if (line.size() > maxLength) {
        line.truncate(maxLength);
        // The cut counts UTF-16 units and may fall inside a pair; the half left behind is removed.
        if (line.back().isHighSurrogate())
            line.chop(1);
    }
    return line.trimmed();
}

// Both vectors are filled in one pass, so entry i of each belongs to question i. The key is
// assigned after SetQuestionShapes, so whatever that call does, the definition ends with the key
// built here.
void SetShapesAndKeyOf(ExamDefinition& definition, const std::vector<Question>& questions)
{
    std::vector<QuestionShape> shapes;
    std::vector<OptionSet> key;
    for (const Question& question : questions) {
        shapes.push_back({static_cast<int>(question.options.size()), question.mode});
        key.push_back(question.RightOptions());
    }
    SetQuestionShapes(definition, std::move(shapes));
    definition.key = std::move(key);
}

// The reverse of RightOptions: with 4 options and the set 5 (bits 0 and 2), A and C are right. A
// negative count gives a question without options.
Question BareQuestion(int optionCount, AnswerMode mode, OptionSet rightOptions)
{
    Question question;
    question.mode = mode;
    question.options.resize(static_cast<std::size_t>(std::max(0, optionCount)));
    for (int i = 0; i < optionCount; ++i)
        question.options[static_cast<std::size_t>(i)].right = (rightOptions >> i & 1U) != 0;
    return question;
}

} // namespace boegen::model
