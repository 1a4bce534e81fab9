// Switching the grading tools on and off as a whole: every switch clears
// their fields, and the indicator shows the state.

#include "main_window.h"

#include "label_text.h"
#include "ui_main_window.h"

#include "desktop/controls.h"

#include <QColor>
#include <QPalette>
#include <QTimer>

namespace wahlfix {

namespace {

const QColor kToolsOnColour(0, 128, 0);
const QColor kToolsOffColour(255, 0, 0);

} // namespace

void TForm1::EnableGradingTools()
{
    SetGradingTools(true);
}

void TForm1::DisableGradingTools()
{
    SetGradingTools(false);
}

void TForm1::SetGradingTools(bool on)
{
    Ui::TForm1& ui = *ui_;
    desktop::SetTextIfChanged(ui.EdpFrage, QString());
    SetLabelText(ui.LpFrageErgebnis, QString());
    ui.EdpFrage->setEnabled(on);
    ui.BtpFrage->setEnabled(on);

    for (int row = 0; row < kGradeRows; ++row) {
        QLineEdit* count = gradeCounts_[static_cast<std::size_t>(row)];
        desktop::SetTextIfChanged(count, QString());
        count->setEnabled(on);
        SetGradeRowPending(row);
    }

    desktop::SetTextIfChanged(ui.Edaktiv, on ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    QPalette palette = ui.Edaktiv->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, on ? kToolsOnColour : kToolsOffColour);
    ui.Edaktiv->setPalette(palette);

    lastTickInputs_.reset(); // the first tick after a switch computes afresh
    if (on)
        Timer1->start();
    else
        Timer1->stop();
}

} // namespace wahlfix
