// Shuffled versions in the window: "Mischen" on the Test page, asked about
// once sheets are printed and offered as a new test once pages are read;
// question papers and answer sheets printed apart are asked about once; the
// key of every copy shown and saved as a PDF.

#include "window_test_fixture.h"

#include "exam_document.h"
#include "model/layout_fingerprint.h"
#include "model/rich_text.h"
#include "model/shuffling.h"
#include "store/exam_file.h"
#include "testing/pdf_text.h"
#include "testing/user_actions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace boegen::window::testing {
namespace {

class ShuffledWindow : public WindowTest {
protected:
    // The user opens the list by an arrow key and picks the entry with Enter.
    void Choose(const QString& combo, const QString& entry)
    {
        auto* box = Control<QComboBox>(combo);
        const int wanted = box->findText(entry);
        ASSERT_GE(wanted, 0) << entry.toStdString();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Down);
        ASSERT_TRUE(box->view()->isVisible());
        box->view()->setCurrentIndex(box->model()->index(wanted, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
    }

    model::ExamDefinition Stored() { return window->Document()->File().Definition(); }

    void AddQuestionTexts()
    {
        std::vector<model::Question> questions;
        for (int q = 1; q <= 4; ++q) {
            model::Question question;
            question.text = model::RichTextFromPlain(QStringLiteral("Frage %1 des Tests").arg(q));
            for (const char* option : {"eins", "zwei", "drei"})
                question.options.push_back({QString::fromUtf8(option), question.options.empty(), {}});
            questions.push_back(question);
        }
        window->Document()->File().ImportQuestions(questions, store::ExamFile::QuestionPlacement::Replace);
        window->Document()->Change(window.get(), [](store::ExamFile&) {});
    }
};

TEST_F(ShuffledWindow, MischenIsStoredAskedAboutOncePrintedAndLockedOnceRead)
{
    const QString path = CreateTest("gemischt.bogen");
    Type("EdExemplare", "3");
    Choose("CbMischen", "Fragen und Antworten");
    EXPECT_EQ(Stored().shuffling.mode, model::ShuffleMode::Both);
    EXPECT_EQ(Stored().shuffling.orders.size(), 3u);
    Choose("CbGruppen", "2 Gruppen (A bis B)");
    EXPECT_EQ(Stored().shuffling.groups, 2);
    EXPECT_TRUE(answerer.TakeBoxes().empty());

    // Printed: a new shuffle is asked about first; "Abbrechen" keeps it.
    pdfPath = FilePath("gemischt.pdf");
    Action("ActPdf")->trigger();
    ASSERT_TRUE(QFile::exists(pdfPath));
    EXPECT_TRUE(sheet_testing::PdfPageTexts(pdfPath)[1].contains("Gruppe B"));
    const QString seed = Stored().shuffling.seed;
    answerer.PressNext({QStringLiteral("Abbrechen")});
    testing_support::Click(Control<QPushButton>("BtNeuMischen"));
    auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Die Bögen dieses Tests sind schon gedruckt")) << boxes[0].text.toStdString();
    EXPECT_EQ(Stored().shuffling.seed, seed);
    testing_support::Click(Control<QPushButton>("BtNeuMischen"));
    EXPECT_EQ(answerer.TakeBoxes().size(), 1u);
    EXPECT_NE(Stored().shuffling.seed, seed);

    // A page read: the orders stay; the change is offered as a new test.
    const model::ExamDefinition definition = Stored();
    model::ReadPage page;
    page.sourceFile = FilePath("scan.pdf");
    page.testId = definition.testId;
    page.copy = 2;
    page.group = 2;
    page.layoutFingerprint = model::LayoutFingerprint(definition, model::SheetLayout::NumberedCopy);
    ASSERT_EQ(window->Document()->File().StorePage(page, false), store::PageOutcome::Stored);
    answerer.PressNext({QStringLiteral("Abbrechen")});
    Choose("CbMischen", "Fragen");
    boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Mischen: Von diesem Test ist eine Seite schon eingelesen."))
        << boxes[0].text.toStdString();
    EXPECT_EQ(Control<QComboBox>("CbMischen")->currentText(), QStringLiteral("Fragen und Antworten"));
    EXPECT_EQ(store::ExamFile::Open(path).Definition().shuffling, definition.shuffling);
}

// A master is copied for everyone: "Mischen" without groups leaves it as
// written, and the Test page says so beside the choice (the command line
// refuses create --master --shuffle without --groups for the same reason).
TEST_F(ShuffledWindow, AMasterShuffledWithoutGroupsSaysItIsPrintedAsWritten)
{
    CreateTest("vorlage.bogen");
    Type("EdFragen", "6");
    auto* note = Control<QLabel>("LMischenKopiervorlage");
    testing_support::Click(Control<QRadioButton>("RbKopiervorlage"));
    EXPECT_FALSE(note->isVisible());

    Choose("CbMischen", "Fragen");
    EXPECT_EQ(Stored().shuffling.mode, model::ShuffleMode::Questions);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(
        "Eine Kopiervorlage wird für alle kopiert; gemischt wird sie in Gruppen, je Gruppe eine Vorlage. Ohne "
        "Gruppen zeigt sie den Test, wie er geschrieben ist"))
        << note->text().toStdString();
    // In groups the note goes; the preview shows group A's master (no error box).
    Choose("CbGruppen", "2 Gruppen (A bis B)");
    EXPECT_FALSE(note->isVisible());
    Choose("CbGruppen", "keine Gruppen");
    EXPECT_TRUE(note->isVisible());

