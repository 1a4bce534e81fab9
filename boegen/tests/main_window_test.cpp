// The sheet window: start state, the checks before saving or printing, the
// preview, and what it writes.

#include "answer_sheet_layout.h"
#include "main_window.h"
#include "pdf_text.h"

#include "desktop/enter_key_default_button.h"
#include "desktop/program_title.h"
#include "testing/modal_box_answerer.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using testing_support::ErrorBox;
using testing_support::Message;
using testing_support::ModalBoxAnswerer;

namespace {

// Runs the real window with its two dialogs replaced by functions that note each call and return
// what the test has set. A test sets chosenPdfPath or chosenPrintFile, works the controls by
// object name and then checks files, labels and message boxes. Left empty, these two members stand
// for a cancelled dialog.
class SheetWindowTest : public ::testing::Test {
protected:
    SheetWindowTest()
    {
        desktop::SetProgramTitle(desktop::TitleFromFileName("boegen"));
        form.SetPdfPathChooser([this](QWidget*, const QString& suggested) {
            suggestedPaths.append(suggested);
            return chosenPdfPath;
        });
        form.SetPrinterChooser([this](QWidget*, QPrinter& printer) {
            // Counted before the choice is looked at, so a cancelled dialog counts too.
            ++printDialogs;
            if (chosenPrintFile.isEmpty())
                return false;
            // Stands in for the user's printer: the job goes to a PDF file whose pages can be
            // counted.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(chosenPrintFile);
            return true;
        });
        form.show();
        // Focus and key events need a window that is on screen. EXPECT is used because ASSERT
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // A box that a test expects must be fetched with TakeBoxes(); one still listed here fails the
    // test.
    void TearDown() override
    {
        for (const auto& box : answerer.Boxes())
            ADD_FAILURE() << "unexpected box: " << box.text.toStdString();
    }

    // Finds a control by type and object name, so renaming a control in the window breaks these
    // tests. A control that is not found is reported by name, but the null pointer is still
    // returned, as ASSERT does not work in a function with a result.
    template <class T>
    T* Control(const char* name)
    {
        T* control = form.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLineEdit* Edit(const char* name) { return Control<QLineEdit>(name); }
    QPushButton* Button(const char* name) { return Control<QPushButton>(name); }
    QLabel* Label(const char* name) { return Control<QLabel>(name); }

    // Replaces the content with real key events, so that the window reacts as it does to a user.
    // An empty text sends no keys, hence the Delete that removes the selection.
    void Type(const char* edit, const QString& text)
    {
        Edit(edit)->selectAll();
        QTest::keyClicks(Edit(edit), text);
        if (text.isEmpty())
            QTest::keyClick(Edit(edit), Qt::Key_Delete);
    }
    // A label without a picture gives a null image, which the tests read as "no preview".
    QImage Preview() { return Label("LVorschau")->pixmap().toImage(); }

    QTemporaryDir folder;
    QString chosenPdfPath;
    QString chosenPrintFile;
    QStringList suggestedPaths;
    int printDialogs = 0;
    // Declared after the members its choosers use, so it is destroyed before them.
    boegen::TForm1 form;
    ModalBoxAnswerer answerer;
};

TEST_F(SheetWindowTest, StartsWithASheetOfTwentyQuestionsInThePreview)
{
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "Bögen");
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Edit("EdTitel")->text(), "Multiple-Choice-Test");
    EXPECT_EQ(Edit("EdTitel")->maxLength(), 60);
    EXPECT_EQ(Edit("EdFragen")->text(), "20");
    EXPECT_EQ(Edit("EdAntworten")->text(), "4");
    EXPECT_EQ(Edit("EdExemplare")->text(), "1");
    EXPECT_TRUE(Control<QRadioButton>("RbEine")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>("RbMehrere")->isChecked());
    EXPECT_EQ(Label("LSeiten")->text(), "Seiten je Bogen: 1, insgesamt: 1");
    EXPECT_EQ(Label("LStatus")->text(), "");
    EXPECT_FALSE(Preview().isNull());
    // The picture fills the label exactly, so it need not be scaled or cut off.
    EXPECT_EQ(Preview().size(), Label("LVorschau")->contentsRect().size());
    EXPECT_EQ(desktop::ActiveDefaultButton(&form), Button("BtPdf"));
    EXPECT_EQ(Button("BtPdf")->text(), "Als PDF speichern…");
    EXPECT_EQ(Button("BtDrucken")->text(), "Drucken…");
    EXPECT_EQ(form.focusWidget(), Edit("EdTitel"));
}

TEST_F(SheetWindowTest, TabGoesThroughTheInputsInReadingOrder)
{
    Edit("EdTitel")->setFocus();
    QStringList order;
    // Seven steps visit six other controls and return to the title, which proves that the circle
    // is closed. RbMehrere is absent because Tab stops once in a group of radio buttons, at the
    // checked one.
    for (int step = 0; step < 7; ++step) {
        // The key goes to whichever control has the focus now, so each step starts where the last
        // one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(order, (QStringList{"EdFragen", "EdAntworten", "RbEine", "EdExemplare", "BtPdf", "BtDrucken", "EdTitel"}));
}

TEST_F(SheetWindowTest, AnInvalidInputIsReportedAndNothingIsAskedOrWritten)
{
    struct Case {
        const char* edit;
        QString text;
        QString message;
    };
    // Each case spoils one field and leaves the others valid, so the message must come from that
    // field.
    const Case cases[] = {
        {"EdTitel", "", "Fehler: Bitte einen Titel für den Test eingeben."},
        {"EdFragen", "201", "Fehler: Die Anzahl der Fragen ist keine gültige natürliche Zahl zwischen 1 und 200."},
        {"EdAntworten", "1",
         "Fehler: Die Anzahl der Antwortmöglichkeiten ist keine gültige natürliche Zahl zwischen 2 und 10."},
        {"EdExemplare", "x", "Fehler: Die Anzahl der Exemplare ist keine gültige natürliche Zahl zwischen 1 und 100."},
    };
    // Both choosers would return a usable file, so if a check were skipped, the lists and files
    // checked at the end would show it.
    chosenPdfPath = folder.filePath("bogen.pdf");
    chosenPrintFile = folder.filePath("druck.pdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        // Kept so that the field can be restored and the next case starts from valid inputs.
        const QString valid = Edit(c.edit)->text();
        Type(c.edit, c.text);
        EXPECT_TRUE(Preview().isNull());
        EXPECT_EQ(Label("LVorschau")->text(), "Keine Vorschau: Bitte die Eingaben prüfen.");
        EXPECT_EQ(Label("LSeiten")->text(), "Seiten je Bogen: ...");
        EXPECT_TRUE(answerer.Boxes().empty()); // typing alone reports nothing

        QTest::mouseClick(Button("BtPdf"), Qt::LeftButton);
        QTest::mouseClick(Button("BtDrucken"), Qt::LeftButton);
        // One box for each of the two buttons. Taking them also empties the list for the next
        // case.
        EXPECT_EQ(answerer.TakeBoxes(), (std::vector{Message("boegen", c.message), Message("boegen", c.message)}));
        Type(c.edit, valid);
        EXPECT_FALSE(Preview().isNull());
    }
    EXPECT_TRUE(suggestedPaths.isEmpty());
    EXPECT_EQ(printDialogs, 0);
    EXPECT_FALSE(QFile::exists(chosenPdfPath));
    EXPECT_FALSE(QFile::exists(chosenPrintFile));
}

TEST_F(SheetWindowTest, ThePreviewFollowsTheInputs)
{
    const QImage start = Preview();
    Control<QRadioButton>("RbMehrere")->click();
    const QImage severalRight = Preview();
    EXPECT_NE(severalRight, start); // the hint line changed
    Type("EdAntworten", "7");
    EXPECT_NE(Preview(), severalRight);
    Type("EdAntworten", "4");
    // The same inputs give the same picture again, so nothing of the 7 options is left behind.
    EXPECT_EQ(Preview(), severalRight);

    Type("EdFragen", "120");
    Type("EdExemplare", "3");
    // PageCount() is for a single copy although the settings ask for 3; the label's total is
    // therefore 3 * pages.
    const int pages = boegen::AnswerSheetLayout({"Multiple-Choice-Test", 120, 4, true, 3}).PageCount();
    // The label starts with one page per sheet, so a larger count shows that it was really
    // updated.
    ASSERT_GT(pages, 1);
    EXPECT_EQ(Label("LSeiten")->text(), QString("Seiten je Bogen: %1, insgesamt: %2").arg(pages).arg(3 * pages));
}

TEST_F(SheetWindowTest, SavingWritesThePdfTheUserChose)
{
    Type("EdTitel", "Physik: Optik 9/2");
    Type("EdFragen", "45");
    Type("EdExemplare", "2");
    chosenPdfPath = folder.filePath("optik.pdf");
    QTest::mouseClick(Button("BtPdf"), Qt::LeftButton);

    ASSERT_EQ(suggestedPaths.size(), 1);
    // The colon and the slash become underscores in the file name only; the PDF keeps the title as
    // typed. Just the end is compared, because the folder depends on the machine.
    EXPECT_TRUE(suggestedPaths[0].endsWith("/Physik_ Optik 9_2.pdf")) << suggestedPaths[0].toStdString();
    const QStringList pages = sheet_testing::PdfPageTexts(chosenPdfPath);
    EXPECT_EQ(pages.size(), 2 * boegen::AnswerSheetLayout({"Physik: Optik 9/2", 45, 4, false, 2}).PageCount());
    EXPECT_TRUE(pages[0].contains("Physik: Optik 9/2"));
    EXPECT_EQ(Label("LStatus")->text(), "Gespeichert: optik.pdf");
}

TEST_F(SheetWindowTest, EnterInAFieldSavesLikeTheButton)
{
    chosenPdfPath = folder.filePath("enter.pdf");
    Edit("EdFragen")->setFocus();
    // Return is pressed in a field, not on the button, and must reach the default button exactly
    // once.
    QTest::keyClick(Edit("EdFragen"), Qt::Key_Return);
    EXPECT_EQ(suggestedPaths.size(), 1);
    EXPECT_TRUE(QFile::exists(chosenPdfPath));
}

TEST_F(SheetWindowTest, CancellingTheDialogsWritesNothing)
{
    // Empty choices make both choosers act as cancelled. Each dialog must still have been asked
    // for once, or the test would pass without any dialog at all.
    chosenPdfPath.clear();
    chosenPrintFile.clear();
    QTest::mouseClick(Button("BtPdf"), Qt::LeftButton);
    QTest::mouseClick(Button("BtDrucken"), Qt::LeftButton);
    EXPECT_EQ(suggestedPaths.size(), 1);
    EXPECT_EQ(printDialogs, 1);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(Label("LStatus")->text(), "");
}

TEST_F(SheetWindowTest, AFileThatCannotBeWrittenShowsTheErrorBox)
{
    chosenPdfPath = folder.filePath("fehlt/bogen.pdf");
    QTest::mouseClick(Button("BtPdf"), Qt::LeftButton);
    // The box shows the text of the writer's exception with a full stop added.
    EXPECT_EQ(answerer.TakeBoxes(), std::vector{ErrorBox("boegen", "Cannot create file " + chosenPdfPath + ".")});
    // The status line must not claim a save that failed.
    EXPECT_EQ(Label("LStatus")->text(), "");
    EXPECT_FALSE(Preview().isNull()); // the window stays as it was
}

TEST_F(SheetWindowTest, PrintingSendsEveryPageToThePrinterTheUserChose)
{
    // The other inputs keep their start values, which is why the expected layout below has 4
    // options, one right answer and one copy.
    Type("EdFragen", "80");
    chosenPrintFile = folder.filePath("druck.pdf");
    QTest::mouseClick(Button("BtDrucken"), Qt::LeftButton);
    EXPECT_EQ(printDialogs, 1);
    const QStringList pages = sheet_testing::PdfPageTexts(chosenPrintFile);
    EXPECT_EQ(pages.size(), boegen::AnswerSheetLayout({"Multiple-Choice-Test", 80, 4, false, 1}).PageCount());
    EXPECT_EQ(Label("LStatus")->text(), "Gedruckt: Multiple-Choice-Test");
}

} // namespace
