// The menu window: its start state and the descriptions shown while the
// mouse moves over the buttons.

#include "description_file.h"
#include "menu_window_fixture.h"

#include "desktop/enter_key_default_button.h"
#include "desktop/program_title.h"
#include "testing/modal_box_answerer.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using menu_testing::MenuTestFolder;
using menu_testing::MoveMouseOver;
using testing_support::ErrorBox;
using testing_support::ModalBoxAnswerer;

namespace {

const QString kStartText = QStringLiteral("(Die Maus auf die Buttons bewegen, um Anleitung anzeigen zu lassen)\n"
                                          "(Buttons anklicken, um das jeweilige Programm zu starten)");

// The base constructor shows the window before this body writes the files. That order works
// because a description is read when the mouse moves over its button, not when the window opens.
class MenuWindowTest : public menu_testing::MenuWindowFixture {
protected:
    MenuWindowTest()
    {
        folder.WriteFile("fuehrerschein.txt", "Text eins");
        folder.WriteFile("boegen.txt", "Text zwei");
        folder.WriteFile("optimaler_test.txt", "Text drei");
    }
};

TEST_F(MenuWindowTest, StartsWithTheTwoStartLinesAndTheFocusOnTheFirstButton)
{
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "Hauptmenü");
    EXPECT_EQ(form.size(), QSize(509, 285));
    // Equal limits mean that the user cannot resize the window, which fits the absent maximize
    // button below.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.pos(), QPoint(192, 107));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.font().family(), "MS Sans Serif");
    EXPECT_EQ(form.font().pointSize(), 8);

