#pragma once
// How a model of a user's file makes its changes, the same for every model
// (the window's document, the evaluation): a change runs on the open file
// at once through the model's own store, which reads the file back and
// tells the user when the file refused it. An undoable change then becomes
// a step of the undo stack: undo makes its counterpart, redo makes the
// change again, each through the store and only in the file it was made
// in (in another one the stack drops the step). A step whose undo or redo
// is refused leaves the stack (DoneCommand). Needs no window: the undo
// stack is Qt Gui.

#include "done_command.h"

#include <QString>
#include <QUndoStack>

#include <functional>
#include <utility>

namespace desktop {

template <typename File>
class FileChanges {
public:
    // One change of the file; throws when the file refuses it.
    using Step = std::function<void(File&)>;
    // Makes a step in the file; false when it was refused (the store has
    // told the user why).
    using Store = std::function<bool(File& file, const Step& step)>;

    // openFile gives the file open now, nullptr while none is.
    explicit FileChanges(std::function<File*()> openFile) : openFile_(std::move(openFile)) {}

    // Where the undoable changes go; not owned, none: they are made only.
    void SetUndoStack(QUndoStack* stack) { undo_ = stack; }
    QUndoStack* UndoStack() const { return undo_; }

    // The change made now; false without a file or when refused.
    bool Change(const Step& change, const Store& store) const
    {
        File* file = openFile_();
        return file != nullptr && store(*file, change);
    }

    // Change() and, once made, the step `what` ("Lösung, Frage 3") that
    // undo takes back by undoChange.
    bool ChangeUndoably(const QString& what, const Step& change, const Step& undoChange, const Store& store) const
    {
        if (!Change(change, store))
            return false;
        PushMade(what, change, undoChange, store);
        return true;
    }

    // A change already made in the open file (by the caller, or a step the
    // file keeps in a history of its own) as the step `what`.
    void PushMade(const QString& what, const Step& change, const Step& undoChange, const Store& store) const
    {
        File* madeIn = openFile_();
        if (undo_ == nullptr || madeIn == nullptr)
            return;
        const auto inFile = [openFile = openFile_, madeIn, store](const Step& step) {
            File* file = openFile();
            return file == madeIn && store(*file, step);
        };
        undo_->push(new DoneCommand(
            what, [inFile, undoChange] { return inFile(undoChange); }, [inFile, change] { return inFile(change); }));
    }

private:
    std::function<File*()> openFile_;
    QUndoStack* undo_ = nullptr;
};

} // namespace desktop
