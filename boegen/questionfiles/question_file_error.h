#pragma once
// A question file (Moodle XML, GIFT, CSV) that is refused whole: the
// German message names the file, the line or the question and the reason;
// the kind tells code and tests what went wrong.

#include "model/question.h"

#include "files/file_error.h"

namespace boegen::questionfiles {

enum class QuestionFileProblem {
    Unreadable,       // cannot be opened or read, or is too large
    UnknownFormat,    // neither by its name nor as asked
    Encoding,         // not text in an encoding the program reads
    BrokenSyntax,     // broken XML, an unclosed brace, a CSV quote left open
    NotAQuestionFile, // XML that is no Moodle quiz, a table without questions
    BrokenQuestion,   // a question that breaks a rule (see questionProblem)
    ImageUndecodable, // an image that does not decode, or in a format not shown
    LinkedImage,      // an image only linked, not contained in the file
    NoQuestions,      // nothing to take (perhaps only questions of other types)
};

class QuestionFileError : public common::FileError {
public:
    QuestionFileError(QuestionFileProblem problem, const QString& message,
                      model::QuestionProblem questionProblem = model::QuestionProblem::None)
        : common::FileError(message), problem_(problem), questionProblem_(questionProblem)
    {
    }
    QuestionFileProblem Problem() const { return problem_; }
    model::QuestionProblem QuestionProblem() const { return questionProblem_; }

private:
    QuestionFileProblem problem_;
    model::QuestionProblem questionProblem_;
};

} // namespace boegen::questionfiles
