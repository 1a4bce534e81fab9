// The page "Fragen" as a teacher uses it: a question typed with its
// formats, options marked right, added, removed and moved, images and
// tables inserted; every edit stored at once, undone and redone by the
// menu; after reading only texts and what is right change, every other
// edit is refused with the offer of a new test; the key grid follows the
// options marked right, and the other way round.

#include "question_editor.h"
#include "window_test_fixture.h"

#include "exam_document.h"

#include "model/layout_fingerprint.h"
#include "model/shuffling.h"
#include "store/exam_file.h"
#include "testing/read_pages.h"
#include "testing/test_files.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace boegen::window::testing {
namespace {

// The number of texts sets the number of options, so the loop stays within the question. The right
// options are a bit mask with bit 0 for option A.
model::Question Written(const QString& text, model::AnswerMode mode, const std::vector<QString>& options,
                        model::OptionSet right)
{
    model::Question question = model::BareQuestion(static_cast<int>(options.size()), mode, right);
    question.text = text;
    for (std::size_t i = 0; i < options.size(); ++i)
        question.options[i].text = options[i];
    return question;
}

// Three questions of three shapes, which the tests below count on: four options with A right, four
// with several right, three with B right. The mask 0b1010 has bits 1 and 3 set, which are B and D,
// here the even numbers 2 and 4.
std::vector<model::Question> Bank()
{
    using model::AnswerMode;
    return {Written(QStringLiteral("Was ist H<sub>2</sub>O?"), AnswerMode::OneRight,
                    {QStringLiteral("Wasser"), QStringLiteral("Salz"), QStringLiteral("Zucker"),
                     QStringLiteral("keine der genannten")},
                    0b0001),
            Written(QStringLiteral("Welche Zahlen sind <i>gerade</i>?"), AnswerMode::SeveralRight,
                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, 0b1010),
            Written(QStringLiteral("Wie viele Beine hat eine Spinne?"), AnswerMode::OneRight,
                    {QStringLiteral("sechs"), QStringLiteral("acht"), QStringLiteral("zehn")}, 0b0010)};
}

// Encodes the picture in memory. Two colours give two files of different bytes, which the image
// test needs to tell pictures of the same name apart.
QByteArray PngOf(QColor colour)
{
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The helpers work with real mouse and key events, so they depend on the active window and on
// focus; the results are read from the file rather than from the widgets. A fatal check inside a
// helper ends only that helper, and the test that called it goes on.
class QuestionsPageTest : public WindowTest {
protected:
    // Key events need a focused widget, and a widget has focus only in an active window. If the
    // window does not become active, the fatal check keeps the test body from running.
    void SetUp() override
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // A new test with the three questions of Bank(), as an import leaves it.
    QString OpenBank()
    {
        const QString path = CreateTest(QStringLiteral("fragen.bogen"));
        // EXPECT instead of ASSERT, because the function returns the path. The page is shown after
        // the import, so it opens with the three questions.
        EXPECT_TRUE(window->Document()->Change(window.get(), [](store::ExamFile& file) {
            file.ImportQuestions(Bank(), store::ExamFile::QuestionPlacement::Replace);
        }));
        ShowPage(QStringLiteral("Fragen"));
        return path;
    }

    // Questions and definition are compared together, so a check after an undo also covers the
    // key, the number of questions and the shuffle, not only the texts.
    struct Stored {
        std::vector<model::Question> questions;
        model::ExamDefinition definition;
        bool operator==(const Stored&) const = default;
    };
    // What the file holds, read by a second reader.
    Stored InFile() const
    {
        // Opened anew on every call, so no result is left over from an earlier edit and nothing is
        // seen that the window holds but has not stored.
        const store::ExamFile file =
            store::ExamFile::Open(window->Document()->Path(), store::ExamFile::OpenMode::ReadOnly);
        return {file.Questions(), file.Definition()};
    }

    QTextEdit* Field(const QString& name) { return Control<QTextEdit>(name); }

    // Clicks into the field and puts the caret at its end.
    void ClickInto(const QString& field)
    {
        QTextEdit* edit = Field(field);
        ASSERT_NE(edit, nullptr);
        BackInWindow();
        // A text edit takes mouse events on its viewport, while the focus goes to the edit itself.
        // The click lands near the top left corner, so Ctrl+End is needed to put the caret behind
        // the last character.
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    }

    // After a box or a dialog the window is in front again, as for a teacher who goes on in it.
    void BackInWindow()
    {
        // Nothing to wait for when no box or dialog has taken the front.
        if (window->isActiveWindow())
            return;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // A key pressed in the field in focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        BackInWindow();
        // The key goes to whatever has the focus, so the caller must have clicked into a field or
        // a button's action must have left the focus there.
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, key, modifiers);
    }

    // Types at the caret of the field in focus.
    void TypeKeys(const QString& text)
    {
        BackInWindow();
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(field, nullptr);
        for (const QChar character : text) {
            // QTest knows the keys of ASCII only; other letters come as text.
            if (character.unicode() < 128)
                QTest::keyClick(field, character.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }

    // A teacher finishes a text by going on to the next field.
    void Leave() { Press(Qt::Key_Tab); }

    // Appends to what the field holds: "wasser" typed into an option "Salz" gives "Salzwasser".
    // Leaving the field is what stores the text.
    void TypeText(const QString& field, const QString& text)
    {
        ClickInto(field);
        TypeKeys(text);
        Leave();
    }

    void Click(const QString& name)
    {
        // The common base class lets one helper press push buttons, tool buttons and check boxes.
        auto* button = Control<QAbstractButton>(name);
        ASSERT_NE(button, nullptr);
        // A click on a hidden or disabled button would have no effect and the test would fail
        // later with a misleading message, so the state is checked first.
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Questions are numbered from 1, the rows of the list from 0.
    void SelectQuestion(int number)
    {
        auto* list = Control<QListWidget>(QStringLiteral("FragenListe"));
        ASSERT_NE(list, nullptr);
        // Checked before item() is called, which gives a null pointer for a row beyond the end.
        ASSERT_LE(number, list->count());
        // visualItemRect gives a place in the viewport's coordinates, so the click must go to the
        // viewport and not to the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(number - 1)).center());
        // Confirms that the editor has switched too, so that later clicks change the question the
        // test means.
        ASSERT_EQ(Control<QLabel>(QStringLiteral("LFrage"))->text(), QStringLiteral("Frage %1").arg(number));
    }

    // Undo and redo go through the menu's actions, as for a teacher, and not through the document.
    void Undo() { Action(QStringLiteral("ActRueckgaengig"))->trigger(); }
    void Redo() { Action(QStringLiteral("ActWiederholen"))->trigger(); }
};

TEST_F(QuestionsPageTest, AQuestionIsWrittenWithItsFormatsAndTheKeyGridFollowsItsRightOption)
{
    CreateTest(QStringLiteral("neu.bogen"));
    ShowPage(QStringLiteral("Fragen"));
    auto* list = Control<QListWidget>(QStringLiteral("FragenListe"));
    ASSERT_EQ(list->count(), 20);
    EXPECT_EQ(list->item(0)->text(), "1. (noch ohne Text)");

    ClickInto(QStringLiteral("EdFragetext"));
    TypeKeys(QStringLiteral("Was ist H"));
    // The button switches the format on for what is typed next and a second click switches it off
    // again, so only the "2" between the clicks is set low.
    Click(QStringLiteral("BtTiefgestellt"));
    TypeKeys(QStringLiteral("2"));
    Click(QStringLiteral("BtTiefgestellt"));
    TypeKeys(QStringLiteral("O und x"));
    Click(QStringLiteral("BtHochgestellt"));
    TypeKeys(QStringLiteral("2"));
    Click(QStringLiteral("BtHochgestellt"));
    TypeKeys(QStringLiteral("?"));
    Press(Qt::Key_Return);
    Click(QStringLiteral("BtFett"));
    EXPECT_TRUE(Control<QToolButton>(QStringLiteral("BtFett"))->isChecked()) << "the bar shows the format at the caret";
    TypeKeys(QStringLiteral("Bitte"));
    Press(Qt::Key_B, Qt::ControlModifier);
    TypeKeys(QStringLiteral(" "));
    Press(Qt::Key_I, Qt::ControlModifier);
    TypeKeys(QStringLiteral("eine"));
    Press(Qt::Key_I, Qt::ControlModifier);
    TypeKeys(QStringLiteral(" ankreuzen – äöü."));
    EXPECT_EQ(window->Document()->File().QuestionAt(1).text, "") << "stored once the text is finished";
    Leave();
    // Each format becomes a tag around just its own characters, and the Return key becomes a line
    // break inside the text.
    EXPECT_EQ(InFile().questions[0].text,
              "Was ist H<sub>2</sub>O und x<sup>2</sup>?<br><b>Bitte</b> <i>eine</i> ankreuzen – äöü.");
    // The list shows a single line of plain text: low and high digits become their own characters,
    // the line break becomes a blank, and bold and italics are dropped.
    EXPECT_EQ(list->item(0)->text(), "1. Was ist H₂O und x²? Bitte eine ankreuzen – äöü.");

    // Options count from 0 in the names and from 1 in the texts, so option D holds "Antwort 4".
    for (int option = 0; option < 4; ++option)
        TypeText(QuestionEditor::TextName(option), QStringLiteral("Antwort %1").arg(option + 1));
    // Index 2 is option C, which is bit 2 of the key: 0b0100.
    Click(QuestionEditor::RightName(2));
    Stored stored = InFile();
    EXPECT_EQ(stored.questions[0].options[3].text, "Antwort 4");
    EXPECT_EQ(stored.definition.key[0], 0b0100);
    // One right answer: ticking another moves the mark, as on the page "Lösung".
    Click(QuestionEditor::RightName(1));
    EXPECT_EQ(InFile().definition.key[0], 0b0010);
    EXPECT_FALSE(Control<QCheckBox>(QuestionEditor::RightName(2))->isChecked());
    ShowPage(QStringLiteral("Lösung"));
    EXPECT_TRUE(Control<QCheckBox>(QStringLiteral("CbLoesung1B"))->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(QStringLiteral("CbLoesung1C"))->isChecked());
    EXPECT_EQ(Edit(QStringLiteral("EdLoesung1"))->text(), "B");

    // And back: the key grid's letters are what the page "Fragen" marks right.
    Type(QStringLiteral("EdLoesung1"), QStringLiteral("D"));
    ShowPage(QStringLiteral("Fragen"));
    EXPECT_TRUE(Control<QCheckBox>(QuestionEditor::RightName(3))->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(QuestionEditor::RightName(1))->isChecked());
    EXPECT_TRUE(InFile().questions[0].options[3].right);

    // Several right answers: each tick on its own, and the key grid marks the question.
    Click(QStringLiteral("CbMehrereRichtig"));
    // D stays marked when the question changes to several right answers; ticking A adds bit 0 to
    // bit 3, so the key is 0b1001 and the grid reads "AD".
    Click(QuestionEditor::RightName(0));
    EXPECT_EQ(InFile().definition.key[0], 0b1001);
    ShowPage(QStringLiteral("Lösung"));
    EXPECT_EQ(Edit(QStringLiteral("EdLoesung1"))->text(), "AD");
    EXPECT_TRUE(Control<QCheckBox>(QStringLiteral("CbLoesung1A"))->isChecked());
    EXPECT_TRUE(answerer.TakeBoxes().empty());
}

TEST_F(QuestionsPageTest, TypedTextGoesToItsOwnQuestionWhenAnotherIsChosen)
{
    OpenBank();
    // The field is not left with Tab here: the click into the list must store the text by itself.
    ClickInto(QStringLiteral("EdFragetext"));
    TypeKeys(QStringLiteral(" Bitte ankreuzen."));
    // Straight to the list: the text is stored with question 1, and question 2 shown.
    SelectQuestion(2);
    EXPECT_EQ(InFile().questions[0].text, "Was ist H<sub>2</sub>O? Bitte ankreuzen.");
    // The typed text must not land in the question that is shown next.
    EXPECT_EQ(InFile().questions[1], Bank()[1]);
    EXPECT_EQ(Field(QStringLiteral("EdFragetext"))->toPlainText(), "Welche Zahlen sind gerade?");

    // Off to another page: stored on the way.
    ClickInto(QStringLiteral("EdFragetext"));
    TypeKeys(QStringLiteral(" (2)"));
    ShowPage(QStringLiteral("Lösung"));
    EXPECT_EQ(InFile().questions[1].text, "Welche Zahlen sind <i>gerade</i>? (2)");
    ShowPage(QStringLiteral("Fragen"));
    // Takes back the " (2)" of question 2, so that its texts are those of Bank() again before the
    // next step.
    Undo();

    // The menu opened while typing takes the typed text as a step before any other.
    ClickInto(QStringLiteral("EdAntwortA"));
    // The caret stands behind the stored "1", so the text becomes "11 (ungerade)".
    TypeKeys(QStringLiteral("1 (ungerade)"));
    auto* menu = Control<QMenu>(QStringLiteral("MenuBearbeiten"));
    // popup() returns at once, unlike exec(), so the test can look at the file while the menu is
    // open. It waits until the menu is visible, since opening it is what stores the text.
    menu->popup(window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    EXPECT_EQ(InFile().questions[1].options[0].text, "11 (ungerade)");
    menu->close();
    // The option text is the newest step and goes first. The next undo reaches the text of
    // question 1, because the step for question 2 was taken back before.
    Undo();
    EXPECT_EQ(InFile().questions[1].options[0].text, "1");
    EXPECT_EQ(Field(QStringLiteral("EdAntwortA"))->toPlainText(), "1");
    Undo();
    EXPECT_EQ(InFile().questions[0].text, Bank()[0].text);
    EXPECT_TRUE(answerer.TakeBoxes().empty());
}

// The helpers are protected in the fixture, and the lambdas of the table are no members of it.
// These declarations make them public here, so that the lambdas can call them through the pointer
// they get.
class QuestionsPageEdits : public QuestionsPageTest {
public:
    // For the table below: the fixture's helpers by name.
    using QuestionsPageTest::Click;
    using QuestionsPageTest::ClickInto;
    using QuestionsPageTest::Leave;
    using QuestionsPageTest::SelectQuestion;
    using QuestionsPageTest::TypeKeys;
    using QuestionsPageTest::TypeText;
    using WindowTest::imagePath;
    using WindowTest::WhenDialogOpens;
};

// One row of the table: the name only labels a failure, and the pointer to the running test is
// passed in, so the lambdas capture nothing.
struct PageEdit {
    const char* name;
    // What the teacher does on the page, from question 1 chosen.
    std::function<void(QuestionsPageEdits*)> act;
    // The step as the menu names it: "Rückgängig: …".
    const char* step;
};

TEST_F(QuestionsPageEdits, EveryEditIsOneStepThatUndoAndRedoTakeBackAndMakeAgain)
{
    OpenBank();
    // The picture must exist before the loop starts, because the row "image" inserts the file
    // found at this path.
    imagePath = FilePath(QStringLiteral("zelle.png"));
    testsupport::WriteBytes(imagePath, PngOf(Qt::darkGreen));
    // The rows count on question 1 of Bank(): options A to D with A right. So ticking C moves the
    // mark, clicking A takes it away, a new option becomes E, and D can go up. Each row starts
    // from the same stored state, so their order does not matter.
    const std::vector<PageEdit> edits = {
        {"question text", [](QuestionsPageEdits* t) { t->TypeText("EdFragetext", " (Formel)"); }, "Frage 1: Text"},
        {"option text", [](QuestionsPageEdits* t) { t->TypeText("EdAntwortB", "wasser"); }, "Frage 1, Antwort B: Text"},
        {"right option", [](QuestionsPageEdits* t) { t->Click("CbRichtigC"); }, "Frage 1: C richtig"},
        {"no right option", [](QuestionsPageEdits* t) { t->Click("CbRichtigA"); }, "Frage 1: A nicht richtig"},
        {"several right", [](QuestionsPageEdits* t) { t->Click("CbMehrereRichtig"); },
         "Frage 1: mehrere richtige Antworten"},
        {"options kept in order", [](QuestionsPageEdits* t) { t->Click("CbNichtMischen"); },
         "Frage 1: Antworten nicht mischen"},
        {"option added", [](QuestionsPageEdits* t) { t->Click("BtAntwortNeu"); }, "Frage 1: Antwort E angefügt"},
        {"option removed", [](QuestionsPageEdits* t) { t->Click("BtAntwortEntfernenA"); },
         "Frage 1: Antwort A entfernt"},
        {"option down", [](QuestionsPageEdits* t) { t->Click("BtAntwortRunterA"); }, "Frage 1: Antwort A nach unten"},
        {"option up", [](QuestionsPageEdits* t) { t->Click("BtAntwortHochD"); }, "Frage 1: Antwort D nach oben"},
        {"question added", [](QuestionsPageEdits* t) { t->Click("BtFrageNeu"); }, "Frage 2 eingefügt"},
        {"question removed", [](QuestionsPageEdits* t) { t->Click("BtFrageEntfernen"); }, "Frage 1 entfernt"},
        {"question down", [](QuestionsPageEdits* t) { t->Click("BtFrageRunter"); }, "Frage 1 nach unten"},
        {"question up",
         [](QuestionsPageEdits* t) {
             // Question 1 has none above it, so this row chooses the last question before it moves
             // one up.
             t->SelectQuestion(3);
             t->Click("BtFrageHoch");
         },
         "Frage 3 nach oben"},
        {"image",
         [](QuestionsPageEdits* t) {
             // The click only gives the image button a field and a caret to insert at. The field
             // is not left afterwards, so the image must be stored by the insertion itself.
             t->ClickInto("EdFragetext");
             t->Click("BtBild");
         },
         "Frage 1: Text"},
        {"table",
         [](QuestionsPageEdits* t) {
             t->ClickInto("EdAntwortD");
             // Set up before the button is clicked, because the dialog opens and closes within
             // that click.
             t->WhenDialogOpens("TabelleEinfuegen", [](QDialog* dialog) {
                 auto* rows = dialog->findChild<QSpinBox*>("SbZeilen");
                 // Selects the number shown, so that the typed "1" replaces it instead of being
                 // added to its digits.
                 rows->selectAll();
                 QTest::keyClicks(rows, "1");
                 dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
             });
             t->Click("BtTabelle");
             // After the insertion the caret stands in the table's cell, so the key goes there;
             // leaving the field stores the text.
             t->TypeKeys("x");
             t->Leave();
         },
         "Frage 1, Antwort D: Text"},
    };
    for (const PageEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // The edit before may have left another question chosen, so question 1 is chosen again
        // before the state is read.
        SelectQuestion(1);
        const Stored before = InFile();
        edit.act(this);
        const Stored after = InFile();
        // Without this check an edit that did nothing would pass all the undo checks below.
        EXPECT_NE(after.questions, before.questions) << "stored at once";
        EXPECT_EQ(Action(QStringLiteral("ActRueckgaengig"))->text(), QStringLiteral("&Rückgängig %1").arg(edit.step));
        // The key is what the questions mark right, always.
        for (std::size_t i = 0; i < after.questions.size(); ++i)
            EXPECT_EQ(after.definition.key[i], after.questions[i].RightOptions()) << "question " << i + 1;
        // The first round undoes and redoes, the second undoes once more. This proves that a
        // redone step can be taken back, and it leaves the state from before the edit for the next
        // row.
        for (int round = 0; round < 2; ++round) {
            Undo();
            EXPECT_EQ(InFile(), before);
            EXPECT_EQ(Control<QListWidget>(QStringLiteral("FragenListe"))->count(), before.definition.questionCount);
            if (round == 0) {
                Redo();
                EXPECT_EQ(InFile(), after);
            }
        }
        EXPECT_TRUE(answerer.TakeBoxes().empty());
    }
}

TEST_F(QuestionsPageTest, ImagesAreKeptInTheFileAndDroppedWithTheirLastPlace)
{
    OpenBank();
    // Kept for the comparison below, because the file at the same path is overwritten with a red
    // picture in between.
    const QByteArray green = PngOf(Qt::darkGreen);
    imagePath = FilePath(QStringLiteral("zelle.png"));
    testsupport::WriteBytes(imagePath, green);
    ClickInto(QStringLiteral("EdFragetext"));
    Click(QStringLiteral("BtBild"));
    ClickInto(QStringLiteral("EdAntwortB"));
    // Another picture of the same name gets a name of its own.
    testsupport::WriteBytes(imagePath, PngOf(Qt::red));
    // The path is the same but the bytes are not, so the picture cannot share the stored
    // "zelle.png" and becomes "zelle (2).png".
    Click(QStringLiteral("BtBild"));
    model::Question stored = InFile().questions[0];
    EXPECT_EQ(stored.text, "Was ist H<sub>2</sub>O?<img src=\"zelle.png\">");
    EXPECT_EQ(stored.options[1].text, "Salz<img src=\"zelle (2).png\">");
    ASSERT_EQ(stored.images.size(), 2u);
    EXPECT_EQ(stored.images[0].name, "zelle.png");
    EXPECT_EQ(stored.images[0].data, green) << "kept as the bytes of the file";
    EXPECT_EQ(stored.images[1].name, "zelle (2).png");

    // A file that is no picture is named with the reason; nothing changes.
    imagePath = FilePath(QStringLiteral("notizen.png"));
    testsupport::WriteBytes(imagePath, "Das ist kein Bild.");
    ClickInto(QStringLiteral("EdFragetext"));
    Click(QStringLiteral("BtBild"));
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Das Bild „notizen.png“ wurde nicht eingefügt: Die Daten lassen sich nicht "
                                         "als Bild lesen"))
        << boxes[0].text.toStdString();
    // Compares the whole question, so a text or an image left behind by the failed insertion would
    // show.
    EXPECT_EQ(InFile().questions[0], stored);

    // The picture deleted from the answer's text leaves the file too.
    ClickInto(QStringLiteral("EdAntwortB"));
    // The picture stands behind "Salz" and counts as one character, so one Backspace at the end
    // removes it and nothing else. The file is changed when the field is left.
    Press(Qt::Key_Backspace);
    Leave();
    stored = InFile().questions[0];
    EXPECT_EQ(stored.options[1].text, "Salz");
    // The green picture stays, because the question text still uses it.
    ASSERT_EQ(stored.images.size(), 1u);
    EXPECT_EQ(stored.images[0].name, "zelle.png");
}

TEST_F(QuestionsPageTest, ATableIsInsertedWithItsSizeAndTypedCellByCell)
{
    OpenBank();
    ClickInto(QStringLiteral("EdFragetext"));
    // Only the columns are set; the number of rows is the dialog's own, and the stored text shows
    // that it is two.
    WhenDialogOpens(QStringLiteral("TabelleEinfuegen"), [](QDialog* dialog) {
        auto* columns = dialog->findChild<QSpinBox*>(QStringLiteral("SbSpalten"));
        columns->selectAll();
        QTest::keyClicks(columns, QStringLiteral("3"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Click(QStringLiteral("BtTabelle"));
    for (const QString& cell : {QStringLiteral("Säure"), QStringLiteral("Base"), QStringLiteral("?")}) {
        TypeKeys(cell);
        // At the end of a cell's text the right arrow goes to the next cell, and from the third
        // cell to the first of the second row. That is where "HCl" lands.
        Press(Qt::Key_Right); // on to the next cell
    }
    TypeKeys(QStringLiteral("HCl"));
    Leave();
    // Cells without text are stored as empty cells, so the table keeps its full 2 by 3 size.
    EXPECT_EQ(InFile().questions[0].text,
              "Was ist H<sub>2</sub>O?<table><tr><td>Säure</td><td>Base</td><td>?</td></tr>"
              "<tr><td>HCl</td><td></td><td></td></tr></table>");
    EXPECT_TRUE(answerer.TakeBoxes().empty());
}

TEST_F(QuestionsPageTest, AfterReadingOnlyTextsAndTheRightAnswersChangeAndTheRestIsOfferedAsANewTest)
{
    const QString path = OpenBank();
    store::ExamFile& file = window->Document()->File();
    // Each string holds the marks of one question, an x for a marked box: A for question 1, B and
    // D for question 2, C for question 3. Their lengths 4, 4 and 3 follow the options of Bank().
    file.StorePage(testsupport::ReadPageOf(file.Definition(), 1, {"x...", ".x.x", "..x"}), false);
    // The page was stored directly in the file, past the window, so the window has to be told
    // before its page shows the lock.
    window->Document()->NotifyPagesRead();
    EXPECT_TRUE(Control<QLabel>(QStringLiteral("LFragenGesperrt"))->isVisible());

    // A typo and a wrong key stay open to the teacher.
    TypeText(QStringLiteral("EdAntwortC"), QStringLiteral("n"));
    Click(QuestionEditor::RightName(1));
    Stored stored = InFile();
    EXPECT_EQ(stored.questions[0].options[2].text, "Zuckern");
    EXPECT_EQ(stored.definition.key[0], 0b0010);
    // Takes back only the key. The text "Zuckern" stays and belongs to the state that the refused
    // edits are compared with.
    Undo();
    EXPECT_EQ(InFile().definition.key[0], 0b0001);
    stored = InFile();

    // Only the start of each refusal is compared: it names what is locked and the reason.
    struct Locked {
        const char* button;
        const char* refusal; // the start of the file's refusal
    };
    const std::vector<Locked> locked = {
        {"BtFrageNeu", "Fragen: Von diesem Test ist eine Seite schon eingelesen"},
        {"BtFrageEntfernen", "Fragen: Von diesem Test ist eine Seite schon eingelesen"},
        // Between questions of other kinds the boxes move, too.
        {"BtFrageRunter", "Richtige Antworten je Frage: Von diesem Test ist eine Seite schon eingelesen"},
        {"BtAntwortNeu", "Antwortmöglichkeiten: Von diesem Test ist eine Seite schon eingelesen"},
        {"BtAntwortEntfernenD", "Antwortmöglichkeiten: Von diesem Test ist eine Seite schon eingelesen"},
        {"BtAntwortRunterA", "Frage 1, Antworten: Von diesem Test ist eine Seite schon eingelesen"},
        {"CbMehrereRichtig", "Richtige Antworten je Frage: Von diesem Test ist eine Seite schon eingelesen"},
        {"CbNichtMischen", "Frage 1, „Antworten nicht mischen“: Von diesem Test ist eine Seite schon eingelesen"},
    };
    for (const Locked& edit : locked) {
        SCOPED_TRACE(edit.button);
        SelectQuestion(1);
        // The buttons stay enabled in a test that has been read, and the refusal comes as a box
        // after the click. Were they disabled, Click would fail here.
        Click(QString::fromLatin1(edit.button)); // the answerer cancels the offer
        const auto boxes = answerer.TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.startsWith(QString::fromUtf8(edit.refusal))) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].buttons.contains("Als neuen Test speichern …"));
        EXPECT_EQ(InFile(), stored);
        // The click had already changed the check box, so after the refusal it must be set back to
        // what the file holds.
        EXPECT_FALSE(Control<QCheckBox>(QStringLiteral("CbNichtMischen"))->isChecked()) << "shown as stored";
        EXPECT_FALSE(Control<QCheckBox>(QStringLiteral("CbMehrereRichtig"))->isChecked());
    }

    // Taken up, the edit is made in a new test that the window then shows.
    newTestPath = FilePath(QStringLiteral("fragen-neu.bogen"));
    // Path and answer must both be in place before the click, since the new test is made within
    // it.
    answerer.PressNext({QStringLiteral("Als neuen Test speichern …")});
    Click(QStringLiteral("BtFrageNeu"));
    answerer.TakeBoxes();
    EXPECT_EQ(window->Document()->Path(), newTestPath);
    const store::ExamFile created = store::ExamFile::Open(newTestPath, store::ExamFile::OpenMode::ReadOnly);
    // The three questions and the added one make 4. No page has been read in the new test, so the
    // lock is gone.
    EXPECT_EQ(created.Definition().questionCount, 4);
    EXPECT_EQ(created.ReadPageCount(), 0);
    EXPECT_EQ(created.Questions()[0], stored.questions[0]);
    // The new question comes in behind the chosen question 1, at index 1, so the old second
    // question is now at index 2. The first keeps its place and the corrected text "Zuckern".
    EXPECT_EQ(created.Questions()[2], stored.questions[1]);
    EXPECT_EQ(store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly).Questions(), stored.questions)
        << "the read test keeps its questions";
    EXPECT_FALSE(Control<QLabel>(QStringLiteral("LFragenGesperrt"))->isVisible());
}

TEST_F(QuestionsPageTest, AFileOpenedReadOnlyShowsEveryQuestionAndTakesNoEdit)
{
    const QString path = OpenBank();
    ASSERT_TRUE(window->OpenFileReadOnly(path));
    ShowPage(QStringLiteral("Fragen"));
    // Choosing questions must still work, or the teacher could see only the first one.
    SelectQuestion(3);
    EXPECT_EQ(Field(QStringLiteral("EdFragetext"))->toPlainText(), "Wie viele Beine hat eine Spinne?");
    EXPECT_TRUE(Control<QCheckBox>(QuestionEditor::RightName(1))->isChecked());
    // Here the controls are disabled from the start, unlike in a test with read pages, where a
    // click leads to a refusal with an offer.
    for (const char* name : {"EdFragetext", "CbRichtigA", "BtFrageNeu", "BtFrageEntfernen", "BtFrageHoch", "BtBild"})
        EXPECT_FALSE(Control<QWidget>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(answerer.TakeBoxes().empty());
}

TEST_F(QuestionsPageTest, AnEditThatMovesTheBoxesOfPrintedSheetsIsAskedAboutFirst)
{
    OpenBank();
    window->Document()->File().RecordSheetsWritten(model::SheetKind::NumberedCopies);
    // Read after the sheets are recorded, so that a cancelled edit can be compared with exactly
    // this state.
    const Stored before = InFile();
    answerer.PressNext({QStringLiteral("Abbrechen")});
    Click(QStringLiteral("BtAntwortNeu"));
    auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("schon gedruckt")) << boxes[0].text.toStdString();
    EXPECT_EQ(InFile(), before);

    // Options in another order keep the boxes, but not the printed question papers.
    Click(QStringLiteral("BtAntwortRunterA")); // the answerer says OK
    boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("Aufgabenblätter passen nicht mehr zur Lösung")) << boxes[0].text.toStdString();
    // Option A went down one place, so the old first option is now at index 1 with its text and
    // its mark.
    EXPECT_EQ(InFile().questions[0].options[1], before.questions[0].options[0]);
    // A question moved between questions of another kind moves the boxes.
    Click(QStringLiteral("BtFrageRunter"));
    boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("Nach dieser Änderung passen sie nicht mehr")) << boxes[0].text.toStdString();
    // Texts and the mixing of options are no question.
    SelectQuestion(1);
    // Recorded again after the accepted changes, so that the silence below is due to the kind of
    // edit and not to sheets that no longer count as printed.
    window->Document()->File().RecordSheetsWritten(model::SheetKind::NumberedCopies);
    TypeText(QStringLiteral("EdFragetext"), QStringLiteral("!"));
    Click(QStringLiteral("CbNichtMischen"));
    EXPECT_TRUE(answerer.TakeBoxes().empty());
    EXPECT_TRUE(InFile().questions[0].keepOptionOrder);
}

// Where the options are shuffled, "Antworten nicht mischen" draws every
// copy's order anew: once sheets are printed it is asked about like a
// change of the boxes, once a page is read it is refused with the offer.
TEST_F(QuestionsPageTest, FixingTheOptionsOfAShuffledPrintedTestIsAskedAboutFirst)
{
    // The flag asked stands for two things below: whether the tick brings up a box and whether the
    // orders are drawn anew.
    struct Case {
        const char* name;
        model::ShuffleMode mode;
        bool asked;
    };
    const Case cases[] = {
        {"options", model::ShuffleMode::Options, true},
        {"both", model::ShuffleMode::Both, true},
        {"questions only", model::ShuffleMode::Questions, false},
    };
    OpenBank();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the tick that the case before has set, so that every case starts with an unticked
        // box. The change comes before the sheets are recorded, so it is not itself an edit of
        // printed sheets.
        ASSERT_TRUE(window->Document()->Change(window.get(), [&](store::ExamFile& file) {
            model::Question first = file.QuestionAt(1);
            first.keepOptionOrder = false;
            file.SetQuestion(1, first);
            file.SetCopies(4);
            file.SetShuffling(c.mode, 0);
        }));
        window->Document()->File().RecordSheetsWritten(model::SheetKind::NumberedCopies);
        SelectQuestion(1);
        const Stored before = InFile();
        // Where a box is expected, the tick is first tried and cancelled; the second click then
        // starts from the same state as in the case without a box.
        if (c.asked) {
            answerer.PressNext({QStringLiteral("Abbrechen")});
            Click(QStringLiteral("CbNichtMischen"));
            const auto boxes = answerer.TakeBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].text.startsWith("Die Bögen dieses Tests sind schon gedruckt oder als PDF "
                                                 "gespeichert. Danach wird der Test neu gemischt"))
                << boxes[0].text.toStdString();
            EXPECT_EQ(InFile(), before);
            EXPECT_FALSE(Control<QCheckBox>(QStringLiteral("CbNichtMischen"))->isChecked()) << "shown as stored";
        }
        Click(QStringLiteral("CbNichtMischen")); // the answerer says OK
        EXPECT_EQ(answerer.TakeBoxes().size(), c.asked ? 1u : 0u);
        const Stored after = InFile();
        EXPECT_TRUE(after.questions[0].keepOptionOrder);
        // A new seed means new orders. With only the questions shuffled, keeping the options in
        // order changes no copy, so the seed must stay.
        EXPECT_EQ(after.definition.shuffling.seed != before.definition.shuffling.seed, c.asked);
        for (const model::SheetOrder& order : after.definition.shuffling.orders) {
            for (std::size_t place = 0; place < order.questions.size(); ++place) {
                // The two lists run side by side: questions holds the question at each place,
                // counted from 0, and options holds the order of its options. The size is checked
                // because the options list may be shorter. For question 1 the order must be 0, 1,
                // 2, 3, which is A to D as stored.
                if (order.questions[place] == 0 && place < order.options.size()) {
                    EXPECT_EQ(order.options[place], (std::vector<int>{0, 1, 2, 3})) << "question 1 kept in order";
                }
            }
        }
    }

    // A page read: refused with the offer of a new test, nothing changed.
    store::ExamFile& file = window->Document()->File();
    ASSERT_TRUE(window->Document()->Change(window.get(),
                                           [](store::ExamFile& f) { f.SetShuffling(model::ShuffleMode::Options, 0); }));
    model::ReadPage page = testsupport::ReadPageOf(file.Definition(), 1, {"x...", ".x.x", "..x"});
    // Set from the definition as it now stands, so that the page belongs to the layout of the
    // shuffled test with its numbered copies.
    page.layoutFingerprint = model::LayoutFingerprint(file.Definition(), model::SheetLayout::NumberedCopy);
    file.StorePage(page, false);
    window->Document()->NotifyPagesRead();
    const Stored read = InFile();
    SelectQuestion(1);
    // Question 1 still has the tick from the last case, so this click would take it away. That
    // would draw the orders anew as well and is refused in the same way.
    Click(QStringLiteral("CbNichtMischen")); // the answerer cancels the offer
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Mischen: Von diesem Test ist eine Seite schon eingelesen"))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].buttons.contains("Als neuen Test speichern …"));
    EXPECT_EQ(InFile(), read);
}

