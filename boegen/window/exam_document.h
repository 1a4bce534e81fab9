#pragma once
// The open test file of the window and the definition it holds. Every
// change goes through Change(): it is stored in the file at once, or
// refused with the file's German message and nothing stored. Changes of
// the key, the grade table and the class list can be undone until another
// file is opened or the test's shape (questions, options, answer mode)
// changes.

#include "model/exam_definition.h"
#include "store/exam_file.h"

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

    // Runs one change of the file. A change of a read-only file, a refused input shows the message
    // window, a failing file the error box; false then, and the file is as
    // it was. On success the definition is read again and Changed() sent.
    bool Change(QWidget* owner, const std::function<void(store::ExamFile&)>& change);

    // The part of the definition an undoable change alters.
    enum class Part { Key, Grades, ClassList };
    // Change() that can be undone: the part before and after is kept as
    // the step `what` ("Lösung, Frage 3") of UndoStack().
    bool ChangeUndoably(QWidget* owner, const QString& what, Part part,
                        const std::function<void(store::ExamFile&)>& change);
    QUndoStack* UndoStack() { return undo_; }
    // A change of the questions (an import) that can be undone: every
    // question with its texts and the grade table before and after are kept.
    // It stays on the stack although the test's shape changes.
    bool ChangeQuestionsUndoably(QWidget* owner, const QString& what,
                                 const std::function<void(store::ExamFile&)>& change);

    // Scanned pages were stored into the file by a reading job.
    void NotifyPagesRead() { emit PagesRead(); }

signals:
    void Opened();
    void Changed();
    void PagesRead();

private:
    std::optional<store::ExamFile> file_;
    bool Restore(QWidget* owner, Part part, const model::ExamDefinition& from);
    // Change() that keeps the older steps when keepSteps, also when the shape changes.
    bool Apply(QWidget* owner, const std::function<void(store::ExamFile&)>& change, bool keepSteps);

    model::ExamDefinition definition_;
    QUndoStack* undo_;
};

} // namespace boegen::window
