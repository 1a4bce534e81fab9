#pragma once
// What a test file describes: the test itself, its answer key, the copies
// to print, the student number grid, the class and the grade table. Plain
// data shared by the file store, the sheets, the reader and the grading.

#include "sheet_order.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace boegen::model {

inline constexpr int kMinQuestions = 1;
inline constexpr int kMaxQuestions = 200;
inline constexpr int kMinOptions = 2;
inline constexpr int kMaxOptions = 10; // lettered A to J
inline constexpr int kMinCopies = 1;
inline constexpr int kMaxCopies = 500;
inline constexpr int kMaxIdDigits = 10; // 0 = no student number grid
inline constexpr int kMaxTitleLength = 60;
// A grade table holds the six German grades by default and up to sixteen
// rows and more for the upper school's 0 to 15 points.
inline constexpr int kMinGrades = 2;
inline constexpr int kMaxGrades = 20;

enum class AnswerMode {
    OneRight,     // exactly one right option per question
    SeveralRight, // any number of right options, judged option by option
};

// The right options of one question: bit i set means option i (A = 0) is right.
using OptionSet = std::uint16_t;

// The answer boxes of one question: how many options it has and whether one
// or several of them may be right.
struct QuestionShape {
    int optionCount = 4;
    AnswerMode mode = AnswerMode::OneRight;

    bool operator==(const QuestionShape&) const = default;
};

struct Student {
    QString name;
    QString number; // digits only; empty when the class list has none

    bool operator==(const Student&) const = default;
};

struct GradeLimit {
    QString grade; // "sehr gut" … "ungenügend"
    double minimumPoints = 0.0;

    bool operator==(const GradeLimit&) const = default;
};

// From the best grade down.
using GradeTable = std::vector<GradeLimit>;

struct ExamDefinition {
    QString testId; // random, 16 lower-case hex digits; printed in every QR code
    QString title;
    int questionCount = kMinQuestions;
    // When every question is alike (a test typed in here): their options and
    // answer mode, and shapes is empty. When questions have their own size
    // or kind (a Moodle bank mixes 3, 4 and 5 options, one and several right):
    // shapes holds one entry per question, optionCount is the most options
    // any question has and mode is SeveralRight when any question has
    // several right options (SetQuestionShapes keeps this so).
    int optionCount = 4;
    AnswerMode mode = AnswerMode::OneRight;
    std::vector<QuestionShape> shapes;
    // One entry per question; 0 = no right option given yet (key incomplete).
    std::vector<OptionSet> key;
    int copies = 1;
    int idDigits = 0;
    std::vector<Student> classList;
    GradeTable grades;
    // Each copy (or group) its own order of questions and options
    // (model/shuffling.h); not shuffled by default.
    Shuffling shuffling;

    bool KeyComplete() const;
    // Questions from 1, as printed on the sheet.
    QuestionShape ShapeOf(int question) const;
    int OptionCountOf(int question) const;
    AnswerMode ModeOf(int question) const;
    bool MixedShapes() const { return !shapes.empty(); }
    // Whether at least one question has this answer mode.
    bool HasQuestionsOf(AnswerMode answerMode) const;
    bool operator==(const ExamDefinition&) const = default;
};

// Every question's shape, one per question (also when all are alike).
std::vector<QuestionShape> QuestionShapes(const ExamDefinition& definition);
// Gives the questions these shapes (one per question). A list of alike
// shapes leaves shapes empty and sets optionCount and mode, so that such a
// test is the very test typed in with these counts (same layout
// fingerprint); otherwise optionCount and mode summarize the list. The key
// is left as it is: CheckDefinition names a letter beyond its question's
// options.
void SetQuestionShapes(ExamDefinition& definition, std::vector<QuestionShape> shapes);
// The bits of the first optionCount options.
OptionSet AllOptions(int optionCount);

// The six German grades with minimums of 87, 73, 59, 45, 18 and 0 per cent
// of the points of questionCount questions, in hundredths of a point.
GradeTable DefaultGrades(int questionCount);

// A new definition with a fresh random test id, an empty key of the right
// length and the default grades.
ExamDefinition NewExamDefinition(const QString& title, int questionCount, int optionCount, AnswerMode mode);

// "A", "BD", "ACE"; the empty set is "".
QString OptionSetText(OptionSet set);
// Letter of option i (0 = "A").
QChar OptionLetter(int option);

// Reads a key text of one question ("A", "bd", "A C"); blanks are ignored.
// Returns false with a German reason when a letter is beyond the options, a
// character is no letter, or (in OneRight mode) more than one letter is given.
struct OptionSetReading {
    bool ok = false;
    OptionSet set = 0;
    QString error;

    bool operator==(const OptionSetReading&) const = default;
};
// ofTheQuestion: the question has its own answer mode (the test mixes
// them), and the refusal of several letters names the question, not the test.
OptionSetReading ReadOptionSet(const QString& text, int optionCount, AnswerMode mode, bool ofTheQuestion = false);

// Reads a whole key "A,C,BD,…" (one entry per question, separated by commas;
// an empty entry leaves that question open). Errors name the question.
struct KeyReading {
    bool ok = false;
    std::vector<OptionSet> key;
    QString error;

    bool operator==(const KeyReading&) const = default;
};
// Each entry is read by its question's shape (shapes: one per question).
KeyReading ReadKey(const QString& text, const std::vector<QuestionShape>& shapes);
KeyReading ReadKey(const QString& text, int questionCount, int optionCount, AnswerMode mode);
QString KeyText(const std::vector<OptionSet>& key);

// The rules of questions of their own size or kind (one shape per question,
// each of 2 to 10 options, summarized by the test's option count and mode,
// not all alike); empty when they hold or every question is alike.
QString CheckQuestionShapes(const ExamDefinition& definition);

// Every rule of a definition; the first one broken as a German message
// naming the field ("Fragen: …"), or an empty text when all hold.
QString CheckDefinition(const ExamDefinition& definition);

// Titles, names and grade names are printed on sheets, shown on terminals
// and written into tables, where a control character (a line break, ESC, a
// right-to-left override, …) would garble or disguise them. The first such
// character in German words ("das Steuerzeichen U+001B"), or empty.
QString ControlCharacterIn(const QString& text);

// The grade table holds kMinGrades … kMaxGrades rows, its minimums must fall
// from the best grade to the last and
// stay within 0 … maximum points, and a grade's name must hold no control
// character nor start like a spreadsheet formula (= + - @); a German
// message, or empty when all hold.
// A grade's minimum points as the teacher types them: "21,75".
QString GradePointsText(double points);
QString CheckGrades(const GradeTable& grades, double maximumPoints);

} // namespace boegen::model
