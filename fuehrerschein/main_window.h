#pragma once
// The calculator's window: inputs of p, i and n, "Berechne!", the area panel
// or the hint texts, control data and result.

#include "exam_areas.h"
#include "input_checks.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QTimer;

namespace fuehrerschein {

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

private:
    void FormCreate();
    void BtCalcClick();
    void Button1Click();
    void Button2Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void CheckBox6Click();
    void CheckBox7Click();
    void CheckBox8Click();
    void Timer1Timer();

    void ConnectHandlers();
    void ShowAreas();
    void ShowHints();
    void SetHintsVisible(bool visible);
    void ToggleArea(int area);
    bool AnyAreaTicked() const;
    InputTexts ReadInputTexts() const;
    bool CheckInputs(const InputTexts& texts);

    std::unique_ptr<Ui::TForm1> ui_;
    // CheckBox1 … CheckBox6: the six areas, in the order of the area table.
    std::array<QCheckBox*, kAreaCount> areaBoxes_{};
    QTimer* Timer1;
    ExamAreas areas_;
};

} // namespace fuehrerschein
