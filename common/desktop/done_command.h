#pragma once
// An undo step for a change that is already made when it is pushed: the
// first redo() does nothing. A step that is refused (it has told the user
// why) leaves the stack, which then no longer matches the file there.

#include <QString>
#include <QUndoCommand>

#include <functional>

namespace desktop {

class DoneCommand : public QUndoCommand {
public:
    // True when the step was made.
    using Step = std::function<bool()>;

    DoneCommand(const QString& text, Step undo, Step redo);

    void undo() override;
    void redo() override;

private:
    void Run(const Step& step);

    Step undo_;
    Step redo_;
    bool done_ = true;
};

} // namespace desktop
