#include "exam_document.h"

#include "desktop/done_command.h"
#include "desktop/message_boxes.h"

#include <QDir>
#include <QFileInfo>
#include <QUndoStack>

namespace boegen::window {

bool IsWriteProtected(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // Each change writes its journal beside the file itself, also through a link.
    return !info.isWritable() || !QFileInfo(QFileInfo(info.canonicalFilePath()).absolutePath()).isWritable();
}

ExamDocument::ExamDocument(QObject* parent) : QObject(parent), undo_(new QUndoStack(this)) {}

ExamDocument::~ExamDocument() = default;

QString ExamDocument::Path() const
{
    return file_ ? file_->Path() : QString();
}

void ExamDocument::Open(store::ExamFile file)
{
    file_.emplace(std::move(file));
    definition_ = file_->Definition();
    undo_->clear();
    emit Opened();
    emit Changed();
}

bool ExamDocument::Change(QWidget* owner, const std::function<void(store::ExamFile&)>& change)
{
    return Apply(owner, change, false);
}

bool ExamDocument::Apply(QWidget* owner, const std::function<void(store::ExamFile&)>& change, bool keepSteps)
{
    if (!file_)
        return false;
    if (file_->IsReadOnly()) {
        desktop::ShowMessage(owner, QStringLiteral("Die Datei „%1“ ist schreibgeschützt geöffnet – nur Ansehen und "
                                                   "Ausgeben. Die Änderung wurde nicht gespeichert; die Datei ist "
                                                   "unverändert. Für Änderungen bitte mit „Speichern unter“ eine "
                                                   "beschreibbare Kopie anlegen.")
                                        .arg(QDir::toNativeSeparators(file_->Path())));
        return false;
    }
    try {
        change(*file_);
        const model::ExamDefinition before = definition_;
        definition_ = file_->Definition();
        // Older steps would not fit a test of another shape.
        if (!keepSteps && model::QuestionShapes(before) != model::QuestionShapes(definition_))
            undo_->clear();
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

bool ExamDocument::ChangeUndoably(QWidget* owner, const QString& what, Part part,
                                  const std::function<void(store::ExamFile&)>& change)
{
    const model::ExamDefinition before = definition_;
    if (!Change(owner, change))
        return false;
    const model::ExamDefinition after = definition_;
    undo_->push(new desktop::DoneCommand(
        what, [this, owner, part, before] { return Restore(owner, part, before); },
        [this, owner, part, after] { return Restore(owner, part, after); }));
    return true;
}

bool ExamDocument::ChangeQuestionsUndoably(QWidget* owner, const QString& what,
                                           const std::function<void(store::ExamFile&)>& change)
{
    if (!file_)
        return false;
    struct Questions {
        std::vector<model::Question> questions;
        model::GradeTable grades;
    };
    Questions before;
    try {
        before = {file_->Questions(), definition_.grades};
    } catch (const common::FileError& failure) {
        desktop::ShowErrorBox(owner, failure.Message());
        return false;
    }
    if (!Change(owner, change))
        return false;
    Questions after{file_->Questions(), definition_.grades};
    const auto restore = [this, owner](const Questions& state) {
        // The steps before belong to the test as it was then: they stay.
        return Apply(
            owner,
            [&](store::ExamFile& file) {
                file.SetQuestions(state.questions);
                file.SetGrades(state.grades);
            },
            true);
    };
    undo_->push(new desktop::DoneCommand(
        what, [restore, before] { return restore(before); }, [restore, after] { return restore(after); }));
    return true;
}

bool ExamDocument::Restore(QWidget* owner, Part part, const model::ExamDefinition& from)
{
    return Change(owner, [&](store::ExamFile& file) {
        switch (part) {
        case Part::Key:
            file.SetKey(from.key);
            break;
        case Part::Grades:
            file.SetGrades(from.grades);
            break;
        case Part::ClassList:
            file.SetClassList(from.classList);
            break;
        }
    });
}

} // namespace boegen::window
