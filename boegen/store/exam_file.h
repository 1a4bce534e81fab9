#pragma once
// The test file (*.bogen): one SQLite database that holds a test's
// definition, its answer key, the pages read from scans, the teacher's
// decisions and the students' names. Every change is stored at once in its
// own transaction; there is no separate save step.

#include "grading/scoring_options.h"
#include "model/exam_definition.h"
#include "model/question.h"
#include "model/read_page.h"
#include "model/sheet_kind.h"
#include "page_outcome.h"

#include "files/file_error.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace boegen::store {

inline constexpr int kSchemaVersion = 8;
// PRAGMA application_id of a test file ("BGN1"): tells it from other SQLite files.
inline constexpr int kApplicationId = 0x42474E31;

// Why a file was refused or a change failed, beside the German message.
enum class ExamFileFault {
    Other,        // missing, unreadable, write-protected, a change that failed …
    NotAExamFile, // another format or another program's database
    Damaged,      // SQLite, the header or the tables show damage
    Newer,        // written by a newer version of this program
    InUse,        // another program is writing it right now; trying again later works
    StoredRow,    // a stored row breaks the definition (StoredRowError names it)
};

// A file that cannot be created, opened, changed or copied. The message is
// German and names the file and the reason.
class ExamFileError : public common::FileError {
public:
    explicit ExamFileError(const QString& message, ExamFileFault fault = ExamFileFault::Other)
        : common::FileError(message), fault_(fault)
    {
    }
    ExamFileFault Fault() const { return fault_; }

private:
    ExamFileFault fault_;
};

// An input that breaks a rule of the definition (a count out of range, a
// key letter beyond the options …); nothing was stored. German, names the
// field or line.
class InvalidInput : public common::FileError {
public:
    using common::FileError::FileError;
};

// A change of the layout (questions, options, answer mode, digits of the
// number grid) refused because pages of the test have been read: they
// would then be read at the wrong places. The changed test is made as a new
// test (a new file with a new test id); nothing was stored.
class LayoutLocked : public InvalidInput {
public:
    using InvalidInput::InvalidInput;
};

struct StoredPage {
    long long id = 0;
    model::ReadPage page;
};

// A second scan of a stored copy and page whose marks differ.
struct PageConflict {
    long long id = 0;
    model::ReadPage second; // as the reader gave it
};

enum class ConflictChoice {
    KeepFirst,  // the stored page stays; the second scan is dropped
    KeepSecond, // the second scan replaces the stored page
    NewPupil,   // the second scan becomes a pupil of its own (a new copy number)
};

// Copy numbers of pupils beyond the numbered copies: filled masters and
// second scans made pupils of their own.
inline constexpr int kFirstExtraCopy = 1001;
inline constexpr int kMaxExtraCopy = 9999;

// A change of the read pages kept in the file's page history, so that it
// can be taken back, also after the file was closed and opened again, until
// the teacher empties the history.
enum class PageStepKind {
    Replaced, // pages replaced by other scans of them
    Removed,  // a sheet removed with its pages, second scans, name and decisions
    Dropped,  // a second scan dropped, the stored page kept
    Taken,    // a second scan taken instead of the stored page
    OwnPupil, // a second scan made a pupil of its own
};

struct PageStep {
    long long id = 0;
    PageStepKind kind = PageStepKind::Replaced;
    QString description; // German, what was done: "Bogen 5 entfernt"
    bool undone = false;
};

// What StoreReadPage did.
struct PageStoring {
    PageOutcome outcome = PageOutcome::Stored;
    // Unchanged: the pupil whose stored page has these marks when it is
    // not page.copy (a second scan of it was made a pupil of its own).
    int sameMarksCopy = 0;
    // Unchanged: the second scan kept beside the stored page (other marks
    // than it) whose marks this scan has; 0 when it has the stored page's.
    long long sameMarksSecondScan = 0;
    // Replace was asked, but the scan has no mark at all and the stored
    // page has marks: the scan is kept beside it as a second scan instead.
    bool blankNotReplacing = false;
    // Replaced: the step of the page history that keeps the replaced reading.
    long long step = 0;
};

// What ResolveConflict did.
struct ConflictResolution {
    // The copy that holds the second scan afterwards: its own for
    // KeepSecond, a new one for NewPupil, 0 for KeepFirst.
    int copy = 0;
    long long step = 0; // of the page history
};

