// The window as it opens: panels, fields, tool state, layout.

#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace wahlfix {
namespace {

TEST_F(WindowTest, OpensInTheDesignModeWithTheToolsOff)
{
    EXPECT_TRUE(ui.GroupBox1->isVisible());
    EXPECT_FALSE(ui.GroupBox2->isVisible());
    EXPECT_FALSE(ui.GroupBox5->isVisible());
    EXPECT_TRUE(ui.GroupBox6->isVisible());
    EXPECT_FALSE(ui.GroupBox7->isVisible());
    EXPECT_TRUE(ui.Rb1->isChecked());
    EXPECT_TRUE(ui.Rb1AW->isChecked());
    EXPECT_FALSE(ui.CheckBox1->isChecked() || ui.CheckBox2->isChecked() || ui.CheckBox3->isChecked());
    EXPECT_EQ(ui.Eda->text(), "a");
    EXPECT_EQ(ui.Edb->text(), "b");
    EXPECT_EQ(ui.Edt->text(), "t");
    EXPECT_EQ(ui.EdDebug->text(), "Debug-Modus deaktiviert");
    EXPECT_TRUE(ui.EdDebug->isReadOnly());
    EXPECT_FALSE(ToolsOn());
    EXPECT_EQ(ui.Lrel1->text(), "...%");
    EXPECT_EQ(ui.Lpn6->text(), "...");
    EXPECT_EQ(ui.LpFrageErgebnis->text(), "");
    for (QLabel* result : {ui.LAw, ui.Lx, ui.Lz, ui.Lp, ui.Lxg, ui.Lzg, ui.Lpg, ui.LAw2, ui.Lp2, ui.Lq})
        EXPECT_EQ(result->text(), "...") << result->objectName().toStdString();
    EXPECT_EQ(form.windowTitle(), "Wahlfix");
    EXPECT_FALSE(form.Design().DebugMode);
    EXPECT_FALSE(form.ProposalShown || form.CounterProposalShown);
    EXPECT_TRUE(ui.BtCalc->isDefault());
    EXPECT_TRUE(ui.BtCheck->isDefault());
    EXPECT_FALSE(ui.BtpFrage->isDefault());
}

TEST_F(WindowTest, FixedSizeWithMinimiseButNoMaximise)
{
    EXPECT_EQ(form.size(), QSize(892, 460));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(WindowTest, FontsAndColours)
{
    EXPECT_EQ(QFontInfo(form.font()).pixelSize(), 11);
    for (QWidget* text : {static_cast<QWidget*>(ui.Label9), static_cast<QWidget*>(ui.Rb1),
                          static_cast<QWidget*>(ui.EdDebug), static_cast<QWidget*>(ui.Lpn1)})
        EXPECT_EQ(QFontInfo(text->font()).pixelSize(), 16) << text->objectName().toStdString();
    for (QLabel* counter : {ui.Lxg, ui.Lpg, ui.Lzg})
        EXPECT_EQ(counter->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_NE(ui.Lx->palette().color(QPalette::WindowText), QColor(0, 128, 0));
}

// Every panel in turn: no caption is wider or taller than its control.
TEST_F(WindowTest, EveryTextFitsItsControl)
{
    const auto expectNothingClipped = [&] {
        for (QWidget* control : form.findChildren<QWidget*>()) {
            if (!control->isVisible())
                continue;
            const QString name = control->objectName();
            if (auto* label = qobject_cast<QLabel*>(control)) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << name.toStdString();
                EXPECT_GE(label->height(), label->sizeHint().height()) << name.toStdString();
            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                const QFontMetrics metrics(button->font());
                const int textWidth = metrics.horizontalAdvance(button->text());
                EXPECT_GE(button->width(),
                          qobject_cast<QPushButton*>(button) ? textWidth + 8 : button->sizeHint().width())
                    << name.toStdString();
                EXPECT_GE(button->height(), metrics.height()) << name.toStdString();
            } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                EXPECT_GE(edit->width(), QFontMetrics(edit->font()).horizontalAdvance(edit->text()) + 6)
                    << name.toStdString();
            }
        }
    };
    expectNothingClipped();
    Click(ui.Button1);
    Click(ui.BtHinweise);
    expectNothingClipped();
    Click(ui.Rb2);
    expectNothingClipped();
}

TEST_F(WindowTest, TabGoesThroughTheTabStopsInLayoutOrder)
{
    QApplication::setActiveWindow(&form);
    ui.Eda->setFocus();
    const std::vector<QWidget*> expected = {ui.Edb,   ui.Edt,     ui.CheckBox3,  ui.Button1, ui.Rb1,
                                            ui.Rb1AW, ui.Edaktiv, ui.BtHinweise, ui.Eda};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << "expected " << next->objectName().toStdString() << ", got "
                                                     << QApplication::focusWidget()->objectName().toStdString();
    }
}

TEST_F(WindowTest, HintMemosKeepTheirLinesAndTrailingBlanks)
{
    const auto lines = [](const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); };
    const QStringList design = lines(ui.MHinweise);
    ASSERT_EQ(design.size(), 16);
    EXPECT_EQ(design[0], "a: Durchschnittliche Zeit (in Minuten), um die Frage zu lesen ");
    EXPECT_EQ(design[3], "");
    EXPECT_EQ(design[15], "falls der erste Vorschlag unrealistisch ist.");
    const QStringList grading = lines(ui.MHinweise2);
    ASSERT_EQ(grading.size(), 32);
    EXPECT_EQ(grading[29], "kein Klick o.ä. erforderlich. Falls kein gültiger ");
    EXPECT_TRUE(ui.MHinweise->isReadOnly() && ui.MHinweise2->isReadOnly());
}

} // namespace
} // namespace wahlfix
