// The questions with their texts: read with the answer key, changed
// question by question or imported whole, each change one transaction.

#include "exam_file.h"

#include "model/count_text.h"

#include "definition_rows.h"
#include "exam_file_connection.h"
#include "layout_lock.h"
#include "question_rows.h"
#include "sql_access.h"

#include "model/shuffling.h"

#include <algorithm>
#include <numeric>

namespace boegen::store {

namespace {

// Reads and changes the questions of a stored test while keeping its definition in step. The
// mutators hand ChangeQuestions a function that edits a definition and question list read fresh
// from the file. ChangeQuestions then fits key, shapes, grades and shuffling to the edited list,
// refuses what pages already read no longer allow, and only then writes. A refusal is an
// exception, so an edit needs no undoing by its caller. Questions are numbered from 1 in the calls
// and from 0 in the lists, while options count from 0 in both.
void RefuseUnknownQuestion(int question, int count)
{
    if (question < 1 || question > count)
        throw InvalidInput(QStringLiteral("Frage %1 gibt es nicht; der Test hat %2.")
                               .arg(question)
                               .arg(model::CountText(count, QStringLiteral("Frage"), QStringLiteral("Fragen"))));
}

// What a change puts in another order.
enum class NewOrder { None, OfQuestions, OfOptions };

// The pupils answered the questions and options in the order printed, and
// the question paper said whether the options were mixed.
void RefuseNewOrderAfterReading(const QSqlDatabase& database, const QString& path,
                                const std::vector<model::Question>& before, const std::vector<model::Question>& after,
                                NewOrder order)
{
    // Questions are compared place by place up to the shorter list, and the loop stops at the
    // first differing flag, so flagQuestion is then that question's number counted from 1. Without
    // a difference it holds the last place compared and is not used.
    bool flagChanged = false;
    int flagQuestion = 0;
    for (std::size_t i = 0; i < before.size() && i < after.size() && !flagChanged; ++i) {
        flagChanged = before[i].keepOptionOrder != after[i].keepOptionOrder;
        flagQuestion = static_cast<int>(i) + 1;
    }
    // An edit that keeps order and flags, such as a corrected text, passes here without counting
    // the pages.
    if (order == NewOrder::None && !flagChanged)
        return;
    const int pages = CountReadPages(database, path);
    if (pages == 0)
        return;
    const QString read = pages == 1 ? QStringLiteral("ist eine Seite") : QStringLiteral("sind %1 Seiten").arg(pages);
    if (order == NewOrder::OfQuestions)
        throw LayoutLocked(QStringLiteral("Fragen: Von diesem Test %1 schon eingelesen. Die Schüler haben die "
                                          "Fragen in dieser Reihenfolge beantwortet; sie bleibt. Die geänderte "
                                          "Fassung bitte als neuen Test speichern.")
                               .arg(read));
    if (order == NewOrder::OfOptions) {
        // Finds the first question that differs, to name it in the message: with questions 1 and 2
        // equal and 3 changed, moved ends at 2 and the text says 3. The bound moved + 1 stops at
        // the last question, so the number stays within the list even if nothing differs.
        std::size_t moved = 0;
        while (moved + 1 < before.size() && moved + 1 < after.size() && before[moved] == after[moved])
            ++moved;
        throw LayoutLocked(QStringLiteral("Frage %1, Antworten: Von diesem Test %2 schon eingelesen. Die Schüler "
                                          "haben die Antworten in dieser Reihenfolge angekreuzt; sie bleibt. Die "
                                          "geänderte Fassung bitte als neuen Test speichern.")
                               .arg(moved + 1)
                               .arg(read));
    }
    // Reached only when the order is None and a flag changed; a moved question or option has
    // already thrown its own message.
    throw LayoutLocked(QStringLiteral("Frage %1, „Antworten nicht mischen“: Von diesem Test %2 schon eingelesen; "
                                      "die Antworten bleiben, wie sie gedruckt wurden. Die geänderte Fassung bitte "
                                      "als neuen Test speichern.")
                           .arg(flagQuestion)
                           .arg(read));
}

// Given grades (the table before a change of the count, brought back by
// its undo) instead of the scaled table: FitDefinitionToQuestions scales
// only when the count it is given differs from the questions'.
void KeepGrades(model::ExamDefinition& definition, const std::vector<model::Question>& questions,
                const std::optional<model::GradeTable>& grades)
{
    if (!grades)
        return;
    // The count comes from the list, so a caller must insert, erase or replace before calling
    // this. After removing one of 10 questions it is 9, FitDefinitionToQuestions finds 9 on both
    // sides, and the given table stays untouched.
    definition.questionCount = static_cast<int>(questions.size());
    definition.grades = *grades;
}

// A given shuffle (the orders before, for an undo) instead of one drawn anew.
void KeepShuffling(model::ExamDefinition& definition, const std::optional<model::Shuffling>& shuffling)
{
    // Callers giving a shuffle also pass Shuffle::Given; with Fitted, ChangeQuestions would run
    // FitShuffling over these orders and could alter them.
    if (shuffling)
        definition.shuffling = *shuffling;
}

} // namespace

QString QuestionLabel(int question, const model::Question& texts)
{
    if (texts.title.trimmed().isEmpty())
        return QStringLiteral("Frage %1").arg(question);
    // The title goes in last, so a "%1" typed in a title is kept as text and not taken for a
    // placeholder.
    return QStringLiteral("Frage %1 („%2“)").arg(question).arg(texts.title.trimmed());
}

void FitDefinitionToQuestions(model::ExamDefinition& definition, const std::vector<model::Question>& questions)
{
    // Throws before it touches the definition: the count and every question are checked first, and
    // only then are grades, shapes and key adapted.
    const auto count = static_cast<int>(questions.size());
    if (count < model::kMinQuestions || count > model::kMaxQuestions)
        throw InvalidInput(QStringLiteral("Der Test hätte %1 Fragen; erlaubt sind %2 bis %3.")
                               .arg(count)
                               .arg(model::kMinQuestions)
                               .arg(model::kMaxQuestions));
    for (int i = 0; i < count; ++i) {
        const model::Question& question = questions[static_cast<std::size_t>(i)];
        // Both strings go into a single arg call, which replaces them in one pass; with two
        // chained calls a "%2" inside a title would be filled with the reason.
        if (const model::QuestionCheck check = model::CheckQuestion(question); !check.ok())
            throw InvalidInput(QStringLiteral("%1: %2").arg(QuestionLabel(i + 1, question), check.reason));
    }
    // definition.questionCount must still be the count the grade table was made for, as the
    // scaling needs the old and the new number. Equal counts leave the table as it is, which is
    // what KeepGrades relies on.
    if (count != definition.questionCount)
        definition.grades = GradesForQuestionCount(definition.grades, definition.questionCount, count);
    model::SetShapesAndKeyOf(definition, questions);
}

void ExamFile::Connection::ChangeQuestions(
    const std::function<void(model::ExamDefinition&, std::vector<model::Question>&)>& change, Order order,
    const std::vector<int>* movedFrom, Shuffle shuffle)
{
    // The definition is read again inside the transaction and not taken from the member, so the
    // checks and the edit work on what the file holds now.
    const QSqlDatabase database = Database();
    Transaction transaction(database, path);
    model::ExamDefinition changed = ReadDefinition(database, path);
    const model::ExamDefinition before = changed;
    // Pictures are read too, because this list is the basis for both the comparison and the rows
    // written back. It stays unedited beside the working copy, since fitting the shuffle, the
    // refusals and the final loop need old and new side by side.
    const std::vector<model::Question> questionsBefore =
        ReadQuestions(database, path, changed, QuestionImages::Included);
    std::vector<model::Question> questions = questionsBefore;
    change(changed, questions);
    FitDefinitionToQuestions(changed, questions);
    // Tested after the edit, so a shuffle set by KeepShuffling counts here. movedFrom is looked at
    // only now because MoveQuestion fills it during the edit; a missing list or one of another
    // length is passed on as empty, meaning no known moves.
    if (changed.shuffling.Active() && shuffle == Shuffle::Fitted)
        model::FitShuffling(before, KeptOptionOrders(questionsBefore), changed, KeptOptionOrders(questions),
                            movedFrom != nullptr && movedFrom->size() == questions.size() ? *movedFrom
                                                                                          : std::vector<int>{});
    // The last checks come before the first write: the definition as a whole, then the layout,
    // then the order. They need the fitted definition and so cannot run earlier.
    if (const QString broken = model::CheckDefinition(changed); !broken.isEmpty())
        throw InvalidInput(broken);
    RefuseLayoutChangeAfterReading(database, path, before, changed);
    RefuseNewOrderAfterReading(database, path, questionsBefore, questions,
                               order == Order::QuestionsMoved     ? NewOrder::OfQuestions
                                   : order == Order::OptionsMoved ? NewOrder::OfOptions
                                                                  : NewOrder::None);
    WriteTestRow(database, path, changed);
    WriteQuestionShapes(database, path, changed.shapes);
    WriteKey(database, path, changed.key);
    WriteGrades(database, path, changed.grades);
    // The loop below visits only the questions that remain. After a test shrinks from 5 to 4,
    // nothing there would touch the rows of question 5.
    DropQuestionRowsBeyond(database, path, changed);
    if (changed.shuffling != before.shuffling)
        WriteShuffling(database, path, changed.shuffling);
    // Rows belong to a place, not to a question, so each place whose content differs is written.
    // Inserting at place 2 of 4 shifts the later ones: places 2 to 4 are compared with their
    // former neighbours, place 5 is new, and question 1 is left alone.
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (i >= questionsBefore.size() || questions[i] != questionsBefore[i])
            WriteQuestionRows(database, path, static_cast<int>(i) + 1, questions[i]);
    }
    transaction.Commit();
    // Set only after the commit, so an exception further up leaves the definition in memory
    // matching the file.
    definition = changed;
}

