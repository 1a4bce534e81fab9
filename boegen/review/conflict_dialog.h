#pragma once
// The second scans kept beside a stored page: both pages side by side, and
// the teacher keeps the stored one, takes the second, or makes the second
// a pupil of its own. No button is the default, so Enter decides nothing;
// each choice is a step of the undo stack, taken back here or later with
// Rückgängig.

#include "class_review.h"

#include "store/exam_file.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace boegen::review {

class ConflictDialog : public QDialog {
public:
    // The choices go through review, which stores them in its file.
    ConflictDialog(ClassReview& review, QWidget* parent = nullptr);

    // Whether a choice was stored (the pages changed).
    bool Changed() const { return changed_; }

private:
    store::ExamFile& File() const { return *review_.File(); }
    void Reload();
    void ShowCurrent();
    void Resolve(store::ConflictChoice choice);
    // A new pupil with a student number already read is asked about first.
    bool NewPupilConfirmed(const model::ReadPage& second);
    void UndoLast();

    ClassReview& review_;
    std::vector<store::PageConflict> conflicts_;
    QListWidget* list_ = nullptr;
    QLabel* first_ = nullptr;
    QLabel* second_ = nullptr;
    QLabel* note_ = nullptr;
    std::vector<QPushButton*> choices_;
    QPushButton* undo_ = nullptr;
    int stepsHere_ = 0; // made in this dialog and not taken back
    bool changed_ = false;
};

} // namespace boegen::review
