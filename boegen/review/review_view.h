#pragma once
// The evaluation of a test file on screen: the students with points, grade
// and the chance of reaching them by guessing; the read page of the chosen
// copy with every box in the colour of its decision, changed by a click or
// a key; the scoring options; the chart of the scores and the item table.
// What is graded and stored is the model's (ClassReview); the view shows
// it and follows its signals.

#include "class_review.h"
#include "doubtful_boxes.h"
#include "page_boxes.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <tuple>

class QAction;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QSplitter;
class QTabWidget;
class QUndoStack;

namespace boegen::review {

class ItemTable;
class NamePicker;
class PageView;
class PageZoom;
class ScoringControls;

class ReviewView : public QWidget {
    Q_OBJECT

public:
    explicit ReviewView(QWidget* parent = nullptr);
    ~ReviewView() override;

    // The file to evaluate, not owned; nullptr while none is open. The
    // caller keeps it open until it sets another one.
    void SetFile(store::ExamFile* file);
    // Where the teacher's decisions and names go as undoable steps; not owned.
    void SetUndoStack(QUndoStack* stack) { model_->SetUndoStack(stack); }
    // Reads the file again: after its definition changed or pages were read.
    // While the view is hidden this waits until it is shown, so that typing
    // in the key editor does not grade the class on every key; the model
    // grades, the view decides when.
    void Reload();

    // The scoring graded with; set through the controls as the teacher would.
    grading::ScoringOptions Options() const;
    void SetOptions(const grading::ScoringOptions& options);

    // The copy shown beside the list, its page and the chosen box.
    std::optional<int> CurrentCopy() const { return currentCopy_; }
    int CurrentPage() const { return currentPage_; }
    std::optional<BoxPosition> SelectedBox() const;
    void ShowCopy(int copy, int page = 1);
    void SelectBox(const BoxPosition& position);

    // Cycles the box's decision (marked, empty, withdrawn, doubtful) or sets
    // it; stored as the teacher's and kept when the scan is read again.
    void CycleDecision(const BoxPosition& position);
    void SetDecision(const BoxPosition& position, model::BoxDecision decision);
    // Back to what the reader decided.
    void UseReaderDecision(const BoxPosition& position);
    void SelectNextDoubtful(Direction direction);
    // Asks, then removes the copy's sheet as one step of the undo stack.
    void RemoveSheetAsked(int copy);

    // N or F3, and with Shift backwards; the window may add them to its menu.
    // A, L, Z and U set the chosen box (no Space: buttons and lists need it).
    // The keys work anywhere in the window while the view is shown, except
    // in a text field; the view starts with the focus in the list of sheets.
    QAction* NextDoubtfulAction() { return nextDoubtful_; }
    QAction* PreviousDoubtfulAction() { return previousDoubtful_; }

    // The graded class as last shown; none without a file or a complete key.
    const std::optional<evaluation::ClassResults>& Results() const { return model_->Results(); }
    // The graded class and the steps that change it.
    ClassReview& Model() { return *model_; }

    QTableWidget* StudentTable() { return students_; }
    PageView* Page() { return pageView_; }
    PageZoom* Zoom() { return zoom_; }
    // The sheet list beside the page.
    QSplitter* Split() { return split_; }
    NamePicker* Names() { return names_; }
    ScoringControls* Scoring() { return scoring_; }
    ItemTable* Items() { return items_; }
    QChartView* Chart() { return chart_; }
    QLabel* Message() { return message_; }

    enum Column { CopyColumn, NumberColumn, NameColumn, PointsColumn, GradeColumn, ChanceColumn, DoubtfulColumn };

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

signals:
    // The file has no complete key: the window opens the key editor.
    void KeyEditorRequested();
    // A decision or a name was stored, or the scoring changed.
    void ResultsChanged();
    // A sheet was removed (undoably); text says which, for the status line.
    void SheetRemoved(const QString& text);

private:
    QWidget* BuildMessagePage();
    QWidget* BuildResultsPage();
    QTableWidget* BuildStudentTable(QWidget* page);
    QWidget* BuildChartPage(QWidget* page);
    QWidget* BuildItemsPage(QWidget* page);
    QWidget* BuildCopyPanel();
    void ObserveModel();
    void AddDoubtfulKeys();
    void AddDecisionKeys();
    // The zoom keys and their buttons beside the page choice.
    void AddZoomKeys();
    // Fills the view from the model after it graded the class again.
    void OnLoaded();
    void ShowResults();
    void ShowMessage(const QString& text, bool offerKeyEditor);
    void FillStudents();
    void FillSummary();
    void FillChart();
    // The chosen copy's page beside the list, in these steps.
    void ShowCurrentPage();
    void ShowNoCopy();
    void ShowCopyHead(const evaluation::StudentRow& row);
    void ShowPageImage(const evaluation::StudentRow& row, const model::ReadPage* page);
    void ShowBoxState(const model::ReadPage* page);
    void ShowNamePicker(const evaluation::StudentRow& row);
    void SelectRowOf(int copy);
    void OnRowChosen();
    void OnBoxClicked(const BoxId& box);
    void OnBoxMenu(const BoxId& box, const QPoint& globalPosition);
    void ApplyToSelected(const std::function<void(const BoxPosition&)>& action);

    ClassReview* model_;
    std::optional<int> currentCopy_;
    int currentPage_ = 1;
    std::optional<BoxId> selectedBox_;
    bool filling_ = false;
    bool stale_ = false; // a reload waits for the view to be shown
    // The decoded page image shown, by copy, page and its source.
    std::tuple<int, int, QString, int> imageKey_;
    QImage image_;

    QStackedWidget* stack_;
    QLabel* message_ = nullptr;
    QPushButton* openKeyEditor_ = nullptr;
    ScoringControls* scoring_ = nullptr;
    QLabel* summary_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* students_ = nullptr;
    QLabel* copyTitle_ = nullptr;
    QComboBox* pageChoice_ = nullptr;
    PageView* pageView_ = nullptr;
    PageZoom* zoom_ = nullptr;
    QSplitter* split_ = nullptr;
    QWidget* zoomButtons_ = nullptr;
    QLabel* boxState_ = nullptr;
    NamePicker* names_ = nullptr;
    QChartView* chart_ = nullptr;
    QLabel* gradeChances_ = nullptr;
    ItemTable* items_ = nullptr;
    QLabel* itemDetail_ = nullptr;
    QAction* removeSheet_ = nullptr;
    QAction* nextDoubtful_ = nullptr;
    QAction* previousDoubtful_ = nullptr;
    // Work wherever the focus is while the view is shown, except in a text field.
    QList<QAction*> keyActions_;
};

} // namespace boegen::review
