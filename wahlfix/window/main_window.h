#pragma once
// The test designer's window: designing a test from a, b and t, checking a
// finished test, and the grading tools for the test shown.

#include "control_trace.h"

#include "design/answer_mode.h"
#include "design/design_model.h"

#include "core/real.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace wahlfix {

namespace Ui {
class TForm1;
}

inline constexpr int kGradeRows = 6;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

private:
    // Event handlers.
    void FormCreate();
    void Rb1Click();
    void Rb2Click();
    void Rb1AWClick();
    void RbMAwClick();
    void EdaChange();
    void EdaClick();
    void EdbClick();
    void EdtClick();
    void EdxChange();
    void EdpFrageChange();
    void CheckBox1Click();
    void CheckBox2Click();
    void Button1Click();
    void Button2Click();
    void BtHinweiseClick();
    void BtCloseHinweiseClick();
    void BtCalcClick();
    void BtCheckClick();
    void BtpFrageClick();
    void Timer1Timer();

    // The switch of the grading tools.
    void EnableGradingTools();
    void DisableGradingTools();

    // "Erstellen!" and "Überprüfen!".
    bool CheckInputs();
    void ProposeTest(int mode);
    void RejectProposal();
    bool IsPlausibleTest(std::int32_t x, std::int32_t z, numeric::Real p);

    // What the grading tools work on, as the window shows it now.
    struct GradingInputs {
        bool determined = false; // a test to grade is known
        QString xText;
        QString zText;
        AnswerMode answers = AnswerMode::OneRightAnswer;
        std::array<QString, kGradeRows> counts;

        bool operator==(const GradingInputs&) const = default;
    };
    struct GradedTest {
        std::int32_t x;
        std::int32_t z;
    };

    void BindHandlers();
    void ApplyDebugCheckBox(QCheckBox* box);
    void ClearPlaceholder(QLineEdit* edit, const QString& placeholder);
    void SetGradingTools(bool on);
    AnswerMode CurrentAnswerMode() const;
    void ProposeFromSearch(AnswerMode answers);
    void ProposeCounterTest(AnswerMode answers);
    GradingInputs CurrentGradingInputs() const;
    static GradedTest ReadGradedTest(const GradingInputs& inputs);
    void ShowGradeRow(int row, const GradingInputs& inputs, const GradedTest& test, numeric::Real q);

    void SetGradeRowPending(int row);

    std::unique_ptr<Ui::TForm1> ui_;
    // The grade table's rows: count typed, share of the questions, probability.
    std::array<QLineEdit*, kGradeRows> gradeCounts_{};
    std::array<QLabel*, kGradeRows> gradeShares_{};
    std::array<QLabel*, kGradeRows> gradeProbabilities_{};
    // x, p and z of the proposal and of the counter-proposal.
    std::array<QLabel*, 3> proposalResults_{};
    std::array<QLabel*, 3> counterResults_{};
    ControlTrace trace_;
    DesignModel design_;

    // The accepted proposal or counter-proposal that the grading tools grade.
    bool ProposalShown = false;
    bool CounterProposalShown = false;
    // The test of the last check that passed the input checks.
    std::int32_t CheckX = 0;
    std::int32_t CheckZ = 0;
    QTimer* Timer1 = nullptr;
    // The inputs of the last tick that computed; an unchanged table is not
    // computed again, and a fault is not shown again for the same inputs.
    std::optional<GradingInputs> lastTickInputs_;
};

} // namespace wahlfix
