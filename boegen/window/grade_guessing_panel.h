#pragma once
// The grade table against guessing, below the grade fields: every
// threshold as whole points with its percent and the best guesser's chance
// and strategy, for the file's table or a proposal after a named scale
// under a chance the teacher sets, which one button stores. The chances
// are computed in a worker thread; the table shows when they are in.

#include "grading/grade_scales.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace boegen::review {
class ChanceWorker;
}

namespace boegen::window {

class ExamDocument;

class GradeGuessingPanel : public QWidget {
public:
    explicit GradeGuessingPanel(ExamDocument* document, QWidget* parent = nullptr);

private:
    void ShowTable();
    // The table computed for the request `request`, if it is still the latest.
    void ShowComputed(int request, const grading::GradeTableAgainstGuessing& table, const QString& scaleName);
    void ApplyProposal();

    ExamDocument* document_;
    review::ChanceWorker* chances_;
    int request_ = 0; // counts the tables asked for
    // The proposal on show, for "Vorschlag übernehmen".
    std::optional<grading::GradeTableAgainstGuessing> shownProposal_;
    QString shownScale_;
    QComboBox* scale_;
    QLineEdit* maxChance_;
    QTableWidget* table_;
    QLabel* note_;
    QPushButton* apply_;
};

} // namespace boegen::window
