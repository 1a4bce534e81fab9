// The evaluation forgives a teacher's slip: a second scan read again is
// "unverändert", never one more pupil; a new pupil with a number already
// read is asked about; a sheet is removed by Entf, the list's menu or the
// window's and comes back with Rückgängig; Enter in "Zweite Scans
// entscheiden" decides nothing and a dropped scan comes back; a name given
// to another sheet already is marked and asked about.

#include "evaluation_fixture.h"
#include "exam_document.h"
#include "made_scans.h"

#include "review/name_picker.h"
#include "review/review_view.h"
#include "store/exam_file.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace boegen::window::testing {
namespace {

// Works on the class of the base fixture or on scans made by the test itself. What the window
// shows is checked in its widgets, what was saved is checked through Reopened, which reads the
// file from disk again.
class ForgivingReview : public EvaluationTest {
protected:
    // Keys reach the window only while it is active.
    void SetUp() override
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Runs `inDialog` on the second-scans dialog once it is open.
    void InConflictDialog(std::function<void(QDialog*)> inDialog)
    {
        // Set this up before triggering the action: trigger returns only after the dialog has been
        // dealt with. The callback is captured by value because the parameter is gone by the time
        // the dialog opens.
        WhenDialogOpens("ZweiteScans", [this, inDialog](QDialog* dialog) {
            dialogs_++;
            inDialog(dialog);
        });
    }
    static void Click(QDialog* dialog, const char* button)
    {
        auto* found = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    // Looked up afresh for each use, since removing a sheet shifts the rows below it. Gives -1 if
    // the copy has no row.
    int RowOfCopy(int copy)
    {
        QTableWidget* table = window->Review()->StudentTable();
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, review::ReviewView::CopyColumn)->text() == QString::number(copy))
                return row;
        return -1;
    }
    store::ExamFile Reopened() const { return store::ExamFile::Open(window->Document()->Path()); }

    int dialogs_ = 0;
};

TEST_F(ForgivingReview, ASecondScanReadAgainIsUnchangedAndANewPupilsNumberIsNamed)
{
    const QString path = CreateTest("kopiert.bogen");
    Type("EdFragen", "5");
    Type("EdExemplare", "2");
    // Four digits for the pupil's number, as many as 9167 needs.
    Type("EdStellen", "4");
    ASSERT_TRUE(window->Document()->Change(window.get(), [](store::ExamFile& file) {
        file.SetKey({0b0001, 0b0010, 0b0100, 0b1000, 0b0001});
    }));
    const model::ExamDefinition definition = window->Document()->Definition();
    scanPaths = {MakeScan(FilePath("bogen1.png"), definition, 1, {{1, 0}}, QStringLiteral("9167"))};
    Action("ActScans")->trigger();
    // Takes the boxes out, so that the counts below start from zero.
    answerer.TakeBoxes();

    // A photocopy of copy 1, filled in by someone else with the same number: kept, not replaced.
    const QString copied = MakeScan(FilePath("kopie.png"), definition, 1, {{1, 1}, {2, 1}}, QStringLiteral("9167"));
    scanPaths = {copied};
    // Answer and dialog step are both prepared before the trigger. The prepared answer goes to the
    // first box only; the question about the number, asked after the click in the dialog, gets the
    // answerer's usual reply, which lets the pupil be added.
    answerer.PressNext({QStringLiteral("Beide behalten")});
    InConflictDialog([](QDialog* dialog) { Click(dialog, "BtNeuePerson"); });
    Action("ActScans")->trigger();
    auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[0].text.startsWith("Schon eingelesen, mit anderen Kreuzen: Bogen 1 Seite 1."));
    EXPECT_TRUE(boxes[2].text.startsWith("Die Schülernummer 9167 ist schon gelesen (Bogen 1). Soll der zweite Scan "
                                         "trotzdem als eigene Person zählen?"))
        << boxes[2].text.toStdString();
    ASSERT_EQ(Reopened().Pages().size(), 2u);
    // The new pupil cannot be copy 1 as well, so the page is filed under the first extra copy
    // number and the first reading stays where it was.
    EXPECT_EQ(Reopened().Pages()[1].page.copy, store::kFirstExtraCopy);

    // The same scan read again: the pupil it became, not one more.
    Action("ActScans")->trigger();
    // scanPaths still holds the photocopy. Its marks differ from copy 1 but match the extra copy,
    // so it counts as already stored, and dialogs_ stays at 1.
    boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "no question, no dialog";
    EXPECT_TRUE(boxes[0].text.contains("Schon so gespeichert: 1")) << boxes[0].text.toStdString();
    EXPECT_EQ(dialogs_, 1);
    EXPECT_EQ(Reopened().Pages().size(), 2u);
    EXPECT_TRUE(Reopened().Conflicts().empty());
    EXPECT_EQ(window->Review()->StudentTable()->rowCount(), 2);
}