    // What the note says is what is printed: one master, as the test is written.
    pdfPath = FilePath("vorlage.pdf");
    Action("ActPdf")->trigger();
    ASSERT_TRUE(QFile::exists(pdfPath));
    const QStringList pages = sheet_testing::PdfPageTexts(pdfPath);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages[0].contains("Gruppe")) << pages[0].toStdString();
    // Numbered copies show their own orders.
    testing_support::Click(Control<QRadioButton>("RbExemplare"));
    EXPECT_FALSE(note->isVisible());
    for (const auto& box : answerer.TakeBoxes())
        ADD_FAILURE() << box.text.toStdString();
}

TEST_F(ShuffledWindow, PapersAndSheetsPrintedApartAreAskedAboutOnce)
{
    CreateTest("gemischt.bogen");
    Type("EdExemplare", "2");
    AddQuestionTexts();
    Choose("CbMischen", "Fragen");

    pdfPath = FilePath("aufgaben.pdf");
    answerer.PressNext({QStringLiteral("Abbrechen")});
    Action("ActAufgabenPdf")->trigger();
    auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Die Aufgabenblätter dieses Tests sind gemischt"))
        << boxes[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(pdfPath));

    answerer.PressNext({QStringLiteral("Trotzdem getrennt")});
    Action("ActAufgabenPdf")->trigger();
    EXPECT_EQ(answerer.TakeBoxes().size(), 1u);
    ASSERT_TRUE(QFile::exists(pdfPath));
    const model::ExamDefinition definition = Stored();
    const QStringList pages = sheet_testing::PdfPageTexts(pdfPath);
    ASSERT_EQ(pages.size(), 2);
    // Copy 2's paper begins with the question its order puts first.
    const int first = model::OrderOfCopy(definition, 2)->questions[0] + 1;
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Frage %1 des Tests").arg(first))) << pages[1].toStdString();

    // Asked once: the answer sheets apart now go without a question.
    pdfPath = FilePath("boegen.pdf");
    Action("ActPdf")->trigger();
    EXPECT_TRUE(answerer.TakeBoxes().empty());
    EXPECT_TRUE(QFile::exists(pdfPath));
}

TEST_F(ShuffledWindow, TheKeyOfEveryCopyIsShownAndSavedAsPdf)
{
    CreateTest("gemischt.bogen");
    Type("EdFragen", "5");
    Type("EdExemplare", "2");
    window->Document()->Change(window.get(), [](store::ExamFile& file) { file.SetKey({1, 2, 4, 8, 1}); });
    Choose("CbMischen", "Antworten");
    const model::ExamDefinition definition = Stored();
    EXPECT_TRUE(Control<QLabel>("LLoesungHinweis")->text().contains("Das Raster zeigt ihn, wie er geschrieben ist"));

    pdfPath = FilePath("loesung.pdf");
    QStringList rows;
    QStringList secondCopy;
    WhenDialogOpens("DlgLoesungJeExemplar", [&](QDialog* dialog) {
        auto* table = dialog->findChild<QTableWidget*>("TabLoesungJeExemplar");
        for (int row = 0; row < table->rowCount(); ++row)
            rows << table->verticalHeaderItem(row)->text();
        for (int place = 0; place < table->columnCount(); ++place)
            secondCopy << table->item(2, place)->text();
        dialog->findChild<QPushButton*>("BtLoesungPdf")->click();
        dialog->reject();
    });
    Action("ActLoesungJeExemplar")->trigger();
    EXPECT_EQ(rows, (QStringList{"Test wie geschrieben (Lösungsraster)", "Exemplar 1", "Exemplar 2"}));
    QStringList expected;
    for (const model::OptionSet right : model::SheetKey(definition, model::OrderOfCopy(definition, 2)))
        expected << model::OptionSetText(right);
    EXPECT_EQ(secondCopy, expected);
    ASSERT_TRUE(QFile::exists(pdfPath));
    EXPECT_TRUE(sheet_testing::PdfPageTexts(pdfPath)[0].contains("Lösung je Exemplar"));
}

// The import gives the test other questions and so a new shuffle; its undo
// brings back the very orders stored before (copies already printed keep
// theirs), its redo the import's. A shuffle changed since is left as it is.
TEST_F(ShuffledWindow, UndoOfAnImportBringsBackTheOrdersStoredBefore)
{
    CreateTest("import.bogen");
    Type("EdExemplare", "3");
    Choose("CbMischen", "Fragen und Antworten");
    const model::Shuffling before = Stored().shuffling;
    ASSERT_EQ(before.orders.size(), 3u);

    questionsPath = QStringLiteral(QUESTION_FILES_DATA "/chemie.xml");
    answerer.PressNext({QStringLiteral("Ersetzen")});
    Action("ActFragenImportieren")->trigger();
    answerer.TakeBoxes();
    ASSERT_EQ(Stored().questionCount, 3);
    const model::Shuffling imported = Stored().shuffling;
    EXPECT_NE(imported.seed, before.seed);

    Action("ActRueckgaengig")->trigger();
    EXPECT_EQ(Stored().shuffling, before);
    Action("ActWiederholen")->trigger();
    EXPECT_EQ(Stored().shuffling, imported);
    EXPECT_TRUE(answerer.TakeBoxes().empty());

    // Mixed otherwise after the import: the undo keeps that choice.
    Choose("CbMischen", "Fragen");
    ASSERT_EQ(Stored().shuffling.mode, model::ShuffleMode::Questions);
    Action("ActRueckgaengig")->trigger();
    EXPECT_NE(Stored().questionCount, 3);
    EXPECT_EQ(Stored().shuffling.mode, model::ShuffleMode::Questions);
    EXPECT_EQ(Stored().shuffling.orders.size(), 3u);
    EXPECT_TRUE(answerer.TakeBoxes().empty());
}

} // namespace
} // namespace boegen::window::testing
