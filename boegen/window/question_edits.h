#pragma once
// The teacher's edits of the questions on the page "Fragen", each stored at
// once as one step of Rückgängig. Once a page is read only the texts and
// what is right may change (as on the page "Lösung"): the file refuses
// every other edit (store::LayoutLocked), and the refusal comes with the
// offer to make the edit in a new test. Before that an edit that moves the
// boxes or the order of the questions is asked about when sheets are
// already printed.

#include "new_test_offer.h"

#include "model/question.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace boegen::window {

class ExamDocument;

class QuestionEdits {
public:
    QuestionEdits(ExamDocument* document, QWidget* owner);

    void SetNewTestSaver(NewTestSaver saver) { newTestSaver_ = std::move(saver); }

    // What an edit changes, for the question before it is stored.
    enum class Reach {
        Content, // texts, images, what is right, the mixing of options (not shuffled): no question first
        Layout,  // the boxes of the sheet (options, answer mode, questions)
        Order,   // the order of questions or options: printed question papers no longer fit
        Shuffle, // the orders of a shuffled test drawn anew: printed sheets and papers no longer fit
    };
    // Question `question` (from 1) as the file holds it, changed by edit:
    // the step `what` ("Frage 3: Text"). Nothing is stored when the edit
    // leaves it as it is. A change of "Antworten nicht mischen" where the
    // options are shuffled reaches the shuffle. True when stored.
    bool Change(int question, const QString& what, Reach reach, const std::function<void(model::Question&)>& edit);
    // A new question at position (1 … count + 1); the grade table is scaled
    // as for a new count of questions and comes back with undo.
    bool Insert(int position, const model::Question& question);
    bool Remove(int question);
    bool Move(int from, int to);
    // Option `from` of the question (from 0) to place `to`.
    bool MoveOption(int question, int from, int to);

private:
    using Step = std::function<void(store::ExamFile&)>;
    bool Make(const QString& what, Reach reach, const Step& change, const Step& undoChange);
    // The question as the file holds it; none (the error box shown) when it cannot be read.
    std::optional<model::Question> Stored(int question) const;

    ExamDocument* document_;
    QWidget* owner_;
    NewTestSaver newTestSaver_;
};

// Every image of the question that none of its texts shows is dropped.
void DropUnshownImages(model::Question& question);

} // namespace boegen::window
