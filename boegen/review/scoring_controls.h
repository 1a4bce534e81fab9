#pragma once
// The teacher's choice of scoring in the review: all-or-nothing or weighed
// ticks for several right answers, a penalty for a wrong answer
// when each question has one right answer. Only the control that fits the
// test's answer mode is enabled. A typed penalty counts on Enter or when the
// field is left; wheel and arrow keys change a choice only once it was clicked into.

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

    void SetMode(model::AnswerMode mode);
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
    model::AnswerMode mode_ = model::AnswerMode::OneRight;
};

} // namespace boegen::review