    EXPECT_EQ(Memo()->toPlainText(), kStartText);
    EXPECT_TRUE(Memo()->isReadOnly());
    EXPECT_TRUE(Memo()->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(Memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(Memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Memo()->geometry(), QRect(8, 72, 489, 201));
    EXPECT_EQ(Memo()->font().pointSize(), 10);

    struct Expected {
        const char* name;
        QString caption;
        QRect geometry;
    };
    const Expected buttons[] = {{"Button1", "Führerschein", {8, 16, 153, 41}},
                                {"Button2", "Bögen", {176, 16, 153, 41}},
                                {"Button3", "Optimaler Test", {344, 16, 153, 41}}};
    for (const Expected& expected : buttons) {
        SCOPED_TRACE(expected.name);
        QPushButton* button = Button(expected.name);
        // The assertion leaves the test at once, because the lines below would use a null button.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), expected.caption);
        EXPECT_EQ(button->geometry(), expected.geometry);
        EXPECT_EQ(button->font().family(), "MS Sans Serif");
        EXPECT_EQ(button->font().pointSize(), 12);
        EXPECT_FALSE(button->isDefault());
    }
    EXPECT_EQ(desktop::ActiveDefaultButton(&form), nullptr);

    // The form is asked for its own focus child, so the check does not depend on the window being
    // the active one.
    EXPECT_EQ(form.focusWidget(), Button("Button1"));
}

TEST_F(MenuWindowTest, TabGoesFromButtonToButtonAndThenIntoTheMemo)
{
    Button("Button1")->setFocus();
    QStringList order;
    // Four steps close the circle. The last one starts in the memo, so it also shows that the memo
    // passes Tab on instead of keeping it as input.
    for (int step = 0; step < 4; ++step) {
        // The focus is looked up again in each step, since every key press moves it to the next
        // receiver.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(order, (QStringList{"Button2", "Button3", "Memo1", "Button1"}));
}

TEST_F(MenuWindowTest, AMovementOverEachButtonShowsItsDescription)
{
    struct Case {
        const char* button;
        QString text;
        int hint;
    };
    // The order differs from that on screen, so a menu that merely went from one text to the next
    // would fail. It ends on Button3, whose text the check after the loop expects.
    const Case cases[] = {{"Button2", "Text zwei", 2}, {"Button1", "Text eins", 1}, {"Button3", "Text drei", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MoveMouseOver(Button(c.button));
        EXPECT_EQ(Memo()->toPlainText(), c.text);
        // This moves over the same button again with a changed file and then restores the file, so
        // the next row starts from the original texts.
        ExpectShownHint(c.hint);
    }
    // Off the buttons the last description stays.
    MoveMouseOver(Memo());
    EXPECT_EQ(Memo()->toPlainText(), "Text drei");
    ExpectShownHint(3);
}

TEST_F(MenuWindowTest, TheShownDescriptionIsNotReadAgainUntilAnotherButtonWasVisited)
{
    MoveMouseOver(Button("Button2"));
    // The new content makes a second read visible: if the repeated movements opened the file,
    // "Neuer Text" would appear.
    folder.WriteFile("boegen.txt", "Neuer Text");
    MoveMouseOver(Button("Button2"));
    MoveMouseOver(Button("Button2"));
    EXPECT_EQ(Memo()->toPlainText(), "Text zwei");

    // Even a vanished file is not missed while its text is shown.
    folder.RemoveFile("boegen.txt");
    // A read here would fail and bring up an error box, which the fixture reports at the end of
    // the test.
    MoveMouseOver(Button("Button2"));
    EXPECT_EQ(Memo()->toPlainText(), "Text zwei");

    folder.WriteFile("boegen.txt", "Neuer Text");
    // The detour makes another description the shown one, so that the return to Button2 has to
    // read its file again.
    MoveMouseOver(Button("Button3"));
    MoveMouseOver(Button("Button2"));
    EXPECT_EQ(Memo()->toPlainText(), "Neuer Text");
    ExpectShownHint(2);
}

TEST_F(MenuWindowTest, EveryKindOfLineEndBecomesALineBreak)
{
    // All four files hold the same four lines. The last one mixes the kinds: its \n\r is two
    // separate breaks, which gives the empty third line.
    const QByteArray files[] = {"Zeile 1\r\nZeile 2\r\n\r\nZeile 4", "Zeile 1\nZeile 2\n\nZeile 4",
                                "Zeile 1\rZeile 2\r\rZeile 4", "Zeile 1\r\nZeile 2\n\rZeile 4"};
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.toStdString());
        folder.WriteFile("fuehrerschein.txt", bytes);
        // From the second file on, Button1's text is already shown and would not be read again;
        // passing over Button3 first forces the read.
        MoveMouseOver(Button("Button3"));
        MoveMouseOver(Button("Button1"));
        EXPECT_EQ(Memo()->toPlainText(), "Zeile 1\nZeile 2\n\nZeile 4");
        // The blocks are "Zeile 1", "Zeile 2", the empty line and "Zeile 4", so a stray \r kept as
        // text or counted twice would be noticed.
        EXPECT_EQ(Memo()->document()->blockCount(), 4);
    }
}

TEST_F(MenuWindowTest, UmlautsShowFromUtf8AndFromWindows1252Files)
{
    // Both files hold the same sentence, first with two bytes per umlaut (c3 bc for ü), then with
    // one (fc). The literals are split because the "f" after the escape is itself a hex digit.
    folder.WriteFile("fuehrerschein.txt",
                     "Pr\xc3\xbc"
                     "fung f\xc3\xbcr Gro\xc3\x9f und Klein");
    folder.WriteFile("boegen.txt",
                     "Pr\xfc"
                     "fung f\xfcr Gro\xdf und Klein");
    MoveMouseOver(Button("Button1"));
    EXPECT_EQ(Memo()->toPlainText(), "Prüfung für Groß und Klein");
    MoveMouseOver(Button("Button2"));
    EXPECT_EQ(Memo()->toPlainText(), "Prüfung für Groß und Klein");
}

TEST_F(MenuWindowTest, AnEmptyDescriptionEmptiesTheMemo)
{
    folder.WriteFile("optimaler_test.txt", "");
    MoveMouseOver(Button("Button3"));
    EXPECT_EQ(Memo()->toPlainText(), "");
    // An empty file is a valid description: it counts as shown and is not read again, just like
    // one with text.
    ExpectShownHint(3);
}

TEST_F(MenuWindowTest, AMissingDescriptionShowsTheErrorBoxEveryTimeAndChangesNothing)
{
    MoveMouseOver(Button("Button1"));
    folder.RemoveFile("optimaler_test.txt");
    MoveMouseOver(Button("Button3"));
    // A failed read does not mark the description as shown, so the second movement tries the file
    // again and brings a second box.
    MoveMouseOver(Button("Button3"));
    // The box text ends with a full stop that the exception text itself does not have.
    const auto expected = ErrorBox("hauptmenue", "Cannot open file optimaler_test.txt.");
    EXPECT_EQ(answerer.TakeBoxes(), (std::vector{expected, expected}));
    EXPECT_EQ(Memo()->toPlainText(), "Text eins");
    // The failed attempts have not displaced Button1's description, neither in the memo nor as the
    // one the menu holds as shown.
    ExpectShownHint(1);

    // Once the file is back, the next movement shows it.
    folder.WriteFile("optimaler_test.txt", "Wieder da");
    MoveMouseOver(Button("Button3"));
    EXPECT_EQ(Memo()->toPlainText(), "Wieder da");
    ExpectShownHint(3);
}

TEST_F(MenuWindowTest, AMissingFirstDescriptionKeepsTheStartLines)
{
    folder.RemoveFile("boegen.txt");
    MoveMouseOver(Button("Button2"));
    EXPECT_EQ(answerer.TakeBoxes(), std::vector{ErrorBox("hauptmenue", "Cannot open file boegen.txt.")});
    // No shown description is checked here, because none has been read yet; only the start text
    // can be compared.
    EXPECT_EQ(Memo()->toPlainText(), kStartText);
}

TEST_F(MenuWindowTest, ADescriptionAboveTheCapShowsTheCapacityErrorAndChangesNothing)
{
    MoveMouseOver(Button("Button2"));
    // This is the smallest file that is refused, as a file of exactly the cap is still read.
    folder.WriteFile("fuehrerschein.txt", QByteArray(hauptmenue::kDescriptionSizeCap + 1, 'x'));
    MoveMouseOver(Button("Button1"));
    EXPECT_EQ(answerer.TakeBoxes(), std::vector{ErrorBox("hauptmenue", "Text exceeds memo capacity.")});
    EXPECT_EQ(Memo()->toPlainText(), "Text zwei");
    // After the refusal Button2 still counts as shown, so moving back to it reads nothing.
    ExpectShownHint(2);
}

} // namespace
