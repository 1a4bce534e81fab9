/*
 * Shows the questions as a list beside an editor for the selected one, and passes the buttons'
 * edits to QuestionEdits. The page does not update itself after an edit: the document's Changed
 * signal leads to ShowStored, which refills list and editor from the file. The editor's number,
 * not the list's row, counts as the selection, and the two may differ briefly while a row change
 * is handled. Typed text is committed before another question is shown or the questions are
 * edited, so it lands in the question it was typed for.
 */
#include "questions_page.h"

#include "exam_document.h"
#include "question_editor.h"

#include "desktop/handler_guard.h"
#include "model/rich_text.h"
#include "store/exam_file.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace boegen::window {

namespace {

constexpr int kListedCharacters = 60;
constexpr int kTipCharacters = 400;

QPushButton* PageButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

QuestionsPage::QuestionsPage(ExamDocument* document, std::function<QString(QWidget* owner)> chooseImage,
                             QWidget* parent)
    : QWidget(parent), document_(document), edits_(document, this)
{
    auto* left = new QVBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("FragenListe"));
    list_->setAccessibleName(QStringLiteral("Fragen"));
    left->addWidget(list_, 1);
    insert_ = PageButton("BtFrageNeu", QStringLiteral("Neue Frage"), this);
    insert_->setToolTip(QStringLiteral("Eine neue Frage hinter der gewählten einfügen"));
    remove_ = PageButton("BtFrageEntfernen", QStringLiteral("Entfernen"), this);
    remove_->setToolTip(QStringLiteral("Die gewählte Frage entfernen (Rückgängig holt sie zurück)"));
    up_ = PageButton("BtFrageHoch", QStringLiteral("Nach oben"), this);
    down_ = PageButton("BtFrageRunter", QStringLiteral("Nach unten"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {insert_, remove_, up_, down_})
        buttons->addWidget(button);
    left->addLayout(buttons);
    lockNote_ = new QLabel(QStringLiteral("Von diesem Test sind schon Seiten eingelesen: Texte und die richtigen "
                                          "Antworten lassen sich noch ändern; Fragen und Antworten hinzufügen, "
                                          "entfernen oder verschieben geht nur in einem neuen Test."),
                           this);
    lockNote_->setObjectName(QStringLiteral("LFragenGesperrt"));
    lockNote_->setWordWrap(true);
    left->addWidget(lockNote_);

    editor_ = new QuestionEditor(&edits_, std::move(chooseImage), this);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addWidget(editor_, 3);

    // Reading the file can throw, and Qt does not support exceptions leaving a slot, so each
    // handler runs inside RunGuarded.
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { desktop::RunGuarded(this, [&] { SelectionChanged(row); }); });
    connect(insert_, &QPushButton::clicked, this, [this] { desktop::RunGuarded(this, [this] { InsertQuestion(); }); });
    connect(remove_, &QPushButton::clicked, this, [this] { desktop::RunGuarded(this, [this] { RemoveQuestion(); }); });
    connect(up_, &QPushButton::clicked, this, [this] { desktop::RunGuarded(this, [this] { MoveQuestion(-1); }); });
    connect(down_, &QPushButton::clicked, this, [this] { desktop::RunGuarded(this, [this] { MoveQuestion(1); }); });
    connect(document_, &ExamDocument::Changed, this, [this] { desktop::RunGuarded(this, [this] { ShowStored(); }); });
    connect(document_, &ExamDocument::PagesRead, this, [this] { desktop::RunGuarded(this, [this] { ShowStored(); }); });
    // Has to come last: it reads the list and, through Selected, the editor.
    UpdateButtons();
}

int QuestionsPage::Selected() const
{
    return editor_->Number();
}

// Setting the row triggers SelectionChanged, which commits typed text and loads the editor. A
// number outside the list is ignored, so a new question can be selected only once the list has
// been refilled.
void QuestionsPage::Select(int question)
{
    if (question >= 1 && question <= list_->count())
        list_->setCurrentRow(question - 1);
}

bool QuestionsPage::CommitTypedTexts(Refused refused)
{
    return editor_->CommitTypedTexts(refused);
}

void QuestionsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt marks the widget visible before it sends this event, so ShowStored does not put the work
    // off again.
    if (stale_)
        desktop::RunGuarded(this, [this] { ShowStored(); });
}