TEST_F(ForgivingReview, ASheetIsRemovedByKeyAndMenusAndComesBack)
{
    OpenClass();
    ShowPage("Auswertung");
    QTableWidget* list = window->Review()->StudentTable();
    ASSERT_EQ(list->rowCount(), 3);

    // Entf in the list of sheets.
    list->setFocus();
    // The key acts on the selected row of the focused list, so focus and selection come first.
    list->selectRow(RowOfCopy(2));
    QTest::keyClick(list, Qt::Key_Delete);
    auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Bogen 2 (1 Seite) entfernen?")) << boxes[0].text.toStdString();
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_FALSE(Reopened().PageOf(2, 1).has_value());
    // The status line says what went and how it comes back.
    EXPECT_EQ(window->statusBar()->toolTip(),
              QStringLiteral("Bogen 2 (1 Seite) entfernt – Bearbeiten → Rückgängig holt ihn zurück."));
    EXPECT_TRUE(Action("ActRueckgaengig")->text().contains("Bogen 2 entfernt"));
    Action("ActRueckgaengig")->trigger();
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_TRUE(Reopened().PageOf(2, 1).has_value());

    // The list's context menu, answered "Abbrechen": nothing happens.
    list->selectRow(RowOfCopy(3));
    // With the policy Qt::ActionsContextMenu the list's own actions are its context menu, so
    // triggering one stands for choosing it there.
    QAction* fromMenu = nullptr;
    for (QAction* action : list->actions())
        if (action->text() == "Bogen entfernen …")
            fromMenu = action;
    ASSERT_NE(fromMenu, nullptr);
    EXPECT_EQ(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    // Emptied first, because a message from the steps above would hide whether the cancelled
    // removal wrote one.
    window->statusBar()->setToolTip(QString());
    // Holds for one box only: the second trigger below is confirmed and removes copy 3, which is
    // still selected.
    answerer.PressNext({QStringLiteral("Abbrechen")});
    fromMenu->trigger();
    EXPECT_EQ(answerer.TakeBoxes().size(), 1u);
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_EQ(window->statusBar()->toolTip(), QString()) << "nothing removed, nothing said";
    fromMenu->trigger();
    answerer.TakeBoxes();
    EXPECT_EQ(list->rowCount(), 2);

    // The window's menu removes the sheet shown, also from another page.
    list->selectRow(RowOfCopy(1));
    // The selection outlasts the change of page, so copy 1 is the sheet removed and copy 2 the one
    // row left.
    ShowPage("Lösung");
    Action("ActBogenEntfernen")->trigger();
    answerer.TakeBoxes();
    EXPECT_EQ(CurrentPage(), "Auswertung");
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_TRUE(window->statusBar()->toolTip().startsWith("Bogen 1 (")) << window->statusBar()->toolTip().toStdString();
    // Three sheets were removed, but the first removal was undone: the steps for copies 3 and 1
    // remain.
    EXPECT_EQ(Reopened().PageHistory().size(), 2u);
}

TEST_F(ForgivingReview, EnterDecidesNoSecondScanAndADroppedOneComesBack)
{
    OpenClass();
    store::ExamFile& file = window->Document()->File();
    const model::ExamDefinition definition = window->Document()->Definition();
    // All four answers C differ from both stored pages (A, B, C, A and A, B, A, B), so each copy
    // gets a conflict instead of counting as unchanged.
    for (const int copy : {1, 2}) {
        model::ReadPage second = ReadPageOf(definition, copy, {"..x", "..x", "..x", "..x"});
        second.sourceFile = QStringLiteral("/scans/noch-einmal.pdf");
        ASSERT_EQ(file.StorePage(second, false), store::PageOutcome::Conflict);
    }

    InConflictDialog([&](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>("ListeZweiteScans");
        EXPECT_EQ(dialog->focusWidget(), list) << "the dialog starts in its list, not on a button";
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
        // Enter, meant for the review, on the list and on each choice.
        QTest::keyClick(list, Qt::Key_Return);
        // Each button is tried with the focus on it, where Enter would be most likely to press it,
        // and with both keys: Return on the main block and Enter on the number pad.
        for (const char* choice : {"BtErsteBehalten", "BtZweiteNehmen", "BtNeuePerson"}) {
            auto* button = dialog->findChild<QPushButton*>(choice);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
            QTest::keyClick(button, Qt::Key_Enter);
        }
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(window->Document()->File().Conflicts().size(), 2u);
        // Dropped, taken back in the dialog, dropped again.
        Click(dialog, "BtErsteBehalten");
        // The list goes from 2 to 1, back to 2 with the undo, then to 1 and 0 with the last two
        // clicks.
        EXPECT_EQ(list->count(), 1);
        Click(dialog, "BtRueckgaengig");
        EXPECT_EQ(list->count(), 2);
        Click(dialog, "BtErsteBehalten");
        Click(dialog, "BtErsteBehalten");
    });
    Action("ActZweiteScans")->trigger();
    EXPECT_EQ(dialogs_, 1);
    EXPECT_TRUE(file.Conflicts().empty());

    // Later, from the window: the dropped scan is back and waits again.
    EXPECT_TRUE(Action("ActRueckgaengig")->text().contains("Zweiter Scan von Bogen 2, Seite 1 verworfen"))
        << Action("ActRueckgaengig")->text().toStdString();
    Action("ActRueckgaengig")->trigger();
    // One undo takes back one decision. Copy 1 was dropped before copy 2, so only the scan of copy
    // 2 waits again.
    ASSERT_EQ(file.Conflicts().size(), 1u);
    EXPECT_EQ(file.Conflicts()[0].second.copy, 2);
}

TEST_F(ForgivingReview, ANameGivenAlreadyIsMarkedAndAskedAbout)
{
    OpenClass();
    ASSERT_TRUE(window->Document()->ChangeUndoably(
        window.get(), QStringLiteral("Klassenliste"), ExamDocument::Part::ClassList, [](store::ExamFile& file) {
            file.SetClassList({{QStringLiteral("Müller, Jürgen"), {}}, {QStringLiteral("Anna Schmidt"), {}}});
        }));
    ShowPage("Auswertung");
    review::ReviewView* view = window->Review();
    // Picks a name as a user does. The entry is found by its data, the bare name, because its text
    // may carry a note about another sheet. Index 0 is the entry for no name and -1 means not
    // found, so a real name has to be above 0.
    const auto pick = [&](int copy, const QString& name) {
        view->StudentTable()->selectRow(RowOfCopy(copy));
        QComboBox* choice = view->Names()->Choice();
        const int index = choice->findData(name);
        ASSERT_GT(index, 0);
        // Choosing in the open popup with Return makes the combo box emit activated;
        // setCurrentIndex on the box itself would not.
        choice->showPopup();
        choice->view()->setCurrentIndex(choice->model()->index(index, 0));
        QTest::keyClick(choice->view(), Qt::Key_Return);
    };
    pick(1, QStringLiteral("Müller, Jürgen"));
    EXPECT_TRUE(answerer.TakeBoxes().empty()) << "a first use is not asked about";
    EXPECT_EQ(Cell(view, 1, review::ReviewView::NameColumn), "Müller, Jürgen");

    // Selecting copy 2 makes the picker offer names for that sheet, so the name of copy 1 now
    // counts as taken while the unused one stays unmarked.
    view->StudentTable()->selectRow(RowOfCopy(2));
    QComboBox* choice = view->Names()->Choice();
    EXPECT_EQ(choice->itemText(choice->findData(QStringLiteral("Müller, Jürgen"))), "Müller, Jürgen – schon Bogen 1");
    EXPECT_EQ(choice->itemText(choice->findData(QStringLiteral("Anna Schmidt"))), "Anna Schmidt");

    answerer.PressNext({QStringLiteral("Abbrechen")});
    pick(2, QStringLiteral("Müller, Jürgen"));
    auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "„Müller, Jürgen“ ist schon der Name von Bogen 1. Soll auch Bogen 2 so heißen? Dann "
              "tragen zwei Bögen denselben Namen.");
    // The refusal has to show in both places: no name in the file, and the picker back on its
    // first entry rather than on the refused name.
    EXPECT_EQ(Reopened().StudentName(2), "");
    EXPECT_EQ(view->Names()->Choice()->currentIndex(), 0) << "back to no name";

    // The same pick without a prepared answer is confirmed. Two sheets may share a name, but only
    // after the question.
    pick(2, QStringLiteral("Müller, Jürgen"));
    EXPECT_EQ(answerer.TakeBoxes().size(), 1u);
    EXPECT_EQ(Reopened().StudentName(2), "Müller, Jürgen");
}

} // namespace
} // namespace boegen::window::testing
