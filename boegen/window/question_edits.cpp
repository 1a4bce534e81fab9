/*
 * Turns each edit of a question into two steps on the exam file, one that makes the change and one
 * that takes it back, and hands both to the document as a single undoable change. The edits work
 * out what undo will need from the file as it stands, then pass the pair to Make, which asks about
 * printed sheets where the edit's Reach calls for it. The steps capture their data by value
 * because undo and redo run them after the edit's own call has returned.
 */
#include "question_edits.h"

#include "exam_document.h"
#include "loss_question.h"

#include "desktop/message_boxes.h"
#include "model/rich_text.h"
#include "model/shuffling.h"
#include "store/exam_file.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace boegen::window {

// Images belong to the question as a whole, so the names are gathered from its text and its
// options before one is dropped. With images a.png and b.png, of which only the second option
// shows b.png, a.png goes and b.png stays.
void DropUnshownImages(model::Question& question)
{
    QStringList shown = model::ImagesIn(question.text);
    for (const model::QuestionOption& option : question.options)
        shown << model::ImagesIn(option.text);
    std::erase_if(question.images, [&shown](const model::QuestionImage& image) { return !shown.contains(image.name); });
}

QuestionEdits::QuestionEdits(ExamDocument* document, QWidget* owner) : document_(document), owner_(owner) {}

// Runs edit on a copy and compares it with the stored question. Both steps write a whole question,
// so undo also puts back whatever else edit touched, not just one field.
bool QuestionEdits::Change(int question, const QString& what, Reach reach,
                           const std::function<void(model::Question&)>& edit)
{
    const std::optional<model::Question> stored = Stored(question);
    if (!stored)
        return false;
    const model::Question before = *stored;
    model::Question after = before;
    edit(after);
    // An edit without effect also returns true: the caller sees no failure, but no undo step is
    // made and no question is asked.
    if (after == before)
        return true;
    // The file draws every order anew when a question's options are fixed or freed.
    if (reach == Reach::Content && after.keepOptionOrder != before.keepOptionOrder
        && model::ShufflesOptions(document_->Definition().shuffling.mode))
        reach = Reach::Shuffle;
    return Make(
        what, reach, [question, after](store::ExamFile& file) { file.SetQuestion(question, after); },
        [question, before](store::ExamFile& file) { file.SetQuestion(question, before); });
}

namespace {

// Another number of questions draws a shuffled test's orders anew. Undo
// brings back the orders stored before, redo those the change drew, as
// long as the shuffle is the one the other step left (not changed since
// by "Mischen" or more copies); otherwise it is fitted to the questions.
struct ShuffleSteps {
    model::Shuffling before;
    std::optional<model::Shuffling> drawn; // by the change, once made
};

// Gives back kept only while the file still holds the shuffle left by the opposite step. Say the
// change turned S0 into S1: undo finds S1 and returns S0, redo finds S0 and returns S1. If the
// shuffle became S2 in between, the comparison fails and nullopt leaves the fitting to the file.
std::optional<model::Shuffling> KeptShuffle(const store::ExamFile& file, const std::optional<model::Shuffling>& left,
                                            const std::optional<model::Shuffling>& kept)
{
    if (!left || !kept || file.Definition().shuffling != *left)
        return std::nullopt;
    return kept;
}

} // namespace

bool QuestionEdits::Insert(int position, const model::Question& question)
{
    if (!document_->IsOpen())
        return false;
    const model::GradeTable grades = document_->Definition().grades;
    // Held by a shared pointer because the change fills in drawn and undo reads it; copies of the
    // two lambdas must go on using the same ShuffleSteps.
    const auto shuffles = std::make_shared<ShuffleSteps>(ShuffleSteps{document_->Definition().shuffling, {}});
    return Make(
        QStringLiteral("Frage %1 eingefügt").arg(position), Reach::Layout,
        [position, question, shuffles](store::ExamFile& file) {
            // On the first run drawn is still empty, so KeptShuffle yields nullopt and the file
            // settles the shuffle itself. The next line records the result for undo and for a
            // later redo.
            file.InsertQuestion(position, question, std::nullopt, KeptShuffle(file, shuffles->before, shuffles->drawn));
            shuffles->drawn = file.Definition().shuffling;
        },
        [position, grades, shuffles](store::ExamFile& file) {
            file.RemoveQuestion(position, grades, KeptShuffle(file, shuffles->drawn, shuffles->before));
        });
}

