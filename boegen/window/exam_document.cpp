#include "exam_document.h"

#include "desktop/message_boxes.h"

namespace boegen::window {

ExamDocument::ExamDocument(QObject* parent) : QObject(parent) {}

ExamDocument::~ExamDocument() = default;

QString ExamDocument::Path() const
{
    return file_ ? file_->Path() : QString();
}

void ExamDocument::Open(store::ExamFile file)
{
    file_.emplace(std::move(file));
    definition_ = file_->Definition();
    emit Opened();
    emit Changed();
}

bool ExamDocument::Change(QWidget* owner, const std::function<void(store::ExamFile&)>& change)
{
    if (!file_)
        return false;
    try {
        change(*file_);
        definition_ = file_->Definition();
    } catch (const store::InvalidInput& refused) {
        desktop::ShowMessage(owner, refused.Message());
        return false;
    } catch (const common::FileError& failure) {
        desktop::ShowErrorBox(owner, failure.Message());
        return false;
    }
    emit Changed();
    return true;
}

} // namespace boegen::window
