#pragma once
// The second scans kept beside a stored page: both pages side by side, and
// the teacher keeps the stored one, takes the second, or makes the second
// a pupil of its own.

#include "store/exam_file.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace boegen::review {

class ConflictDialog : public QDialog {
public:
    ConflictDialog(store::ExamFile& file, QWidget* parent = nullptr);

    // Whether a choice was stored (the pages changed).
    bool Changed() const { return changed_; }

private:
    void Reload();
    void ShowCurrent();
    void Resolve(store::ConflictChoice choice);

    store::ExamFile& file_;
    std::vector<store::PageConflict> conflicts_;
    QListWidget* list_ = nullptr;
    QLabel* first_ = nullptr;
    QLabel* second_ = nullptr;
    QLabel* note_ = nullptr;
    std::vector<QPushButton*> choices_;
    bool changed_ = false;
};

} // namespace boegen::review