// A teacher's decision about one box, kept over new readings.
struct TeacherDecision {
    int copy = 1;
    int page = 1;
    int question = 0;
    int option = 0;
    int idColumn = -1;
    model::BoxDecision decision = model::BoxDecision::Empty;
};

class ExamFile {
public:
    // Creates a new file (refused when the path exists) with the checked
    // definition; an empty test id gets a fresh random one. The file is
    // built under a temporary name and then moved into place. With
    // questions, the question count, the option count, the answer mode and
    // the key follow from them (see ImportQuestions).
    static ExamFile Create(const QString& path, const model::ExamDefinition& definition,
                           model::SheetKind kind = model::SheetKind::NumberedCopies,
                           const std::vector<model::Question>& questions = {});
    // ReadOnly is for looking and exporting: it works on a write-protected
    // file or folder, and every change is refused with the reason.
    enum class OpenMode { ReadWrite, ReadOnly };
    // Opens an existing test file. Refuses, unchanged, a file that is no
    // test file, is damaged, or comes from a newer program version, and for
    // ReadWrite one that is write-protected (or whose folder is: the journal
    // of each change is written beside the file a link points to). The
    // journal of a change that was killed midway is rolled back first.
    static ExamFile Open(const QString& path, OpenMode mode = OpenMode::ReadWrite);

    ExamFile(ExamFile&&) noexcept;
    ExamFile& operator=(ExamFile&&) noexcept;
    ~ExamFile();

    QString Path() const;
    bool IsReadOnly() const;
    model::ExamDefinition Definition() const;

    // Each setter checks its input (InvalidInput, nothing stored) and stores
    // it in one transaction, applied to what the file holds at that moment.
    // Changing the question count keeps the key of the questions that
    // remain and scales the grade table (the default table becomes the
    // default of the new count); changing the option count drops the
    // letters beyond the last option. OneRight is refused while a question
    // has several right options. Class list numbers must be unique and have
    // at most kMaxIdDigits digits. Definition() is the state after the last
    // change made here.
    //
    // On a test whose questions have their own size or kind, the option
    // count and the answer mode are set for every question, and new
    // questions get the shape of the last one.
    void SetTitle(const QString& title);
    void SetQuestionCount(int questionCount);
    void SetOptionCount(int optionCount);
    void SetAnswerMode(model::AnswerMode mode);
    // Each question its own options and answer mode (one shape per question;
    // a list of another length changes the question count as
    // SetQuestionCount does, new questions without a key). Letters beyond a
    // question's options are dropped; OneRight is refused for a question
    // with several right options.
    void SetQuestionShapes(const std::vector<model::QuestionShape>& shapes);
    void SetKeyOf(int question, model::OptionSet rightOptions); // question from 1
    void SetKey(const std::vector<model::OptionSet>& key);
    void SetCopies(int copies);
    void SetIdDigits(int idDigits);
    void SetClassList(const std::vector<model::Student>& students);
    void SetGrades(const model::GradeTable& grades);
    // Everything at once, in one transaction (the test id stays).
    void SetDefinition(const model::ExamDefinition& definition);
    // Each numbered copy (or, with groups 2 … 4, each group A … D) its own
    // order of questions, of options, or both (model/shuffling.h); groups
    // need a mode other than None. A new mode or other groups draw every
    // order anew from a new seed; Reshuffle draws them anew as they are.
    // The orders are then kept: every later change keeps them fitting
    // (more copies get orders of their own, the rest stay as drawn), and
    // like the layout they are locked once a page is read (LayoutLocked).
    void SetShuffling(model::ShuffleMode mode, int groups = 0);
    void Reshuffle();
    // Every setter refuses a layout change (LayoutLocked) once a page has
    // been read. Whether a change to definition moves the boxes:
    bool ChangesLayout(const model::ExamDefinition& definition) const;
    // Pages read from scans: stored pages, second scans kept beside them and
    // pages the page history keeps.
    int ReadPageCount() const;

    // The questions with their texts, one per question of the test; what is
    // right comes from the answer key (Definition().key), the one source of
    // it. A question without stored texts is model::BareQuestion. Without
    // images their names stay and their bytes are left out.
    enum class QuestionImages { Included, Left };
    std::vector<model::Question> Questions(QuestionImages images = QuestionImages::Included) const;
    model::Question QuestionAt(int question) const; // from 1
    // Whether any question has a text, an option text or an image.
    bool HasQuestionTexts() const;

