#pragma once
// The grade table against guessing, below the grade fields: every
// threshold as whole points with its percent and the best guesser's chance
// and strategy, for the file's table or a proposal after a named scale
// under a chance the teacher sets, which one button stores.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace boegen::window {

class ExamDocument;

class GradeGuessingPanel : public QWidget {
public:
    explicit GradeGuessingPanel(ExamDocument* document, QWidget* parent = nullptr);

private:
    void ShowTable();
    void ApplyProposal();

    ExamDocument* document_;
    QComboBox* scale_;
    QLineEdit* maxChance_;
    QTableWidget* table_;
    QLabel* note_;
    QPushButton* apply_;
};

} // namespace boegen::window
