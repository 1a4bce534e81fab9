#pragma once
// The page "Fragen": the list of the test's questions with buttons to add,
// remove and move them, and beside it the editor of the selected one. Each
// edit is stored at once and is one step of Rückgängig; the page "Lösung"
// shows what is marked right here, and the other way round.

#include "field_commit.h"
#include "new_test_offer.h"
#include "question_edits.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace boegen::window {

class ExamDocument;
class QuestionEditor;

class QuestionsPage : public QWidget {
public:
    // chooseImage: the image file the teacher picks for a text, empty when cancelled.
    QuestionsPage(ExamDocument* document, std::function<QString(QWidget* owner)> chooseImage,
                  QWidget* parent = nullptr);

    // Makes an edit refused after reading in a new test (set by the window).
    void SetNewTestSaver(NewTestSaver saver) { edits_.SetNewTestSaver(std::move(saver)); }

    // Stores every text with typed text; false when one was refused.
    bool CommitTypedTexts(Refused refused = Refused::GoToField);

    // A file opened read-only: the questions can be looked through, not edited.
    void SetReadOnly(bool readOnly);

    // The question shown in the editor (from 1), 0 for none.
    int Selected() const;
    void Select(int question);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowStored();
    void SelectionChanged(int row);
    void InsertQuestion();
    void RemoveQuestion();
    void MoveQuestion(int by);
    void UpdateButtons();

    ExamDocument* document_;
    QuestionEdits edits_;
    QListWidget* list_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QLabel* lockNote_ = nullptr;
    QuestionEditor* editor_ = nullptr;
    // The file changed while the page was hidden: shown anew when it shows.
    bool stale_ = true;
    bool readOnly_ = false;
    bool showing_ = false;
};

} // namespace boegen::window
