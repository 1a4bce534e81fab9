#pragma once
// "Neu nach Zeitvorgabe": the reading time per question, the time per option
// and the whole time, and one or several right answers; the dialog shows the
// test designer's proposal of questions and options as the times are typed
// and takes it only when it holds.

#include "time_proposal/time_proposal.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace boegen::window {

class TimeBudgetDialog : public QDialog {
    Q_OBJECT

public:
    explicit TimeBudgetDialog(QWidget* parent = nullptr);

    // The proposal for the times shown; ok() only when it can make a test.
    const time_proposal::TimeProposal& Proposal() const { return proposal_; }

private:
    void Propose();

    QLineEdit* perQuestion_;
    QLineEdit* perOption_;
    QLineEdit* total_;
    QRadioButton* oneRight_;
    QRadioButton* severalRight_;
    QLabel* result_;
    QPushButton* accept_;
    time_proposal::TimeProposal proposal_;
};

} // namespace boegen::window