    // Changes of the questions, each in one transaction: the key follows
    // from the options marked right, the question count from the questions
    // (the grade table scaled as by SetQuestionCount). Refused
    // (InvalidInput, nothing stored) is a question that breaks a rule of
    // model::CheckQuestion, with the question named, and (until each
    // question has its own) one whose option count or answer mode differs
    // from the test's. Once a page is read, only texts and rightness may
    // change: adding, removing and moving questions is refused
    // (LayoutLocked), the pupils answered the questions in their order.
    // Each change is undone by its counterpart: SetQuestion with the
    // question before, InsertQuestion by RemoveQuestion and back,
    // MoveQuestion(to, from). A change of the count scales the grade table;
    // given grades (the table before, for an undo) are stored instead, in
    // the same transaction, and checked with it; so is a given shuffle (the
    // orders stored before), which is otherwise drawn anew for the new
    // questions.
    void SetQuestion(int question, const model::Question& replacement); // question from 1
    void InsertQuestion(int position, const model::Question& question,  // position 1 … count + 1
                        const std::optional<model::GradeTable>& grades = std::nullopt,
                        const std::optional<model::Shuffling>& shuffling = std::nullopt);
    void RemoveQuestion(int question, const std::optional<model::GradeTable>& grades = std::nullopt,
                        const std::optional<model::Shuffling>& shuffling = std::nullopt);
    void MoveQuestion(int from, int to);
    // Option `from` of the question (from 0, as the letters A …) to place
    // `to`, its text, rightness and grade with it; undone by
    // MoveOption(question, to, from). Refused once a page is read, as is a
    // change of "Antworten nicht mischen" (LayoutLocked).
    void MoveOption(int question, int from, int to);
    // Questions from a question file, all or none (model::CheckImportedQuestion
    // for each): Append adds them after the last question; Replace takes
    // them instead of every question, with their option count and answer
    // mode, and is refused (LayoutLocked) once a page is read.
    enum class QuestionPlacement { Append, Replace };
    void ImportQuestions(const std::vector<model::Question>& questions, QuestionPlacement placement);
    // Every question at once, as Questions() gave them before (the undo of
    // an import, with the grade table before as for InsertQuestion):
    // another number of questions is refused once a page is read, like
    // InsertQuestion; the same number like SetQuestion. Given a shuffle
    // (the one stored before the import), its orders are stored as they
    // are, checked with the questions, instead of being drawn anew.
    void SetQuestions(const std::vector<model::Question>& questions,
                      const std::optional<model::GradeTable>& grades = std::nullopt,
                      const std::optional<model::Shuffling>& shuffling = std::nullopt);

    // Which sheets the test is printed as (numbered copies unless chosen).
    model::SheetKind KindOfSheets() const;
    void SetKindOfSheets(model::SheetKind kind);
    // Notes that sheets of the current layout were written or printed; a
    // layout change is then asked about first (by the window).
    void RecordSheetsWritten(model::SheetKind kind);
    bool SheetsWrittenForLayout() const;
    // "Namen aufdrucken": numbered copy n carries the n-th name of the class
    // list. When sheets are written so, RecordPrintedNames keeps each copy's
    // name (and number), and the evaluation knows the pupil of that copy
    // without the number grid, whatever the class list says later.
    bool PrintsNames() const;
    void SetPrintsNames(bool print);
    void RecordPrintedNames(const std::vector<model::Student>& namesByCopy);
    std::map<int, model::Student> PrintedNames() const; // by copy

    // The scoring the teacher chose; a file that never stored one gives the
    // defaults of grading::ScoringOptions (all-or-nothing, no penalty). A
    // penalty counts only with one right answer per question and is left
    // out otherwise. SetScoring refuses options that do not suit the
    // test's answer mode (InvalidInput).
    grading::ScoringOptions Scoring() const;
    bool HasStoredScoring() const;
    void SetScoring(const grading::ScoringOptions& scoring);

    // Writes a consistent copy through SQLite's backup; this file stays open
    // and the caller opens the copy when the work goes on there. Replaces a
    // file at path only once the copy is complete; refuses this file's own path.
    void SaveCopyAs(const QString& path) const;