std::vector<model::Question> ExamFile::Questions(QuestionImages images) const
{
    return ReadQuestions(connection_->Database(), connection_->path, connection_->definition, images);
}

model::Question ExamFile::QuestionAt(int question) const
{
    // Checked first so that a wrong number gives InvalidInput with a readable text, not the
    // out_of_range of at().
    RefuseUnknownQuestion(question, connection_->definition.questionCount);
    return Questions().at(static_cast<std::size_t>(question - 1));
}

bool ExamFile::HasQuestionTexts() const
{
    return HasQuestionRows(connection_->Database(), connection_->path);
}

void ExamFile::SetQuestion(int question, const model::Question& replacement)
{
    connection_->ChangeQuestions(
        [&](model::ExamDefinition& d, std::vector<model::Question>& questions) {
            // Checked inside the edit against the count just read; the index below has no bounds
            // check of its own.
            RefuseUnknownQuestion(question, d.questionCount);
            questions[static_cast<std::size_t>(question - 1)] = replacement;
        },
        Connection::Order::Kept);
}

void ExamFile::InsertQuestion(int position, const model::Question& question,
                              const std::optional<model::GradeTable>& grades,
                              const std::optional<model::Shuffling>& shuffling)
{
    connection_->ChangeQuestions(
        [&](model::ExamDefinition& d, std::vector<model::Question>& questions) {
            // One place past the end is allowed and appends: with 4 questions, position 5 is valid
            // and 6 is refused. Appending too is passed as QuestionsMoved, so it is refused once a
            // page has been read.
            if (position < 1 || position > d.questionCount + 1)
                throw InvalidInput(QStringLiteral("Eine neue Frage kann an den Stellen 1 bis %1 stehen, nicht an %2.")
                                       .arg(d.questionCount + 1)
                                       .arg(position));
            questions.insert(questions.begin() + (position - 1), question);
            KeepGrades(d, questions, grades);
            KeepShuffling(d, shuffling);
        },
        Connection::Order::QuestionsMoved, nullptr,
        shuffling ? Connection::Shuffle::Given : Connection::Shuffle::Fitted);
}

