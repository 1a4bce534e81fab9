// The window as it opens: panels, fields, tool state, layout.

#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

namespace wahlfix {
namespace {

// Checks what the constructor and FormCreate leave behind. The "...%" and "..." of the grade table
// and the empty LpFrageErgebnis are written by DisableGradingTools, whereas FormCreate does not
// touch the debug line or the caption, so those texts have to be right from the layout.
TEST_F(WindowTest, OpensInTheDesignModeWithTheToolsOff)
{
    EXPECT_TRUE(ctl.GroupBox1->isVisible());
    EXPECT_FALSE(ctl.GroupBox2->isVisible());
    EXPECT_FALSE(ctl.GroupBox5->isVisible());
    EXPECT_TRUE(ctl.GroupBox6->isVisible());
    EXPECT_FALSE(ctl.GroupBox7->isVisible());
    EXPECT_TRUE(ctl.Rb1->isChecked());
    EXPECT_TRUE(ctl.Rb1AW->isChecked());
    EXPECT_FALSE(ctl.CheckBox1->isChecked() || ctl.CheckBox2->isChecked() || ctl.CheckBox3->isChecked());
    EXPECT_EQ(ctl.Eda->text(), "a");
    EXPECT_EQ(ctl.Edb->text(), "b");
    EXPECT_EQ(ctl.Edt->text(), "t");
    EXPECT_EQ(ctl.EdDebug->text(), "Debug-Modus deaktiviert");
    EXPECT_TRUE(ctl.EdDebug->isReadOnly());
    EXPECT_FALSE(ToolsOn());
    EXPECT_EQ(ctl.Lrel1->text(), "...%");
    EXPECT_EQ(ctl.Lpn6->text(), "...");
    EXPECT_EQ(ctl.LpFrageErgebnis->text(), "");
    for (QLabel* result : {ctl.LAw, ctl.Lx, ctl.Lz, ctl.Lp, ctl.Lxg, ctl.Lzg, ctl.Lpg, ctl.LAw2, ctl.Lp2, ctl.Lq})
        EXPECT_EQ(result->text(), "...") << result->objectName().toStdString();
    EXPECT_EQ(form.windowTitle(), "Wahlfix");
    // Both buttons are default at the start. The first change in a parameter or test size field
    // leaves just one of the three.
    EXPECT_TRUE(ctl.BtCalc->isDefault());
    EXPECT_TRUE(ctl.BtCheck->isDefault());
    EXPECT_FALSE(ctl.BtpFrage->isDefault());
}

TEST_F(WindowTest, FixedSizeWithMinimiseButNoMaximise)
{
    EXPECT_EQ(form.size(), QSize(892, 460));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(WindowTest, FontsAndColours)
{
    // QFontInfo reports the font that is really used, not the one asked for, so a substituted font
    // of another size fails here.
    EXPECT_EQ(QFontInfo(form.font()).pixelSize(), 11);
    for (QWidget* text : {static_cast<QWidget*>(ctl.Label9), static_cast<QWidget*>(ctl.Rb1),
                          static_cast<QWidget*>(ctl.EdDebug), static_cast<QWidget*>(ctl.Lpn1)})
        EXPECT_EQ(QFontInfo(text->font()).pixelSize(), 16) << text->objectName().toStdString();
    // The counter-proposal's results are green; Lx, from the first proposal, must not be, so that
    // the two can be told apart.
    for (QLabel* counter : {ctl.Lxg, ctl.Lpg, ctl.Lzg})
        EXPECT_EQ(counter->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_NE(ctl.Lx->palette().color(QPalette::WindowText), QColor(0, 128, 0));
}

// Every panel in turn: no caption is wider or taller than its control.
TEST_F(WindowTest, EveryTextFitsItsControl)
{
    // Looks only at controls visible at the time of the call, so each panel has to be opened
    // before a call can cover it. A control inside a hidden panel counts as invisible too.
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
                // A push button needs its caption plus 8 pixels: a caption 60 pixels wide needs a
                // button of at least 68. Radio buttons and check boxes are held to their size hint
                // instead, because it also includes the indicator beside the text.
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
    // The three calls together reach the panels in turn: GroupBox1 and GroupBox6 at the start,
    // GroupBox5 and GroupBox7 after the two clicks, and GroupBox2 once Rb2 has hidden GroupBox5.
    expectNothingClipped();
    Click(ctl.Button1);
    Click(ctl.BtHinweise);
    expectNothingClipped();
    Click(ctl.Rb2);
    expectNothingClipped();
}

// The answer-mode buttons and "Gegenvorschlag" stand where the layout table
// puts them; only their size is larger where the table's would clip the caption.
TEST_F(WindowTest, AnswerModeButtonsKeepTheTablesPlaceAndAvoidClipping)
{
    struct Placed {
        QAbstractButton* button;
        QPoint tablePlace;
        QSize tableSize;
    };
    // Places are relative to the parent panel and must match exactly, while sizes are lower
    // limits. If Rb1AW had a size hint 215 wide, it would need 215 rather than the table's 201.
    const Placed placed[] = {
        {ctl.Rb1AW, {16, 24}, {201, 17}}, {ctl.RbMAw, {224, 24}, {249, 17}}, {ctl.CheckBox3, {344, 144}, {137, 25}}};
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.button->objectName().toStdString());
        EXPECT_EQ(p.button->pos(), p.tablePlace);
        const QSize needed = p.button->sizeHint();
        EXPECT_GE(p.button->width(), std::max(p.tableSize.width(), needed.width()));
        EXPECT_GE(p.button->height(), std::max(p.tableSize.height(), needed.height()));
        // A button may grow beyond its table size, but not past the edge of its panel. Both
        // rectangles are in the parent's coordinates.
        EXPECT_TRUE(p.button->parentWidget()->rect().contains(p.button->geometry()));
    }
}

TEST_F(WindowTest, TabGoesThroughTheTabStopsInLayoutOrder)
{
    // Without an active window there is no focus widget, and the key clicks below would have no
    // target.
    QApplication::setActiveWindow(&form);
    ctl.Eda->setFocus();
    // The list ends with Eda, where the walk began, so it also proves that the cycle closes. The
    // count fields, EdpFrage and BtpFrage are absent because the tools are off and a disabled
    // control takes no focus. Each radio group is a single stop, at its checked button.
    const std::vector<QWidget*> expected = {ctl.Edb,   ctl.Edt,     ctl.CheckBox3,  ctl.Button1, ctl.Rb1,
                                            ctl.Rb1AW, ctl.Edaktiv, ctl.BtHinweise, ctl.Eda};
    for (QWidget* next : expected) {
        // The key goes to whichever control has the focus now, so one wrong step shifts the steps
        // after it as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << "expected " << next->objectName().toStdString() << ", got "
                                                     << QApplication::focusWidget()->objectName().toStdString();
    }
}

TEST_F(WindowTest, HintMemosKeepTheirLinesAndTrailingBlanks)
{
    // split keeps empty parts, so blank lines count towards the totals and keep their index, as
    // design[3] shows.
    const auto lines = [](const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); };
    const QStringList design = lines(ctl.MHinweise);
    // ASSERT stops the test here if the count is wrong, since the indexes below would otherwise
    // run past the end of the list.
    ASSERT_EQ(design.size(), 16);
    EXPECT_EQ(design[0], "a: Durchschnittliche Zeit (in Minuten), um die Frage zu lesen ");
    EXPECT_EQ(design[3], "");
    EXPECT_EQ(design[15], "falls der erste Vorschlag unrealistisch ist.");
    const QStringList grading = lines(ctl.MHinweise2);
    ASSERT_EQ(grading.size(), 32);
    EXPECT_EQ(grading[29], "kein Klick o.ä. erforderlich. Falls kein gültiger ");
    EXPECT_TRUE(ctl.MHinweise->isReadOnly() && ctl.MHinweise2->isReadOnly());
}

} // namespace
} // namespace wahlfix
