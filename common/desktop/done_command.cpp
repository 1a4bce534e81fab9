#include "done_command.h"

namespace desktop {

DoneCommand::DoneCommand(const QString& text, Step undo, Step redo)
    : QUndoCommand(text), undo_(std::move(undo)), redo_(std::move(redo))
{
}

void DoneCommand::undo()
{
    Run(undo_);
}

void DoneCommand::redo()
{
    if (done_) {
        done_ = false;
        return;
    }
    Run(redo_);
}

void DoneCommand::Run(const Step& step)
{
    // Never an exception into the stack: the steps report their own failures.
    bool made = false;
    try {
        made = step();
    } catch (...) {
        made = false;
    }
    if (!made)
        setObsolete(true);
}

} // namespace desktop
