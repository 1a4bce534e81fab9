#pragma once
// The answer key as a grid: one row per question with a field for the
// letters ("A", "BD") and a check box per option. Both store at once; in a
// test with one right answer, ticking a box clears the others of its row.
// Above the grid the key check: the points of constant patterns, blank and
// all, warnings when one earns a grade, and a balanced count of letters.

#include "grading/key_check.h"
#include "model/exam_definition.h"

#include "field_commit.h"

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace boegen::window {

class FieldCommit;
class ExamDocument;

class AnswerKeyEditor : public QWidget {
public:
    explicit AnswerKeyEditor(ExamDocument* document, QWidget* parent = nullptr);

    // Stores every row with typed letters; false when one was refused.
    bool CommitTypedFields(Refused refused = Refused::GoToField);

    // Object names of a row's controls, for tests and screenshots.
    static QString LettersName(int question);         // "EdLoesung7"
    static QString BoxName(int question, int option); // "CbLoesung7B"

protected:
    // Up and Down move between the questions' letters fields.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The letters field of that question (from 1), when shown; the focus goes there.
    void FocusLetters(int question);
    struct Row {
        QLabel* number = nullptr;
        QLineEdit* letters = nullptr;
        FieldCommit* commit = nullptr;
        std::array<QCheckBox*, model::kMaxOptions> boxes{};
    };

    void ShowStored();
    void ShowKeyCheck();
    static QString KeyCheckText(const grading::KeyPatterns& check);
    void AddRow();
    bool StoreLetters(int question, const QString& text);
    void StoreBox(int question, int option, bool checked);

    ExamDocument* document_;
    QGridLayout* grid_;
    QLabel* status_;
    std::array<QLabel*, model::kMaxOptions> optionHeads_{};
    std::vector<Row> rows_;
};

} // namespace boegen::window
