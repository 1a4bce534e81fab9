#include "answer_key_editor.h"

#include "field_commit.h"
#include "exam_document.h"

#include "desktop/handler_guard.h"
#include "desktop/message_boxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace boegen::window {

namespace {

constexpr int kLettersColumn = 1;
constexpr int kFirstBoxColumn = 2;

} // namespace

AnswerKeyEditor::AnswerKeyEditor(ExamDocument* document, QWidget* parent)
    : QWidget(parent), document_(document), grid_(new QGridLayout(this))
{
    grid_->setHorizontalSpacing(10);
    grid_->setVerticalSpacing(2);
    grid_->addWidget(new QLabel(QStringLiteral("Frage"), this), 0, 0);
    grid_->addWidget(new QLabel(QStringLiteral("Lösung"), this), 0, kLettersColumn);
    for (int option = 0; option < model::kMaxOptions; ++option) {
        optionHeads_[option] = new QLabel(QString(model::OptionLetter(option)), this);
        optionHeads_[option]->setAlignment(Qt::AlignCenter);
        grid_->addWidget(optionHeads_[option], 0, kFirstBoxColumn + option);
    }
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

void AnswerKeyEditor::AddRow()
{
    const int question = static_cast<int>(rows_.size()) + 1;
    Row row;
    row.number = new QLabel(QStringLiteral("%1.").arg(question), this);
    row.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.letters = new QLineEdit(this);
    row.letters->setObjectName(LettersName(question));
    row.letters->setMaxLength(2 * model::kMaxOptions);
    row.letters->setFixedWidth(row.letters->fontMetrics().horizontalAdvance(QStringLiteral("ABCDEFGHIJ")) + 16);
    row.commit =
        new FieldCommit(row.letters, [this, question](const QString& text) { return StoreLetters(question, text); });
    grid_->addWidget(row.number, question, 0);
    grid_->addWidget(row.letters, question, kLettersColumn);
    for (int option = 0; option < model::kMaxOptions; ++option) {
        auto* box = new QCheckBox(this);
        box->setObjectName(BoxName(question, option));
        box->setToolTip(QStringLiteral("Frage %1, Antwort %2").arg(question).arg(model::OptionLetter(option)));
        // clicked: only the user's ticks are stored, not the window showing the file.
        connect(box, &QCheckBox::clicked, this, [this, question, option](bool checked) {
            desktop::RunGuarded(this, [&] { StoreBox(question, option, checked); });
        });
        grid_->addWidget(box, question, kFirstBoxColumn + option, Qt::AlignCenter);
        row.boxes[option] = box;
    }
    rows_.push_back(row);
}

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
        if (!row.commit->HoldsTypedText())
            row.commit->ShowStored(model::OptionSetText(right));
        for (int option = 0; option < model::kMaxOptions; ++option) {
            QCheckBox* box = row.boxes[option];
            box->setVisible(option < stored.optionCount);
            box->setChecked((right >> option) & 1u);
        }
    }
}

bool AnswerKeyEditor::StoreLetters(int question, const QString& text)
{
    const model::ExamDefinition& stored = document_->Definition();
    const model::OptionSetReading reading = model::ReadOptionSet(text, stored.optionCount, stored.mode);
    if (!reading.ok) {
        desktop::ShowMessage(this, QStringLiteral("Lösung, Frage %1: %2").arg(question).arg(reading.error));
        return false;
    }
    return document_->ChangeUndoably(this, QStringLiteral("Lösung, Frage %1").arg(question), ExamDocument::Part::Key,
                                     [&](store::ExamFile& file) { file.SetKeyOf(question, reading.set); });
}

void AnswerKeyEditor::StoreBox(int question, int option, bool checked)
{
    const model::ExamDefinition& stored = document_->Definition();
    const model::OptionSet bit = static_cast<model::OptionSet>(1u << option);
    model::OptionSet right = stored.key[static_cast<std::size_t>(question - 1)];
    if (stored.mode == model::AnswerMode::OneRight)
        right = checked ? bit : 0;
    else
        right = checked ? (right | bit) : (right & ~bit);
    // The ticks are newer than any letters typed into the row.
    rows_[static_cast<std::size_t>(question - 1)].commit->ShowStored(model::OptionSetText(right));
    if (!document_->ChangeUndoably(this, QStringLiteral("Lösung, Frage %1").arg(question), ExamDocument::Part::Key,
                                   [&](store::ExamFile& file) { file.SetKeyOf(question, right); }))
        ShowStored();
}

bool AnswerKeyEditor::CommitTypedFields(Refused refused)
{
    const int questions = document_->IsOpen() ? document_->Definition().questionCount : 0;
    for (int index = 0; index < questions && index < static_cast<int>(rows_.size()); ++index)
        if (!rows_[static_cast<std::size_t>(index)].commit->CommitIfEdited(refused))
            return false;
    return true;
}

} // namespace boegen::window