    // Scanned pages (one per copy and page). A page of another test, or
    // with a copy, page or box out of range, is refused (InvalidInput).
    // The same reading of the same scan page again is Unchanged.
    // A scan with other marks than the stored one of its copy and page is
    // kept as a conflict (never dropped) unless replace is asked; with
    // replace it replaces the stored page and its conflicts, which the page
    // history keeps; a scan without any mark never replaces a page with
    // marks but is kept as a conflict. A second scan with the marks of the
    // page of a pupil made of an earlier second scan of that copy and page
    // (or, in files from before that was noted, with its complete student
    // number) is Unchanged.
    PageOutcome StorePage(const model::ReadPage& page, bool replace);
    // The same with what happened in detail. The replaced readings of one
    // run go into one step of the history: replacementStep is the step of
    // this run's earlier replacements (0 for none yet), continued while it
    // is the newest step.
    PageStoring StoreReadPage(const model::ReadPage& page, bool replace, long long replacementStep = 0);

    // Sorted by copy and page; boxes by question, number column and option,
    // with the teacher's decisions applied (source Teacher). Without images
    // the PNGs stay empty, for work that needs the boxes only.
    enum class PageImages { Included, Left };
    std::vector<StoredPage> Pages(PageImages images = PageImages::Included) const;
    std::optional<StoredPage> PageOf(int copy, int page) const;

    // A page of a filled master (page.master): every master sheet is a pupil
    // of its own with a copy number from kFirstExtraCopy. Its pages are
    // joined by the student number, whatever the order of the scans; a page
    // after the first without a readable number, or with a number nobody
    // has while the pupil before has none, joins previousCopy (the pupil of
    // the master page just before it in the scans) when that pupil lacks
    // it, and the join is named as doubtful. The same scan page again is
    // Unchanged.
    struct MasterPageStoring {
        PageOutcome outcome = PageOutcome::Stored;
        int copy = 0;                      // the pupil's copy number
        QString joinNote;                  // German, why the join is doubtful; empty when sure
        long long sameMarksSecondScan = 0; // as in PageStoring
    };
    MasterPageStoring StoreMasterPage(const model::ReadPage& page, int previousCopy);
    // Pupils beyond the numbered copies with the note on a doubtful join
    // of their pages (empty when sure), by copy.
    std::map<int, QString> ExtraPupils() const;

    // The copy each second scan made a pupil of its own came from, by pupil
    // (its sheets show that copy's order, model::OrderOfPupil).
    std::map<int, int> SecondScanOrigins() const;

    // Second scans waiting for the teacher, by copy and page.
    std::vector<PageConflict> Conflicts(PageImages images = PageImages::Included) const;
    // Settles one conflict in one transaction, as a step of the page
    // history. Refuses an unknown id (InvalidInput).
    ConflictResolution ResolveConflict(long long conflictId, ConflictChoice choice);
    // The copies whose stored pages carry this complete student number, by copy.
    std::vector<int> CopiesWithStudentNumber(const QString& number) const;

    // Removes the sheet of copy (a numbered copy or a pupil from 1001): its
    // pages, second scans, picked name and the teacher's decisions on it, as
    // one step of the page history; returns the step. Refuses a copy with
    // nothing read (InvalidInput).
    long long RemoveSheet(int copy);

    // The steps of the page history, oldest first.
    std::vector<PageStep> PageHistory() const;
    // Takes back the newest step not undone, or makes the oldest undone step
    // again; each in one transaction. Refuses another step, or one whose
    // pages were changed since by a reading outside the history
    // (InvalidInput, nothing changed). A new step drops the undone ones.
    void UndoPageStep(long long stepId);
    void RedoPageStep(long long stepId);
    // Drops every step and what it keeps, for good.
    void ClearPageHistory();

    // The teacher's decisions override the reader's, also after a new reading.
    void SetTeacherDecision(const TeacherDecision& decision);
    // Back to the reader's decision for that box (decision is ignored).
    void RemoveTeacherDecision(const TeacherDecision& box);
    std::vector<TeacherDecision> TeacherDecisions() const;

    // The name the teacher picked for a copy (from the class list), or
    // empty; an empty name removes the choice.
    void SetStudentName(int copy, const QString& name);
    QString StudentName(int copy) const;
    std::map<int, QString> StudentNames() const; // by copy

private:
    struct Connection;
    explicit ExamFile(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

} // namespace boegen::store
