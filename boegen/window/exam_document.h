#pragma once
// The open test file of the window and the definition it holds. Every
// change goes through Change() or ChangeUndoably() (desktop::FileChanges,
// the pattern the evaluation's model shares): it is stored in the file at
// once, or refused with the file's German message and nothing stored. The
// undoable ones (key, grade table, class list, questions) stay steps of
// Rückgängig until another file is opened or a change that is no step
// gives the test another shape (questions, options, answer mode).

#include "model/exam_definition.h"
#include "store/exam_file.h"

#include "desktop/file_changes.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QUndoStack;
class QWidget;

namespace boegen::window {

// Whether the file or its folder is write-protected for this user, so that
// the file can only be opened for looking and exporting.
bool IsWriteProtected(const QString& path);

class ExamDocument : public QObject {
    Q_OBJECT

public:
    explicit ExamDocument(QObject* parent = nullptr);
    ~ExamDocument() override;

    bool IsOpen() const { return file_.has_value(); }
    // Only while IsOpen().
    store::ExamFile& File() { return *file_; }
    QString Path() const;
    // Opened for looking and exporting only: every change is refused.
    bool IsReadOnly() const { return file_.has_value() && file_->IsReadOnly(); }
    // The definition as stored; a default one while no file is open.
    const model::ExamDefinition& Definition() const { return definition_; }

    void Open(store::ExamFile file);

    using Step = desktop::FileChanges<store::ExamFile>::Step;

    // Runs one change of the file. A change of a read-only file, a refused input shows the message
    // window, a failing file the error box; false then, and the file is as
    // it was. On success the definition is read again and Changed() sent.
    // A change that gives the test another shape ends the undo history:
    // its older steps would not fit.
    bool Change(QWidget* owner, const Step& change);

    // Change() that is the step `what` ("Lösung, Frage 3") of UndoStack():
    // undo makes undoChange, redo the change again. The steps before stay,
    // also when the shape changes: they are undone after this one.
    bool ChangeUndoably(QWidget* owner, const QString& what, const Step& change, const Step& undoChange);
    // The same, but a change the layout lock refuses (store::LayoutLocked:
    // pages are read) goes to offer with the file's refusal instead of the
    // message window.
    using LockedOffer = std::function<void(const QString& refusal)>;
    bool ChangeUndoably(QWidget* owner, const QString& what, const Step& change, const Step& undoChange,
                        const LockedOffer& offer);
    // The part of the definition an undoable change alters.
    enum class Part { Key, Grades, ClassList };
    // The same where undo and redo set the part as it was before and after.
    bool ChangeUndoably(QWidget* owner, const QString& what, Part part, const Step& change);
    QUndoStack* UndoStack() { return changes_.UndoStack(); }
    // A change of the questions (an import) that can be undone: every
    // question with its texts and the grade table before and after are kept.
    // It and the steps before stay on the stack, also when the shape changes.
    bool ChangeQuestionsUndoably(QWidget* owner, const QString& what, const Step& change);

    // Scanned pages were stored into the file by a reading job.
    void NotifyPagesRead() { emit PagesRead(); }

signals:
    void Opened();
    void Changed();
    void PagesRead();

private:
    using Changes = desktop::FileChanges<store::ExamFile>;
    // Whether a change of the test's shape ends the undo history.
    enum class History { EndedByShape, Kept };
    // lockedRefusal: where a refusal by the layout lock goes instead of the message window.
    Changes::Store StoreFor(QWidget* owner, History history, QString* lockedRefusal = nullptr);
    bool Store(QWidget* owner, store::ExamFile& file, const Step& change, History history, QString* lockedRefusal);

    std::optional<store::ExamFile> file_;
    model::ExamDefinition definition_;
    Changes changes_;
};

} // namespace boegen::window
