#pragma once
// The window of the sheet program: one test file is the document. The
// teacher sets up the test, its answer key, grade table and class list,
// every change stored in the file at once, and writes or prints the sheets.

#include "field_commit.h"
#include "file_choosers.h"

#include "evaluation/class_results.h"
#include "model/class_list_rules.h"
#include "model/exam_definition.h"
#include "store/exam_file.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QMenu;
class QStackedWidget;
class QTabWidget;

namespace boegen::review {
class ReviewView;
}

namespace boegen::window {

class AnswerKeyEditor;
class ClassListEditor;
class GradeTableEditor;
class ExamDocument;
class ExamSettingsForm;
class QuestionsPage;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The system dialogs by default; tests put their own answers in.
    void SetChoosers(FileChoosers choosers);
    FileChoosers& Choosers() { return choosers_; }

    // Opens a test file as the document; a refused file shows the error box
    // and returns false, the document open before stays. A write-protected
    // file (or folder) is opened read-only.
    bool OpenFile(const QString& path);
    // Opens a test file for looking and exporting only: the editors are
    // disabled and every change is refused; "Speichern unter" makes a
    // writable copy that then becomes the document.
    bool OpenFileReadOnly(const QString& path);
    // Creates a new test file at path and opens it: 20 questions of four
    // options with one right answer each, or the counts given.
    bool CreateFile(const QString& path);
    bool CreateFile(const QString& path, int questionCount, int optionCount, model::AnswerMode mode);

    ExamDocument* Document() { return document_; }
    // The pages of an open test ("Test", "Fragen", "Lösung", …); the evaluation adds its own.
    QTabWidget* Pages() { return pages_; }
    // The tab "Auswertung".
    review::ReviewView* Review() { return review_; }
    QMenu* FileMenu() { return fileMenu_; }
    QMenu* EvaluationMenu() { return evaluationMenu_; }

    // The menu's entries.
    void NewTest();
    // "Neu nach Zeitvorgabe": the counts as the test designer proposes them.
    void NewTestFromTimes();
    void OpenAsked();
    void OpenReadOnlyAsked();
    void SaveCopyAs();
    void WriteSheetsPdf();
    void PrintSheets();
    // The question papers of every copy; withAnswerSheets: each copy's
    // question pages followed by its answer sheet.
    void WriteQuestionPapersPdf(bool withAnswerSheets);
    // "Lösung je Exemplar/Gruppe": every copy's or group's key as its sheet
    // shows it, and as a PDF.
    void ShowVersionKeys();
    void ReadScans();
    // "Fragen importieren": the questions of a Moodle XML, GIFT or CSV
    // file, whole or not at all, instead of the test's questions or after
    // them (asked while no page is read); undoable.
    void ImportQuestionsAsked();
    bool ImportQuestionFile(const QString& path);
    // "Fragen exportieren": the test's questions as Moodle XML or GIFT (by
    // the name chosen), for a test made here to go to Moodle.
    void ExportQuestionsAsked();
    // Reads these scans into the open test, as after choosing them.
    void ReadScanFiles(const QStringList& files);
    void ShowHandbook();
    // The second scans with other marks kept beside a stored page.
    void ResolveConflicts();
    // The sheet chosen in the evaluation, after asking; undoable.
    void RemoveSheet();
    // Empties the page history after asking: what it keeps is gone for good.
    void ClearPageHistory();
    // A layout change refused because pages are read: made in a new test
    // (a new file with a fresh test id) that the window then shows.
    void SaveChangedAsNewTest(const std::function<void(store::ExamFile&)>& change);
    // Notes written sheets (and the names printed on them) in the test file;
    // a failure is said in an error box. What the status line adds: empty
    // when all is noted.
    QString NoteSheetsWritten(model::SheetKind kind, const std::vector<model::Student>& printedNames = {});
    void ExportResultsCsv();
    void ExportResultsXlsx();
    void ExportReportPdf(bool studentPages);
    // One PDF per pupil, named by the pupil, into a folder the teacher picks.
    void ExportPupilPdfs();
    void ShowAbout();

    // Stores every field that holds typed text; false when one is refused:
    // then, unless left, its message again and the field in front.
    bool CommitTypedFields(Refused refused = Refused::GoToField);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A test file dropped is opened, scans dropped are read.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    bool OpenFileAs(const QString& path, store::ExamFile::OpenMode mode);
    QWidget* BuildStartPage();
    QWidget* BuildTestPage();
    QWidget* BuildKeyPage();
    void ShowDocument();
    void UpdatePreview();
    void FillRecentMenu();
    // Before another file or the end: typed text that was refused is lost
    // only when the user agrees.
    bool MayLeaveDocument();
    // The test file the user picks to open, after leaving the open one; empty when not.
    QString ExamFileChosen();
    // A path for a new test file, or empty (cancelled, or the file exists: said so).
    QString NewExamFileChosen();
    void Status(const QString& text);
    // The class graded with the scoring options chosen in the evaluation;
    // none (message shown, key page in front) without a complete key.
    std::optional<evaluation::ClassResults> GradedClass();
    // Before provisional results leave the program: true when the teacher
    // goes on all the same.
    bool MayExportProvisional(const evaluation::ClassResults& results);
    void ShowPageNamed(const QString& title);
    // The class list's names for the copies when the test prints them.
    std::vector<model::Student> NamesToPrint(model::SheetKind kind);
    // Where the focus goes when the place it had before a dialog is gone.
    QWidget* FocusHome() const;
    void UpdateDoubtfulActions();
    // Before question papers without answer sheets or answer sheets
    // without papers of a test whose copies have orders of their own: asked
    // once per open file; true to go on.
    bool MayPrintShuffledApart(bool papersOnly);
    // Runs the reads of the file before sheets go out; a file that cannot
    // be read (another program holds it locked) is said in one box that
    // begins with what was not done ("Die Bögen wurden nicht … gespeichert").
    // False then.
    bool ReadBeforeOutput(const QString& notDone, const std::function<void()>& read);
    // The answer sheets about to be written or printed: as what, with whose
    // names. None when they may not go out (a master the test cannot have,
    // shuffled sheets apart from their papers and not wanted so) or the
    // file cannot be read; the reason is said.
    struct SheetsGoingOut {
        model::SheetKind kind = model::SheetKind::NumberedCopies;
        std::vector<model::Student> names;
    };
    std::optional<SheetsGoingOut> SheetsAboutToGoOut(const QString& notDone);
    QString DocumentsFolder() const;

    FileChoosers choosers_;
    ExamDocument* document_;
    QStackedWidget* stack_ = nullptr;
    QTabWidget* pages_ = nullptr;
    ExamSettingsForm* settings_ = nullptr;
    QuestionsPage* questions_ = nullptr;
    AnswerKeyEditor* key_ = nullptr;
    GradeTableEditor* grades_ = nullptr;
    ClassListEditor* classList_ = nullptr;
    review::ReviewView* review_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QLabel* keyState_ = nullptr;
    QLabel* keyStateOnKeyPage_ = nullptr;
    QLabel* keyHelp_ = nullptr;
    QListWidget* recentList_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* evaluationMenu_ = nullptr;
    QList<QAction*> documentActions_;
    QString shuffledApartAskedFor_; // the file for which MayPrintShuffledApart was answered
    // Actions that change the file: off while it is open read-only.
    QList<QAction*> changingActions_;
    QLabel* readOnlyNote_ = nullptr;
};

// "Die Lösung ist vollständig." or which questions still lack it.
QString KeyStateText(const model::ExamDefinition& definition);

} // namespace boegen::window