// A question added or removed draws a shuffled test's orders anew; undo
// brings back the very orders stored before, redo those the edit drew.
TEST_F(QuestionsPageTest, UndoOfAQuestionAddedOrRemovedBringsBackTheShuffleStoredBefore)
{
    OpenBank();
    ASSERT_TRUE(window->Document()->Change(window.get(), [](store::ExamFile& file) {
        file.SetCopies(4);
        file.SetShuffling(model::ShuffleMode::Both, 2);
    }));
    for (const char* button : {"BtFrageNeu", "BtFrageEntfernen"}) {
        SCOPED_TRACE(button);
        // The middle question is chosen, so the added question comes between others and the
        // removed one leaves a gap to close.
        SelectQuestion(2);
        const Stored before = InFile();
        Click(QString::fromLatin1(button));
        const Stored edited = InFile();
        // If the number stayed the same, the checks of undo and redo below would prove nothing.
        ASSERT_NE(edited.definition.questionCount, before.definition.questionCount);
        EXPECT_NE(edited.definition.shuffling.seed, before.definition.shuffling.seed);
        Undo();
        EXPECT_EQ(InFile(), before);
        // The redo must bring back the stored orders of the edit. If it drew again, the seed and
        // the orders would in all likelihood differ from those in edited.
        Redo();
        EXPECT_EQ(InFile(), edited);
        // Leaves the three questions and the first shuffle, so that the second button starts from
        // the same state as the first.
        Undo();
        EXPECT_EQ(InFile(), before);
    }
    EXPECT_TRUE(answerer.TakeBoxes().empty());
}

} // namespace
} // namespace boegen::window::testing