void ExamFile::RemoveQuestion(int question, const std::optional<model::GradeTable>& grades,
                              const std::optional<model::Shuffling>& shuffling)
{
    connection_->ChangeQuestions(
        [&](model::ExamDefinition& d, std::vector<model::Question>& questions) {
            RefuseUnknownQuestion(question, d.questionCount);
            // FitDefinitionToQuestions would refuse the shortened list as well, but only with the
            // general message about the allowed range.
            if (d.questionCount == model::kMinQuestions)
                throw InvalidInput(QStringLiteral("Frage %1 ist die einzige Frage des Tests; ein Test braucht "
                                                  "mindestens eine.")
                                       .arg(question));
            questions.erase(questions.begin() + (question - 1));
            KeepGrades(d, questions, grades);
            KeepShuffling(d, shuffling);
        },
        Connection::Order::QuestionsMoved, nullptr,
        shuffling ? Connection::Shuffle::Given : Connection::Shuffle::Fitted);
}

void ExamFile::MoveQuestion(int from, int to)
{
    // Lives outside the edit because ChangeQuestions takes its address before the edit fills it.
    std::vector<int> movedFrom;
    connection_->ChangeQuestions(
        [&](model::ExamDefinition& d, std::vector<model::Question>& questions) {
            RefuseUnknownQuestion(from, d.questionCount);
            RefuseUnknownQuestion(to, d.questionCount);
            model::Question moved = questions[static_cast<std::size_t>(from - 1)];
            questions.erase(questions.begin() + (from - 1));
            questions.insert(questions.begin() + (to - 1), std::move(moved));
            // Repeats the move on the indices 0, 1, 2 …, so entry i tells which old index now
            // stands at i. Moving question 1 to place 3 of 4 turns 0 1 2 3 into 1 2 0 3. The place
            // to counts in the list after the erase, as for the questions above.
            movedFrom.resize(questions.size());
            std::iota(movedFrom.begin(), movedFrom.end(), 0);
            movedFrom.erase(movedFrom.begin() + (from - 1));
            movedFrom.insert(movedFrom.begin() + (to - 1), from - 1);
        },
        from == to ? Connection::Order::Kept : Connection::Order::QuestionsMoved, &movedFrom);
}

