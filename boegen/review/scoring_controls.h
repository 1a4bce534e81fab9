#pragma once
// The teacher's choice of scoring in the review: all-or-nothing or weighed
// ticks for several right answers, a penalty for a wrong answer
// for questions with one right answer. Only the controls that fit the
// test's questions are enabled (both where one and several right mix). A
// typed penalty counts on Enter or when the field is left; wheel and arrow
// keys change a choice only once it was clicked into.

#include "grading/scoring_options.h"
#include "model/exam_definition.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;

namespace boegen::review {

class ScoringControls : public QWidget {
    Q_OBJECT

public:
    explicit ScoringControls(QWidget* parent = nullptr);

    // Which kinds of questions the test has.
    void SetAnswerModes(bool someOneRight, bool someSeveralRight);
    // The last options the teacher gave that can be used.
    grading::ScoringOptions Options() const { return options_; }
    void SetOptions(const grading::ScoringOptions& options);

    QComboBox* SeveralRightChoice() { return severalRight_; }
    QComboBox* PenaltyField() { return penalty_; }

signals:
    void OptionsChanged();

private:
    // The options the controls show, or none (and the problem named).
    std::optional<grading::ScoringOptions> ShowProblem();
    void ReadControls();

    QComboBox* severalRight_;
    QComboBox* penalty_;
    QLabel* problem_;
    grading::ScoringOptions options_;
    bool someOneRight_ = true;
    bool someSeveralRight_ = false;
};

} // namespace boegen::review
