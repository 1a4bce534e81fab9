#pragma once
// The evaluation of a test file without its window: the class graded under
// the scoring stored with the file, and the teacher's box decisions and
// picked names stored as undoable steps. After each step the class is
// graded again from what the file holds, also when the file refused it.
// The best guesser's chances come from a worker thread: those computed
// before at once, the others pending until ChancesChanged().

#include "chance_worker.h"
#include "doubtful_boxes.h"

#include "evaluation/class_results.h"
#include "grading/scoring_options.h"
#include "model/exam_definition.h"
#include "model/read_page.h"

#include "desktop/file_changes.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <set>

class QUndoStack;

namespace boegen::store {
class ExamFile;
enum class ConflictChoice;
} // namespace boegen::store

namespace boegen::review {

class ClassReview : public QObject {
    Q_OBJECT

public:
    explicit ClassReview(QObject* parent = nullptr);

    // The file to evaluate, not owned; nullptr while none is open. The
    // caller keeps it open until it sets another one. The results wait
    // for the next Load().
    void SetFile(store::ExamFile* file);
    store::ExamFile* File() const { return file_; }
    // Where the decisions and names go as undoable steps; not owned.
    void SetUndoStack(QUndoStack* stack) { changes_.SetUndoStack(stack); }

    // Reads the file and grades the class; Loaded() follows.
    void Load();
    // The graded class; none without a file, without a complete key or
    // when the file could not be read: Problem() says why.
    const std::optional<evaluation::ClassResults>& Results() const { return results_; }
    const QString& Problem() const { return problem_; }
    // The problem is an incomplete key, which the key editor completes.
    bool KeyMissing() const { return keyMissing_; }
    // Some chance of the results is still being computed, or failed.
    bool ChancesPending() const;
    // Why the pending chances could not be computed (German, for the view);
    // empty while they are being computed. The next grading tries again.
    const QString& ChanceFailure() const { return chanceFailure_; }
    // For tests: handles the window's events until every chance is in.
    void WaitForChances();

    // Whether the test has questions of this answer mode (the scoring rules that apply).
    bool HasQuestionsOf(model::AnswerMode mode) const
    {
        return mode == model::AnswerMode::OneRight ? someOneRight_ : someSeveralRight_;
    }
    grading::ScoringOptions Options() const { return options_; }
    // Stored with the file at once as one undoable step, so that the command line and the
    // exports grade alike; then the class is graded again.
    void SetOptions(const grading::ScoringOptions& options);
    // A read-only file keeps the scoring it has.
    bool OptionsChangeable() const;

    const evaluation::StudentRow* RowOf(int copy) const;
    const model::ReadPage* PageOf(int copy, int page) const;
    const model::ReadBox* BoxAt(const BoxPosition& position) const;
    // The name the teacher picked from the class list; empty if none.
    QString PickedName(int copy) const;
    // The boxes of the class that wait for the teacher; 0 without results.
    int DoubtfulBoxCount() const;
    // The doubtful answer box of the class after (or before) `from`,
    // wrapping around; none when no box waits for the teacher.
    std::optional<BoxPosition> DoubtfulAfter(const std::optional<BoxPosition>& from, Direction direction) const;

    // Each is one undoable step; true when the file took it. The decision
    // is the teacher's and stays when the scan is read again.
    bool CycleDecision(const BoxPosition& position);
    bool SetDecision(const BoxPosition& position, model::BoxDecision decision);
    // Back to what the reader decided.
    bool UseReaderDecision(const BoxPosition& position);
    bool StoreName(int copy, const QString& name);

    // The file's page history (replaced pages, removed sheets, choices on
    // second scans) as steps of the undo stack: each step the file holds,
    // not undone and not pushed yet, oldest first. After opening a file and
    // after each reading; a read-only file has none to take back.
    void AdoptPageHistory();
    // Each one step of the page history and of the undo stack; true when stored.
    bool RemoveSheet(int copy);
    bool ResolveConflict(long long conflictId, store::ConflictChoice choice);
    // Drops the file's page history for good. The undo stack then forgets
    // every step, as it cannot keep the page steps apart from the others.
    bool ClearPageHistory();
    QUndoStack* UndoStack() const { return changes_.UndoStack(); }

signals:
    // Graded again, or Problem() tells why not.
    void Loaded();
    // A step at this box is made, undone or redone; sent before the class
    // is graded again, so that a view shows the box with the new results.
    void ChangingBox(const BoxPosition& position);
    // A decision, a name or the scoring was stored.
    void ResultsChanged();
    // The file refused a change; the message names the file and why. The
    // class is graded from what the file holds.
    void ChangeRefused(const QString& message);
    // Chances that were pending are in the results now, or ChanceFailure() says why not.
    void ChancesChanged();

private:
    using Changes = desktop::FileChanges<store::ExamFile>;
    using Step = Changes::Step;

    void Grade();
    // Asks the worker for the pending chances of the results.
    void ComputeChances();
    // Step `what` that undo takes back; true when stored.
    bool ChangeUndoably(const QString& what, const Step& change, const Step& undoChange,
                        const std::optional<BoxPosition>& at);
    // True when stored; a refused change is reported and the file read back.
    bool Store(store::ExamFile& file, const Step& change, const std::optional<BoxPosition>& at);
    // Store() for the change pattern; a step at a box tells the view first.
    Changes::Store StoreAt(const std::optional<BoxPosition>& at);
    // Sets the box back to how it is stored now: the teacher's decision or the reader's.
    Step RestoreOf(const BoxPosition& position) const;
    // The page history's step id as an undo step.
    void PushPageStep(long long id);

    store::ExamFile* file_ = nullptr;
    Changes changes_{[this] { return file_; }};
    // The steps of the page history pushed onto the undo stack.
    std::set<long long> adopted_;
    std::optional<evaluation::ClassResults> results_;
    QString problem_;
    QString chanceFailure_;
    bool keyMissing_ = false;
    bool someOneRight_ = true;
    bool someSeveralRight_ = false;
    grading::ScoringOptions options_;
    ChanceWorker* chances_;
    int grading_ = 0; // counts the gradings, so that late chances find their own
};

} // namespace boegen::review