bool QuestionEdits::Remove(int question)
{
    // Read before the step is built, since undo inserts this copy again. A question that cannot be
    // read is therefore not removed.
    const std::optional<model::Question> removed = Stored(question);
    if (!removed)
        return false;
    const model::GradeTable grades = document_->Definition().grades;
    const auto shuffles = std::make_shared<ShuffleSteps>(ShuffleSteps{document_->Definition().shuffling, {}});
    return Make(
        QStringLiteral("Frage %1 entfernt").arg(question), Reach::Layout,
        [question, shuffles](store::ExamFile& file) {
            file.RemoveQuestion(question, std::nullopt, KeptShuffle(file, shuffles->before, shuffles->drawn));
            shuffles->drawn = file.Definition().shuffling;
        },
        [question, lost = *removed, grades, shuffles](store::ExamFile& file) {
            file.InsertQuestion(question, lost, grades, KeptShuffle(file, shuffles->drawn, shuffles->before));
        });
}

bool QuestionEdits::Move(int from, int to)
{
    if (!document_->IsOpen())
        return false;
    // Between questions of other sizes or kinds the boxes move too.
    std::vector<model::QuestionShape> shapes = model::QuestionShapes(document_->Definition());
    const std::vector<model::QuestionShape> before = shapes;
    const auto count = static_cast<int>(shapes.size());
    // Plays the move through on the shapes alone to see whether the boxes shift. Moving 1 to 3
    // turns A B C into B C A, which is Reach::Layout; with A A A nothing differs and it stays
    // Reach::Order. Numbers out of range leave the shapes as they were.
    if (from >= 1 && to >= 1 && from <= count && to <= count) {
        const model::QuestionShape moved = shapes[static_cast<std::size_t>(from - 1)];
        shapes.erase(shapes.begin() + (from - 1));
        shapes.insert(shapes.begin() + (to - 1), moved);
    }
    return Make(
        QStringLiteral("Frage %1 %2")
            .arg(from)
            .arg(to < from ? QStringLiteral("nach oben") : QStringLiteral("nach unten")),
        shapes == before ? Reach::Order : Reach::Layout,
        [from, to](store::ExamFile& file) { file.MoveQuestion(from, to); },
        [from, to](store::ExamFile& file) { file.MoveQuestion(to, from); });
}

// Questions count from 1 here, options from 0. Undo is the same move with the places swapped: 0 to
// 2 makes A B C into B C A, and 2 to 0 restores it.
bool QuestionEdits::MoveOption(int question, int from, int to)
{
    return Make(
        QStringLiteral("Frage %1: Antwort %2 %3")
            .arg(question)
            .arg(model::OptionLetter(from))
            .arg(to < from ? QStringLiteral("nach oben") : QStringLiteral("nach unten")),
        Reach::Order, [question, from, to](store::ExamFile& file) { file.MoveOption(question, from, to); },
        [question, from, to](store::ExamFile& file) { file.MoveOption(question, to, from); });
}

std::optional<model::Question> QuestionEdits::Stored(int question) const
{
    if (!document_->IsOpen())
        return std::nullopt;
    try {
        return document_->File().QuestionAt(question);
    } catch (const common::FileError& failure) {
        desktop::ShowErrorBox(owner_, failure.Message());
        return std::nullopt;
    }
}

bool QuestionEdits::Make(const QString& what, Reach reach, const Step& change, const Step& undoChange)
{
    if (!document_->IsOpen())
        return false;
    store::ExamFile& file = document_->File();
    // Under read pages the file refuses such an edit itself, with the offer below.
    if (reach != Reach::Content
        && !AskBeforeChangingPrintedSheets(owner_, file,
                                           reach == Reach::Layout      ? PrintedSheetsChange::Layout
                                               : reach == Reach::Order ? PrintedSheetsChange::Order
                                                                       : PrintedSheetsChange::Shuffle))
        return false;
    // The handler keeps its own copy of change, so that the refused edit can be passed on to the
    // offer of a new test.
    return document_->ChangeUndoably(owner_, what, change, undoChange, [this, change](const QString& refusal) {
        OfferNewTest(owner_, refusal, newTestSaver_, change);
    });
}

} // namespace boegen::window
