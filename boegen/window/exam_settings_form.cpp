#include "exam_settings_form.h"

#include "field_commit.h"
#include "loss_question.h"
#include "exam_document.h"

#include "desktop/handler_guard.h"
#include "desktop/message_boxes.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace boegen::window {

using model::AnswerMode;
using model::ExamDefinition;

ExamSettingsForm::ExamSettingsForm(ExamDocument* document, QWidget* parent) : QWidget(parent), document_(document)
{
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

    AddField(
        form, "EdTitel", QStringLiteral("Titel des Tests:"), [](const ExamDefinition& d) { return d.title; },
        [this](const QString& text) {
            return document_->Change(this, [&](store::ExamFile& file) { file.SetTitle(text.trimmed()); });
        });
    fields_.back().edit->setMaxLength(model::kMaxTitleLength);

    AddField(
        form, "EdFragen", QStringLiteral("Fragen (%1 bis %2):").arg(model::kMinQuestions).arg(model::kMaxQuestions),
        [](const ExamDefinition& d) { return QString::number(d.questionCount); },
        [this](const QString& text) {
            return StoreCount(text, QStringLiteral("Fragen"), model::kMinQuestions, model::kMaxQuestions,
                              [this](int count) { return StoreQuestionCount(count); });
        });
    AddField(
        form, "EdAntworten",
        QStringLiteral("Antwortmöglichkeiten je Frage (%1 bis %2):").arg(model::kMinOptions).arg(model::kMaxOptions),
        [](const ExamDefinition& d) { return QString::number(d.optionCount); },
        [this](const QString& text) {
            return StoreCount(text, QStringLiteral("Antwortmöglichkeiten"), model::kMinOptions, model::kMaxOptions,
                              [this](int count) { return StoreOptionCount(count); });
        });

    auto* modes = new QWidget(this);
    auto* modesLayout = new QVBoxLayout(modes);
    modesLayout->setContentsMargins(0, 0, 0, 0);
    oneRight_ = new QRadioButton(QStringLiteral("Genau eine Antwort ist richtig"), modes);
    oneRight_->setObjectName(QStringLiteral("RbEine"));
    severalRight_ = new QRadioButton(QStringLiteral("Mehrere Antworten können richtig sein"), modes);
    severalRight_->setObjectName(QStringLiteral("RbMehrere"));
    auto* group = new QButtonGroup(modes);
    group->addButton(oneRight_);
    group->addButton(severalRight_);
    modesLayout->addWidget(oneRight_);
    modesLayout->addWidget(severalRight_);
    form->addRow(QStringLiteral("Richtige Antworten je Frage:"), modes);
    // clicked: only the user's choice is stored, not the window showing the file.
    for (QRadioButton* button : {oneRight_, severalRight_})
        connect(button, &QRadioButton::clicked, this, [this] { desktop::RunGuarded(this, [this] { StoreMode(); }); });

    AddField(
        form, "EdExemplare", QStringLiteral("Exemplare (%1 bis %2):").arg(model::kMinCopies).arg(model::kMaxCopies),
        [](const ExamDefinition& d) { return QString::number(d.copies); },
        [this](const QString& text) {
            return StoreCount(
                text, QStringLiteral("Exemplare"), model::kMinCopies, model::kMaxCopies, [this](int copies) {
                    return document_->Change(this, [&](store::ExamFile& file) { file.SetCopies(copies); });
                });
        });
    AddField(
        form, "EdStellen", QStringLiteral("Stellen der Schülernummer (0 bis %1):").arg(model::kMaxIdDigits),
        [](const ExamDefinition& d) { return QString::number(d.idDigits); },
        [this](const QString& text) {
            return StoreCount(
                text, QStringLiteral("Stellen der Schülernummer"), 0, model::kMaxIdDigits, [this](int digits) {
                    return document_->Change(this, [&](store::ExamFile& file) { file.SetIdDigits(digits); });
                });
        });

    connect(document_, &ExamDocument::Changed, this, &ExamSettingsForm::ShowStored);
    ShowStored();
}

void ExamSettingsForm::AddField(QFormLayout* form, const char* name, const QString& label,
                                std::function<QString(const ExamDefinition&)> storedText,
                                std::function<bool(const QString&)> store)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    form->addRow(label, edit);
    fields_.push_back({edit, new FieldCommit(edit, std::move(store)), std::move(storedText)});
}

bool ExamSettingsForm::StoreCount(const QString& text, const QString& field, int low, int high,
                                  const std::function<bool(int)>& store)
{
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    if (!isNumber || value < low || value > high) {
        // A long paste is named by its start only.
        constexpr int kQuoted = 20;
        QString quoted = text.trimmed();
        if (quoted.size() > kQuoted)
            quoted = quoted.left(kQuoted) + QStringLiteral("…");
        desktop::ShowMessage(
            this, QStringLiteral("%1: „%2“ ist keine ganze Zahl von %3 bis %4.").arg(field, quoted).arg(low).arg(high));
        return false;
    }
    return store(value);
}

bool ExamSettingsForm::StoreQuestionCount(int questionCount)
{
    const ExamDefinition& stored = document_->Definition();
    QStringList lost;
    for (int question = questionCount + 1; question <= stored.questionCount; ++question)
        if (stored.key[static_cast<std::size_t>(question - 1)] != 0)
            lost.append(QString::number(question));
    if (!lost.isEmpty()
        && !AskBeforeLoss(this,
                          QStringLiteral("Fragen: Bei %1 Fragen geht die Lösung der Fragen %2 verloren.")
                              .arg(questionCount)
                              .arg(lost.join(QStringLiteral(", ")))))
        return false;
    return document_->Change(this, [&](store::ExamFile& file) { file.SetQuestionCount(questionCount); });
}

bool ExamSettingsForm::StoreOptionCount(int optionCount)
{
    const ExamDefinition& stored = document_->Definition();
    QStringList lost;
    const model::OptionSet kept = static_cast<model::OptionSet>((1u << optionCount) - 1u);
    for (std::size_t question = 0; question < stored.key.size(); ++question)
        if ((stored.key[question] & ~kept) != 0)
            lost.append(QString::number(question + 1));
    if (!lost.isEmpty()
        && !AskBeforeLoss(this,
                          QStringLiteral("Antwortmöglichkeiten: Bei %1 Antworten (A bis %2) gehen Buchstaben "
                                         "der Lösung bei den Fragen %3 verloren.")
                              .arg(optionCount)
                              .arg(model::OptionLetter(optionCount - 1))
                              .arg(lost.join(QStringLiteral(", ")))))
        return false;
    return document_->Change(this, [&](store::ExamFile& file) { file.SetOptionCount(optionCount); });
}

void ExamSettingsForm::StoreMode()
{
    const AnswerMode mode = severalRight_->isChecked() ? AnswerMode::SeveralRight : AnswerMode::OneRight;
    if (mode != document_->Definition().mode)
        document_->Change(this, [&](store::ExamFile& file) { file.SetAnswerMode(mode); });
    ShowStored(); // a refused change puts the buttons back
}

bool ExamSettingsForm::CommitTypedFields(Refused refused)
{
    for (const Field& field : fields_)
        if (!field.commit->CommitIfEdited(refused))
            return false;
    return true;
}

void ExamSettingsForm::ShowStored()
{
    const ExamDefinition& stored = document_->Definition();
    for (const Field& field : fields_)
        if (!field.commit->HoldsTypedText())
            field.commit->ShowStored(field.storedText(stored));
    const bool several = stored.mode == AnswerMode::SeveralRight;
    (several ? severalRight_ : oneRight_)->setChecked(true);
}

} // namespace boegen::window
