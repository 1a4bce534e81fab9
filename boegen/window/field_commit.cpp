#include "field_commit.h"

#include "desktop/handler_guard.h"

#include <QLineEdit>

namespace boegen::window {

FieldCommit::FieldCommit(QLineEdit* edit, Store store) : QObject(edit), edit_(edit), store_(std::move(store))
{
    connect(edit_, &QLineEdit::editingFinished, this,
            [this] { desktop::RunGuarded(edit_->window(), [this] { Commit(false); }); });
}

bool FieldCommit::HoldsTypedText() const
{
    return edit_->isModified();
}

bool FieldCommit::CommitIfEdited()
{
    Commit(true);
    return !edit_->isModified();
}

void FieldCommit::ShowStored(const QString& text)
{
    if (edit_->text() != text)
        edit_->setText(text);
    edit_->setModified(false);
    refused_ = false;
}

void FieldCommit::Commit(bool repeatMessage)
{
    // The message box takes the focus away, which finishes the editing again.
    if (committing_ || !edit_->isModified())
        return;
    const QString text = edit_->text();
    if (refused_ && text == refusedText_ && !repeatMessage)
        return;
    // Not typed any more while it is stored: the window then shows the
    // stored value ("020" becomes "20").
    committing_ = true;
    edit_->setModified(false);
    const bool stored = store_(text);
    committing_ = false;
    refused_ = !stored;
    if (!stored) {
        edit_->setModified(true);
        refusedText_ = text;
    }
}

} // namespace boegen::window
