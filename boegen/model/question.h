#pragma once
// A question of the test with its texts: what the pupils read, each
// option's text and whether it is right. The test file keeps what is right
// in its answer key (ExamDefinition::key, the one source the key grid, the
// grading and every output read) and the texts beside it; a Question
// joins both. The question files (Moodle XML, GIFT, CSV) are read into
// and written from Questions.

#include "exam_definition.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace boegen::model {

// Lengths of the canonical rich text (model/rich_text.h).
inline constexpr int kMaxQuestionTextLength = 20'000;
inline constexpr int kMaxOptionTextLength = 5'000;
inline constexpr int kMaxQuestionTitleLength = 255; // Moodle's name field
inline constexpr int kMaxQuestionNoteLength = 1'000;
inline constexpr int kMaxImagesPerQuestion = 20;
inline constexpr int kMaxImageNameLength = 200;
inline constexpr qsizetype kMaxImageBytes = 10 * 1024 * 1024;

// An image the question's or an option's text shows (<img src="name">),
// kept in the test file as the bytes it came as.
struct QuestionImage {
    QString name;    // unique within its question, e.g. "zelle.png"
    QByteArray data; // PNG, JPEG or GIF

    bool operator==(const QuestionImage&) const = default;
};

struct QuestionOption {
    QString text; // canonical rich text; may be empty
    bool right = false;
    // Moodle's grade of the option in percent (−100 … 100) as it came;
    // none: the program's own (see MoodleFraction).
    std::optional<double> fraction;

    bool operator==(const QuestionOption&) const = default;
};

struct Question {
    QString title;                          // Moodle's name, GIFT's ::title::; may be empty
    QString text;                           // canonical rich text
    AnswerMode mode = AnswerMode::OneRight; // Moodle's "single"
    std::vector<QuestionOption> options;    // kMinOptions … kMaxOptions
    bool keepOptionOrder = false;           // "Antworten nicht mischen"
    std::vector<QuestionImage> images;
    QString note; // where it came from, e.g. the Moodle category

    // Bit i set: option i is right.
    OptionSet RightOptions() const;
    // Anything beyond what a bare answer sheet knows (options and rightness).
    bool HasTexts() const;
    QStringList ImageNames() const;

    bool operator==(const Question&) const = default;
};

// What is wrong with a question, so code and tests compare kinds.
enum class QuestionProblem {
    None,
    TooFewOptions,
    TooManyOptions,
    NoRightOption, // only a question to import must have one
    TextMissing,   // only a question for Moodle needs every text
    SeveralRightInOneRight,
    TitleTooLong,
    TextTooLong,
    NotRichText,  // a text not in the canonical form
    ImageMissing, // a text shows an image the question lacks
    BadImageName, // empty, with a slash, a control character, twice
    ImageTooLarge,
    TooManyImages,
    FractionOutOfRange,
    ControlCharacter, // in the title or the note
};

struct QuestionCheck {
    QuestionProblem problem = QuestionProblem::None;
    QString reason; // German, without the question's number; empty when None

    bool ok() const { return problem == QuestionProblem::None; }
};

// Every rule of a stored question (a question without a right option is
// allowed: the key may be given later).
QuestionCheck CheckQuestion(const Question& question);
// The same, and at least one right option, as an imported question needs.
QuestionCheck CheckImportedQuestion(const Question& question);

// Whether every option has a stored Moodle grade and all agree with the
// answer key: with one right answer 100 exactly for the right one and below
// 100 for the others; with several, above 0 exactly for the right ones,
// which add up to 100.
bool StoredFractionsAgree(const Question& question);
// The grade of option i in Moodle, in percent: the stored one while
// StoredFractionsAgree, else the program's own: one right answer 100 and 0;
// several 100/k for each of the k right and −100/(z−k) for each of the z−k
// wrong ones, as the scoring "Kreuze verrechnet" counts them.
double MoodleFraction(const Question& question, int option);

// A name or note as a question keeps it: one line, blanks collapsed, no
// character ControlCharacterIn would name, at most maxLength characters.
QString QuestionLine(const QString& text, int maxLength);

// Gives definition the questions' shapes (and with them their number) and
// the key of the options marked right; the grade table and all else stay.
void SetShapesAndKeyOf(ExamDefinition& definition, const std::vector<Question>& questions);

// A question as the file knows it without texts: z options, the right ones
// from the key.
Question BareQuestion(int optionCount, AnswerMode mode, OptionSet rightOptions);

} // namespace boegen::model