void ExamFile::MoveOption(int question, int from, int to)
{
    connection_->ChangeQuestions(
        [&](model::ExamDefinition& d, std::vector<model::Question>& questions) {
            RefuseUnknownQuestion(question, d.questionCount);
            std::vector<model::QuestionOption>& options = questions[static_cast<std::size_t>(question - 1)].options;
            const auto count = static_cast<int>(options.size());
            // Both ends are checked before anything moves. Options count from 0 here, so with four
            // options 0 to 3 are valid, shown to the teacher as A to D.
            for (const int option : {from, to}) {
                if (option < 0 || option >= count)
                    throw InvalidInput(QStringLiteral("Frage %1 hat keine Antwort %2; sie hat die Antworten A bis %3.")
                                           .arg(question)
                                           .arg(model::OptionLetter(option))
                                           .arg(model::OptionLetter(count - 1)));
            }
            model::QuestionOption moved = options[static_cast<std::size_t>(from)];
            options.erase(options.begin() + from);
            options.insert(options.begin() + to, std::move(moved));
            // The copies printed show the same options where they did.
            model::MoveOptionInOrders(d.shuffling, question - 1, from, to);
        },
        from == to ? Connection::Order::Kept : Connection::Order::OptionsMoved);
}

void ExamFile::ImportQuestions(const std::vector<model::Question>& imported, QuestionPlacement placement)
{
    // Checked before the transaction so that messages count within the imported file: its second
    // question is called 2 here, whereas FitDefinitionToQuestions would call it 12 when appended
    // to a test of 10.
    for (std::size_t i = 0; i < imported.size(); ++i) {
        if (const model::QuestionCheck check = model::CheckImportedQuestion(imported[i]); !check.ok())
            throw InvalidInput(QStringLiteral("%1 der Datei: %2")
                                   .arg(QuestionLabel(static_cast<int>(i) + 1, imported[i]), check.reason));
    }
    if (imported.empty())
        throw InvalidInput(QStringLiteral("Es gibt keine Fragen zu übernehmen."));
    // Gives replacing a message of its own. The order check in ChangeQuestions would refuse it
    // too, as Replace is passed as QuestionsMoved.
    if (placement == QuestionPlacement::Replace) {
        if (const int pages = ReadPageCount(); pages > 0)
            throw LayoutLocked(
                QStringLiteral("Die Fragen lassen sich nicht ersetzen: Von diesem Test %1 schon "
                               "eingelesen. Neue Fragen bitte in einem neuen Test anlegen.")
                    .arg(pages == 1 ? QStringLiteral("ist eine Seite") : QStringLiteral("sind %1 Seiten").arg(pages)));
    }
    connection_->ChangeQuestions(
        [&](model::ExamDefinition&, std::vector<model::Question>& questions) {
            if (placement == QuestionPlacement::Replace) {
                questions = imported;
                return;
            }
            // Only appending needs this sum, and checking before the insert lets the message name
            // the file's share. A replacing list that is too long is refused by
            // FitDefinitionToQuestions.
            if (questions.size() + imported.size() > static_cast<std::size_t>(model::kMaxQuestions))
                throw InvalidInput(QStringLiteral("Mit %1 hätte der Test %2 Fragen; erlaubt sind höchstens %3.")
                                       .arg(imported.size() == 1
                                                ? QStringLiteral("der 1 Frage der Datei")
                                                : QStringLiteral("den %1 Fragen der Datei").arg(imported.size()))
                                       .arg(questions.size() + imported.size())
                                       .arg(model::kMaxQuestions));
            questions.insert(questions.end(), imported.begin(), imported.end());
        },
        placement == QuestionPlacement::Replace ? Connection::Order::QuestionsMoved : Connection::Order::Kept);
}

void ExamFile::SetQuestions(const std::vector<model::Question>& questions,
                            const std::optional<model::GradeTable>& grades,
                            const std::optional<model::Shuffling>& shuffling)
{
    // With the count unchanged the list is treated as an edit in place, so read pages do not block
    // it as a new question order, though a changed keepOptionOrder is still refused. Another count
    // is passed as QuestionsMoved.
    const bool sameCount = static_cast<int>(questions.size()) == connection_->definition.questionCount;
    connection_->ChangeQuestions(
        [&](model::ExamDefinition& d, std::vector<model::Question>& stored) {
            stored = questions;
            KeepGrades(d, stored, grades);
            KeepShuffling(d, shuffling);
        },
        sameCount ? Connection::Order::Kept : Connection::Order::QuestionsMoved, nullptr,
        shuffling ? Connection::Shuffle::Given : Connection::Shuffle::Fitted);
}

} // namespace boegen::store