void QuestionsPage::ShowStored()
{
    // Reading every question's texts is left until the page is in front.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    if (!document_->IsOpen()) {
        list_->clear();
        editor_->Show(0, {});
        UpdateButtons();
        return;
    }
    const model::ExamDefinition& definition = document_->Definition();
    const std::vector<model::Question> questions = document_->File().Questions(store::ExamFile::QuestionImages::Left);
    // As on the sheet: where one and several right answers mix, the questions with several carry a mark.
    const bool kindsMix = definition.HasQuestionsOf(model::AnswerMode::OneRight)
        && definition.HasQuestionsOf(model::AnswerMode::SeveralRight);
    const auto count = static_cast<int>(questions.size());
    // Taken before items are added or deleted, because deleting the current item would move the
    // row.
    int row = list_->currentRow();
    {
        // Without the blocker, each shift of the current row would run SelectionChanged, which
        // commits and loads the editor while the list is half filled.
        const QSignalBlocker quiet(list_);
        // Items are reused and only the surplus at the end is removed; takeItem hands over
        // ownership, hence the delete.
        while (list_->count() > count)
            delete list_->takeItem(list_->count() - 1);
        while (list_->count() < count)
            list_->addItem(QString());
        for (int index = 0; index < count; ++index) {
            const model::Question& question = questions[static_cast<std::size_t>(index)];
            const QString text = model::ShortPlainText(question.text, kListedCharacters);
            const bool marked = kindsMix && question.mode == model::AnswerMode::SeveralRight;
            QListWidgetItem* item = list_->item(index);
            // Question 3 reads "3.* Text" when marked and "3. Text" otherwise. The question's text
            // is filled in last, so a "%1" typed by the teacher is not taken for a place marker.
            item->setText(QStringLiteral("%1.%2 %3")
                              .arg(index + 1)
                              .arg(marked ? QStringLiteral("*") : QString())
                              .arg(text.isEmpty() ? QStringLiteral("(noch ohne Text)") : text));
            item->setToolTip(model::ShortPlainText(question.text, kTipCharacters));
        }
        // With no row selected, -1 becomes 0. When the last of five questions is gone, row 4
        // becomes 3.
        row = std::clamp(row, 0, count - 1);
        list_->setCurrentRow(row);
    }
    editor_->Show(row + 1, document_->File().QuestionAt(row + 1));
    lockNote_->setVisible(document_->File().ReadPageCount() > 0);
    UpdateButtons();
}

// Runs for a row change by click, by key or through Select. Row -1, which an emptied list reports,
// and the row already in the editor need no work.
void QuestionsPage::SelectionChanged(int row)
{
    if (row < 0 || !document_->IsOpen() || row + 1 == editor_->Number())
        return;
    // What was typed belongs to the question shown so far.
    if (!editor_->CommitTypedTexts()) {
        // The text was refused, so the list returns to the question still in the editor; blocked
        // signals keep this from starting another selection change.
        const QSignalBlocker quiet(list_);
        list_->setCurrentRow(editor_->Number() - 1);
        return;
    }
    // Checked again because the commit may have stored something and so run ShowStored, which has
    // then already loaded this row or changed the list's length.
    if (row + 1 != editor_->Number() && row < list_->count())
        editor_->Show(row + 1, document_->File().QuestionAt(row + 1));
    UpdateButtons();
}

void QuestionsPage::InsertQuestion()
{
    if (!document_->IsOpen() || !editor_->CommitTypedTexts())
        return;
    const model::ExamDefinition& definition = document_->Definition();
    // Read after the commit, which may itself refresh the page. With question 3 selected the new
    // one becomes number 4; with none selected it becomes number 1.
    const int selected = Selected();
    // Shaped like the question it follows.
    const model::QuestionShape shape =
        selected > 0 ? definition.ShapeOf(selected) : model::QuestionShape{definition.optionCount, definition.mode};
    const int position = selected + 1;
    if (!edits_.Insert(position, model::BareQuestion(shape.optionCount, shape.mode, 0)))
        return;
    Select(position);
    if (QWidget* text = editor_->findChild<QWidget*>(QStringLiteral("EdFragetext")))
        text->setFocus(Qt::OtherFocusReason);
}

// The commit comes first so that the copy QuestionEdits keeps for undo includes the text just
// typed.
void QuestionsPage::RemoveQuestion()
{
    if (document_->IsOpen() && Selected() > 0 && editor_->CommitTypedTexts())
        edits_.Remove(Selected());
}

// The ends are checked before the commit: question 1 with by = -1 gives 0 and stops there. After
// the move the list's row still points at the old place, so Select follows the question to its new
// one.
void QuestionsPage::MoveQuestion(int by)
{
    const int from = Selected();
    const int to = from + by;
    if (!document_->IsOpen() || from < 1 || to < 1 || to > list_->count() || !editor_->CommitTypedTexts())
        return;
    if (edits_.Move(from, to))
        Select(to);
}

// Only the buttons and the editor are switched; the list stays enabled for looking through the
// questions.
void QuestionsPage::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    UpdateButtons();
}

// Must run after each change of the list, the selection or the read-only state. Pages already read
// do not disable the buttons here, because the refused edit is what brings the offer of a new
// test.
void QuestionsPage::UpdateButtons()
{
    const int count = list_->count();
    const int selected = Selected();
    const bool editable = document_->IsOpen() && !readOnly_;
    insert_->setEnabled(editable && count < model::kMaxQuestions);
    remove_->setEnabled(editable && selected > 0 && count > model::kMinQuestions);
    up_->setEnabled(editable && selected > 1);
    down_->setEnabled(editable && selected > 0 && selected < count);
    editor_->setEnabled(editable && selected > 0);
}

} // namespace boegen::window
