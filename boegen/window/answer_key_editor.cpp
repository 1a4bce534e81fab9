/*
 * Shows and edits the answer key as a grid, one row per question with a field for letters and a
 * box per option. The document holds the truth: letters and ticks both end in an undoable change
 * of the key, and the Changed signal leads back to ShowStored, which refreshes both views and the
 * key check above them. Typed letters wait in their field until its FieldCommit passes them to
 * StoreLetters, and CommitTypedFields does this for all questions of the test. Questions count
 * from 1, while rows and key entries count from 0.
 */
#include "answer_key_editor.h"

#include "exam_document.h"
#include "field_commit.h"

#include "desktop/handler_guard.h"
#include "desktop/message_boxes.h"
#include "grading/class_grading.h"
#include "grading/key_check.h"
#include "store/exam_file.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>

namespace boegen::window {

namespace {

constexpr int kLettersColumn = 1;
// Option 0 stands here and option n in column 2 + n; the column after the last option stays empty.
constexpr int kFirstBoxColumn = 2;
// Row 0 holds the key check, row 1 the heads, question q row q + 1.
constexpr int kHeadRow = 1;

} // namespace

// Builds the fixed parts only; question rows come from ShowStored. It is called once at the end
// because the signal reports only later changes.
AnswerKeyEditor::AnswerKeyEditor(ExamDocument* document, QWidget* parent)
    : QWidget(parent), document_(document), grid_(new QGridLayout(this)), status_(new QLabel(this))
{
    grid_->setHorizontalSpacing(10);
    grid_->setVerticalSpacing(2);
    status_->setObjectName(QStringLiteral("LoesungPruefung"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid_->addWidget(status_, 0, 0, 1, kFirstBoxColumn + model::kMaxOptions + 1);
    grid_->addWidget(new QLabel(QStringLiteral("Frage"), this), kHeadRow, 0);
    grid_->addWidget(new QLabel(QStringLiteral("Lösung"), this), kHeadRow, kLettersColumn);
    // Heads exist for the largest possible number of options from the start, and ShowStored hides
    // those the test does not use.
    for (int option = 0; option < model::kMaxOptions; ++option) {
        optionHeads_[option] = new QLabel(QString(model::OptionLetter(option)), this);
        optionHeads_[option]->setAlignment(Qt::AlignCenter);
        grid_->addWidget(optionHeads_[option], kHeadRow, kFirstBoxColumn + option);
    }
    // The empty last column takes up the spare width, so the boxes stay next to their letters.
    grid_->setColumnStretch(kFirstBoxColumn + model::kMaxOptions, 1);
    // A short key stays at the top of its page instead of spreading over it.
    grid_->setAlignment(Qt::AlignTop);
    connect(document_, &ExamDocument::Changed, this, &AnswerKeyEditor::ShowStored);
    ShowStored();
}

QString AnswerKeyEditor::LettersName(int question)
{
    return QStringLiteral("EdLoesung%1").arg(question);
}

QString AnswerKeyEditor::BoxName(int question, int option)
{
    return QStringLiteral("CbLoesung%1%2").arg(question).arg(model::OptionLetter(option));
}

// The new question's number comes from the count of rows, which keeps question q at rows_[q - 1].
// The handlers capture that number and not the row, since the row is copied into a vector that may
// move its elements when it grows.
void AnswerKeyEditor::AddRow()
{
    const int question = static_cast<int>(rows_.size()) + 1;
    Row row;
    row.number = new QLabel(QStringLiteral("%1.").arg(question), this);
    row.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.letters = new QLineEdit(this);
    row.letters->setObjectName(LettersName(question));
    // Leaves room for separators: ten letters with nine commas between them make 19 characters,
    // within the limit of 20.
    row.letters->setMaxLength(2 * model::kMaxOptions);
    row.letters->setFixedWidth(row.letters->fontMetrics().horizontalAdvance(QStringLiteral("ABCDEFGHIJ")) + 16);
    row.commit =
        new FieldCommit(row.letters, [this, question](const QString& text) { return StoreLetters(question, text); });
    // After the entry is stored (connected later): on to the next question, unless it was refused.
    connect(row.letters, &QLineEdit::returnPressed, this, [this, question] {
        if (!rows_[static_cast<std::size_t>(question - 1)].commit->HoldsRefusedText())
            FocusLetters(question + 1);
    });
    // Lets eventFilter see the arrow keys before the field handles them.
    row.letters->installEventFilter(this);
    grid_->addWidget(row.number, kHeadRow + question, 0);
    grid_->addWidget(row.letters, kHeadRow + question, kLettersColumn);
    for (int option = 0; option < model::kMaxOptions; ++option) {
        auto* box = new QCheckBox(this);
        box->setObjectName(BoxName(question, option));
        box->setToolTip(QStringLiteral("Frage %1, Antwort %2").arg(question).arg(model::OptionLetter(option)));
        // Tab goes from letters to letters; the boxes are for the mouse.
        box->setFocusPolicy(Qt::ClickFocus);
        // clicked: only the user's ticks are stored, not the window showing the file.
        connect(box, &QCheckBox::clicked, this, [this, question, option](bool checked) {
            desktop::RunGuarded(this, [&] { StoreBox(question, option, checked); });
        });
        grid_->addWidget(box, kHeadRow + question, kFirstBoxColumn + option, Qt::AlignCenter);
        row.boxes[option] = box;
    }
    rows_.push_back(row);
}

// Can be called at any time to bring the window in line with the document. A closed document
// counts as zero questions, which hides every row.
void AnswerKeyEditor::ShowStored()
{
    const model::ExamDefinition& stored = document_->Definition();
    const int questions = document_->IsOpen() ? stored.questionCount : 0;
    // Rows are made once and hidden when the test shrinks: a count typed
    // by mistake costs nothing to undo.
    while (static_cast<int>(rows_.size()) < questions)
        AddRow();
    for (int option = 0; option < model::kMaxOptions; ++option)
        optionHeads_[option]->setVisible(option < stored.optionCount);
    // As on the sheet: where one and several right answers mix, the
    // questions with several carry a mark.
    const bool kindsMix =
        stored.HasQuestionsOf(model::AnswerMode::OneRight) && stored.HasQuestionsOf(model::AnswerMode::SeveralRight);
    // Runs over all rows ever made, not just the current questions, so that rows left over from a
    // longer test get hidden.
    for (int index = 0; index < static_cast<int>(rows_.size()); ++index) {
        Row& row = rows_[static_cast<std::size_t>(index)];
        const bool shown = index < questions;
        row.number->setVisible(shown);
        row.letters->setVisible(shown);
        if (!shown) {
            for (QCheckBox* box : row.boxes)
                box->setVisible(false);
            continue;
        }
        const model::OptionSet right = stored.key[static_cast<std::size_t>(index)];
        // Letters still being typed survive a change made elsewhere; the boxes of the row are
        // refreshed all the same.
        if (!row.commit->HoldsTypedText())
            row.commit->ShowStored(model::OptionSetText(right));
        const model::QuestionShape shape = stored.ShapeOf(index + 1);
        const bool marked = kindsMix && shape.mode == model::AnswerMode::SeveralRight;
        row.number->setText(QStringLiteral("%1.%2").arg(index + 1).arg(marked ? QStringLiteral("*") : QString()));
        row.number->setToolTip(marked ? QStringLiteral("Mehrere Antworten können richtig sein.") : QString());
        for (int option = 0; option < model::kMaxOptions; ++option) {
            QCheckBox* box = row.boxes[option];
            // A question may have fewer options than the test as a whole, so each row follows its
            // own shape and not the column heads.
            box->setVisible(option < shape.optionCount);
            // Bit n stands for option n: BD is binary 1010, so shifting by 1 or 3 leaves a set
            // lowest bit, shifting by 0 or 2 a clear one.
            box->setChecked((right >> option) & 1u);
        }
    }
    ShowKeyCheck();
}

// There are three outcomes: a hint while the key itself has findings, nothing while the grades
// have some, and the full check once both are in order. Without text the line is hidden.
void AnswerKeyEditor::ShowKeyCheck()
{
    QString text;
    if (document_->IsOpen()) {
        const model::ExamDefinition& stored = document_->Definition();
        if (!grading::CheckKey(stored).isEmpty())
            text = QStringLiteral("Prüfung der Lösung: sobald jede Frage eine richtige Antwort hat.");
        else if (model::CheckGrades(stored.grades, stored.questionCount).isEmpty())
            text = KeyCheckText(grading::CheckKeyPatterns(stored, document_->File().Scoring()));
    }
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

// The first line lists the points each pattern earns; warnings and the proposal for a balanced key
// follow. The reassuring line appears only when there is neither.
QString AnswerKeyEditor::KeyCheckText(const grading::KeyPatterns& check)
{
    QStringList scores;
    for (const grading::PatternScore& pattern : check.patterns)
        scores << QStringLiteral("%1: %2").arg(pattern.pattern, pattern.points);
    QStringList lines{QStringLiteral("Punkte ohne Wissen – ") + scores.join(QStringLiteral("; "))};
    lines << check.warnings;
    if (!check.balancedProposal.isEmpty())
        lines << check.balancedProposal + QStringLiteral(" Beim Anordnen der Fragen lässt sich das ausgleichen.");
    if (check.warnings.isEmpty() && check.balancedProposal.isEmpty())
        lines << QStringLiteral("Kein Muster ohne Wissen erreicht eine Note über der schlechtesten.");
    return lines.join(QLatin1Char('\n'));
}

// Returns whether the entry was stored, which goes back to the field's FieldCommit. False can mean
// unreadable letters or a change the document did not make.
bool AnswerKeyEditor::StoreLetters(int question, const QString& text)
{
    const model::ExamDefinition& stored = document_->Definition();
    const model::QuestionShape shape = stored.ShapeOf(question);
    const bool kindsMix =
        stored.HasQuestionsOf(model::AnswerMode::OneRight) && stored.HasQuestionsOf(model::AnswerMode::SeveralRight);
    // One field is one question: "b,d", "B/D" and "B+D" mean BD.
    QString letters = text;
    letters.remove(QRegularExpression(QStringLiteral("[,;/+]")));
    // Read against this question's own options and mode, so the same letters can be accepted in
    // one row and refused in another.
    const model::OptionSetReading reading = model::ReadOptionSet(letters, shape.optionCount, shape.mode, kindsMix);
    if (!reading.ok) {
        desktop::ShowMessage(this, QStringLiteral("Lösung, Frage %1: %2").arg(question).arg(reading.error));
        // What is typed next replaces the refused text instead of joining it.
        rows_[static_cast<std::size_t>(question - 1)].letters->selectAll();
        return false;
    }
    return document_->ChangeUndoably(this, QStringLiteral("Lösung, Frage %1").arg(question), ExamDocument::Part::Key,
                                     [&](store::ExamFile& file) { file.SetKeyOf(question, reading.set); });
}

// Starts from the stored key of the question, not from the other boxes or from letters still
// waiting in the field.
void AnswerKeyEditor::StoreBox(int question, int option, bool checked)
{
    const model::ExamDefinition& stored = document_->Definition();
    const model::OptionSet bit = static_cast<model::OptionSet>(1u << option);
    model::OptionSet right = stored.key[static_cast<std::size_t>(question - 1)];
    // With one right answer a tick replaces the old one: ticking C while B is stored leaves only
    // C, and clearing the box leaves no answer. With several, only the clicked bit changes: A (1)
    // plus C (4) gives 5.
    if (stored.ModeOf(question) == model::AnswerMode::OneRight)
        right = checked ? bit : 0;
    else
        right = checked ? (right | bit) : (right & ~bit);
    // The ticks are newer than any letters typed into the row.
    rows_[static_cast<std::size_t>(question - 1)].commit->ShowStored(model::OptionSetText(right));
    // By now both the box and the letters show the new answer, so a failed change has to be
    // followed by showing the stored one again.
    if (!document_->ChangeUndoably(this, QStringLiteral("Lösung, Frage %1").arg(question), ExamDocument::Part::Key,
                                   [&](store::ExamFile& file) { file.SetKeyOf(question, right); }))
        ShowStored();
}

// Visits only the questions the test has now; text left in a hidden row is not stored. With a
// closed document there is nothing to do and the result is true.
bool AnswerKeyEditor::CommitTypedFields(Refused refused)
{
    const int questions = document_->IsOpen() ? document_->Definition().questionCount : 0;
    bool all = true;
    for (int index = 0; index < questions && index < static_cast<int>(rows_.size()); ++index) {
        // The commit stands before && on purpose: the other way round, one refusal would keep all
        // later fields from being stored. With GoToField the loop stops at the first refusal
        // instead.
        all = rows_[static_cast<std::size_t>(index)].commit->CommitIfEdited(refused) && all;
        if (!all && refused == Refused::GoToField)
            return false;
    }
    return all;
}

// Ignores numbers outside the rows and fields that are not visible, so callers may ask for the
// question after the last or before the first without checking.
void AnswerKeyEditor::FocusLetters(int question)
{
    if (question < 1 || question > static_cast<int>(rows_.size()))
        return;
    QLineEdit* letters = rows_[static_cast<std::size_t>(question - 1)].letters;
    if (!letters->isVisible())
        return;
    letters->setFocus(Qt::TabFocusReason);
    letters->selectAll();
}

// Makes Up and Down move between the letters fields. The key counts as handled even where there is
// no further question, so the field itself does not get it.
bool AnswerKeyEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (std::size_t index = 0; index < rows_.size(); ++index) {
            if (rows_[index].letters != watched || (key != Qt::Key_Down && key != Qt::Key_Up))
                continue;
            // The index counts from 0 and the question from 1: in the row with index 2, question
            // 3, Down asks for 4 and Up for 2.
            FocusLetters(static_cast<int>(index) + (key == Qt::Key_Down ? 2 : 0));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace boegen::window
