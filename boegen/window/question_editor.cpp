/*
 * Shows one question of the test and sends each change of it to QuestionEdits. Show fills the
 * controls from a stored question and keeps a copy in shown_; changes go back through Edit,
 * StoreText or MoveOption, and a refused Edit shows the copy again. Text fields hold what is typed
 * until it is committed, so CommitTypedTexts has to run before a change that moves or removes
 * answers. The bar of formats acts on current_, the text field that had the focus last.
 */
#include "question_editor.h"

#include "rich_text_edit.h"

#include "desktop/handler_guard.h"
#include "desktop/message_boxes.h"
#include "desktop/program_title.h"
#include "questionfiles/question_image.h"

#include "files/system_reason.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace boegen::window {

namespace {

constexpr int kQuestionLines = 6;
constexpr int kOptionLines = 2;
constexpr int kMaxTableCells = 20; // rows and columns each; a question is no spreadsheet

using Format = RichTextEdit::Format;

// The index becomes a letter at the end, so the controls of one row differ only by their kind. The
// name belongs to the row: when answers change places, the names stay where they are.
QString OptionName(const char* kind, int option)
{
    return QStringLiteral("%1%2").arg(QString::fromLatin1(kind)).arg(model::OptionLetter(option));
}

// Rows and columns of a new table, asked in a small dialog; none when cancelled.
std::optional<std::pair<int, int>> AskTableSize(QWidget* owner)
{
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("TabelleEinfuegen"));
    dialog.setWindowTitle(QStringLiteral("Tabelle einfügen – %1").arg(desktop::ProgramTitle()));
    auto* form = new QFormLayout(&dialog);
    auto* rows = new QSpinBox(&dialog);
    rows->setObjectName(QStringLiteral("SbZeilen"));
    auto* columns = new QSpinBox(&dialog);
    columns->setObjectName(QStringLiteral("SbSpalten"));
    for (QSpinBox* count : {rows, columns}) {
        // Both numbers start at 2 and cannot leave 1 to 20, so the result needs no further check
        // and a table has at most 400 cells.
        count->setRange(1, kMaxTableCells);
        count->setValue(2);
    }
    form->addRow(QStringLiteral("Zeilen:"), rows);
    form->addRow(QStringLiteral("Spalten:"), columns);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Einfügen"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Rows first, columns second, the order in which InsertTable passes them on.
    return std::pair{rows->value(), columns->value()};
}

// The tip is the accessible name as well, because a caption such as "F" or "x₂" says little when
// read aloud.
QToolButton* BarButton(const char* name, const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    // The focus stays in the text the button acts on.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

QString QuestionEditor::RightName(int option)
{
    return OptionName("CbRichtig", option);
}

QString QuestionEditor::TextName(int option)
{
    return OptionName("EdAntwort", option);
}

QString QuestionEditor::UpName(int option)
{
    return OptionName("BtAntwortHoch", option);
}

QString QuestionEditor::DownName(int option)
{
    return OptionName("BtAntwortRunter", option);
}

QString QuestionEditor::RemoveName(int option)
{
    return OptionName("BtAntwortEntfernen", option);
}

// edits must not be null and must live as long as the editor can send changes. chooseImage may be
// empty; the image button then does nothing.
QuestionEditor::QuestionEditor(QuestionEdits* edits, std::function<QString(QWidget* owner)> chooseImage,
                               QWidget* parent)
    : QWidget(parent), edits_(edits), chooseImage_(std::move(chooseImage))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    head_ = new QLabel(this);
    head_->setObjectName(QStringLiteral("LFrage"));
    QFont bold = head_->font();
    bold.setBold(true);
    head_->setFont(bold);
    layout->addWidget(head_);
    // The bar is built before text_ and current_ are set. That works because its handlers look at
    // current_ only when a button is clicked.
    layout->addWidget(BuildFormatBar());
    text_ = AddTextField(kQuestionLines, QStringLiteral("EdFragetext"), this);
    text_->setAccessibleName(QStringLiteral("Fragetext"));
    // -1 stands for the question's own text; the answer rows pass their index, from 0 upwards.
    text_->SetStore([this](const QString& text, const std::vector<model::QuestionImage>& added) {
        return StoreText(-1, text, added);
    });
    layout->addWidget(text_, 1);
    // From here on current_ points to a field: eventFilter and Show only ever put another field in
    // its place.
    current_ = text_;

    several_ = new QCheckBox(QStringLiteral("Mehrere Antworten können richtig sein"), this);
    several_->setObjectName(QStringLiteral("CbMehrereRichtig"));
    keepOrder_ = new QCheckBox(QStringLiteral("Antworten nicht mischen (etwa für „keine der genannten“)"), this);
    keepOrder_->setObjectName(QStringLiteral("CbNichtMischen"));
    keepOrder_->setToolTip(QStringLiteral("Die Antworten dieser Frage behalten ihre Reihenfolge, auch wenn die "
                                          "Antworten der anderen Fragen gemischt werden."));
    // clicked: only the teacher's choice is stored, not the editor showing the file.
    connect(several_, &QCheckBox::clicked, this, [this](bool checked) {
        desktop::RunGuarded(this, [&] {
            // The reach passed on depends on what changes: the answer mode and the number of
            // answers go as Layout, while texts, ticks and the choice not to shuffle go as
            // Content.
            Edit(checked ? QStringLiteral("Frage %1: mehrere richtige Antworten").arg(number_)
                         : QStringLiteral("Frage %1: genau eine richtige Antwort").arg(number_),
                 QuestionEdits::Reach::Layout, [checked](model::Question& question) {
                     question.mode = checked ? model::AnswerMode::SeveralRight : model::AnswerMode::OneRight;
                 });
        });
    });
    connect(keepOrder_, &QCheckBox::clicked, this, [this](bool checked) {
        desktop::RunGuarded(this, [&] {
            Edit(checked ? QStringLiteral("Frage %1: Antworten nicht mischen").arg(number_)
                         : QStringLiteral("Frage %1: Antworten mischen").arg(number_),
                 QuestionEdits::Reach::Content,
                 [checked](model::Question& question) { question.keepOptionOrder = checked; });
        });
    });
    // As wide as their captions: a click beside them is no choice.
    layout->addWidget(several_, 0, Qt::AlignLeft);
    layout->addWidget(keepOrder_, 0, Qt::AlignLeft);

    layout->addWidget(new QLabel(QStringLiteral("Antworten:"), this));
    auto* options = new QWidget(this);
    auto* grid = new QGridLayout(options);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(2, 1);
    // Rows for the largest number of answers are made once, and Show hides those a question does
    // not use. So the pointers in options_ stay valid, and no row is deleted while one of its own
    // buttons is being handled.
    for (int option = 0; option < model::kMaxOptions; ++option)
        AddOptionRow(options, option);
    // The rows keep their height at the top; the room below stays empty.
    grid->setRowStretch(model::kMaxOptions, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("AntwortenRaster"));
    // Without this the area would leave the grid at its own size, and the answer fields would not
    // follow the width of the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(options);
    layout->addWidget(scroll, 2);

    addOption_ = new QPushButton(QStringLiteral("Antwort hinzufügen"), this);
    addOption_->setObjectName(QStringLiteral("BtAntwortNeu"));
    connect(addOption_, &QPushButton::clicked, this, [this] {
        desktop::RunGuarded(this, [this] {
            // The index the new answer will get, taken before the edit: with three answers it is
            // 3, the fourth row.
            const int added = static_cast<int>(shown_.options.size());
            Edit(QStringLiteral("Frage %1: Antwort %2 angefügt").arg(number_).arg(model::OptionLetter(added)),
                 QuestionEdits::Reach::Layout, [](model::Question& question) { question.options.emplace_back(); });
            // shown_ has grown only if the change was accepted and shown again during Edit. After
            // a refusal the focus stays where it was, as the new row is not visible.
            if (static_cast<int>(shown_.options.size()) > added)
                options_[static_cast<std::size_t>(added)].text->setFocus(Qt::OtherFocusReason);
        });
    });
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(addOption_);
    addRow->addStretch(1);
    layout->addLayout(addRow);
    // Starts without a question: number 0 and no answers hide all rows. It comes last because Show
    // touches nearly every control made above.
    Show(0, {});
}

QWidget* QuestionEditor::BuildFormatBar()
{
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    struct Button {
        const char* name;
        QString text;
        QString tip;
        Format format;
    };
    // The order must match the array in ShowFormats, because formats_ is filled and read by
    // position.
    const std::array<Button, 4> buttons = {{
        {"BtFett", QStringLiteral("F"), QStringLiteral("Fett (Strg+B)"), Format::Bold},
        {"BtKursiv", QStringLiteral("K"), QStringLiteral("Kursiv (Strg+I)"), Format::Italic},
        {"BtTiefgestellt", QStringLiteral("x₂"), QStringLiteral("Tiefgestellt"), Format::Subscript},
        {"BtHochgestellt", QStringLiteral("x²"), QStringLiteral("Hochgestellt"), Format::Superscript},
    }};
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const Button& made = buttons[index];
        QToolButton* button = BarButton(made.name, made.text, made.tip, bar);
        button->setCheckable(true);
        QFont font = button->font();
        font.setBold(made.format == Format::Bold);
        font.setItalic(made.format == Format::Italic);
        button->setFont(font);
        // A checkable button flips by itself on a click, even if the text did not take the format,
        // so ShowFormats then sets it to what the field reports. The format is captured by value
        // because the array is gone once the bar is built.
        connect(button, &QToolButton::clicked, this, [this, format = made.format] {
            desktop::RunGuarded(this, [&] {
                current_->Toggle(format);
                ShowFormats();
            });
        });
        formats_[index] = button;
        layout->addWidget(button);
    }
    layout->addSpacing(12);
    QToolButton* table = BarButton("BtTabelle", QStringLiteral("Tabelle …"),
                                   QStringLiteral("Eine Tabelle an der Schreibmarke einfügen"), bar);
    connect(table, &QToolButton::clicked, this, [this] { desktop::RunGuarded(this, [this] { InsertTable(); }); });
    QToolButton* image = BarButton("BtBild", QStringLiteral("Bild …"),
                                   QStringLiteral("Ein Bild (PNG, JPEG, GIF) an der Schreibmarke einfügen; es wird in "
                                                  "der Testdatei gespeichert"),
                                   bar);
    connect(image, &QToolButton::clicked, this, [this] { desktop::RunGuarded(this, [this] { InsertImage(); }); });
    layout->addWidget(table);
    layout->addWidget(image);
    layout->addStretch(1);
    return bar;
}

RichTextEdit* QuestionEditor::AddTextField(int lines, const QString& name, QWidget* parent)
{
    auto* field = new RichTextEdit(lines, parent);
    field->setObjectName(name);
    // Names are given by the editor and not by the field, since all texts of a question share one
    // list of images.
    field->SetImageNamer([this](const QString& wanted) { return FreeImageName(wanted); });
    // Changes in the other fields are ignored, or filling the answer rows would make the bar show
    // the formats of a text it does not act on.
    field->SetFormatWatcher([this, field] {
        if (field == current_)
            ShowFormats();
    });
    // Reports the focus to eventFilter, which is how current_ follows the teacher from field to
    // field.
    field->installEventFilter(this);
    return field;
}

void QuestionEditor::AddOptionRow(QWidget* options, int option)
{
    // The widget must already have the grid as its layout, as the constructor arranges; the cast
    // does not check it.
    auto* grid = static_cast<QGridLayout*>(options->layout());
    const QChar letter = model::OptionLetter(option);
    OptionRow row;
    row.letter = new QLabel(QStringLiteral("%1").arg(letter), options);
    row.right = new QCheckBox(QStringLiteral("richtig"), options);
    row.right->setObjectName(RightName(option));
    row.right->setToolTip(QStringLiteral("Antwort %1 ist richtig").arg(letter));
    // The handlers of a row keep its index, not its answer. After a move or a removal they act on
    // whatever answer the row shows then.
    connect(row.right, &QCheckBox::clicked, this,
            [this, option](bool checked) { desktop::RunGuarded(this, [&] { StoreRight(option, checked); }); });
    row.text = AddTextField(kOptionLines, TextName(option), options);
    row.text->setAccessibleName(QStringLiteral("Antwort %1").arg(letter));
    // A fixed height keeps the answer rows from sharing the spare room of the grid. It is the
    // field's minimum plus half a line: with a line spacing of 17 pixels, 8 more.
    row.text->setFixedHeight(row.text->minimumHeight() + row.text->fontMetrics().lineSpacing() / 2);
    row.text->SetStore([this, option](const QString& text, const std::vector<model::QuestionImage>& added) {
        return StoreText(option, text, added);
    });
    const auto button = [&](const QString& name, QStyle::StandardPixmap icon, const QString& tip) {
        auto* made = new QToolButton(options);
        made->setObjectName(name);
        made->setIcon(style()->standardIcon(icon));
        made->setToolTip(tip);
        made->setAccessibleName(tip);
        made->setFocusPolicy(Qt::NoFocus);
        return made;
    };
    row.up = button(UpName(option), QStyle::SP_ArrowUp, QStringLiteral("Antwort %1 nach oben").arg(letter));
    row.down = button(DownName(option), QStyle::SP_ArrowDown, QStringLiteral("Antwort %1 nach unten").arg(letter));
    row.remove = button(RemoveName(option), QStyle::SP_TrashIcon, QStringLiteral("Antwort %1 entfernen").arg(letter));
    connect(row.up, &QToolButton::clicked, this, [this, option] {
        desktop::RunGuarded(this, [&] {
            // Moving does not go through Edit, so the commit is needed here. Show leaves fields
            // with typed text alone, and without the commit that text would stay in its row and
            // end up at the answer that moved there. Row 0 never asks for index -1, as Show
            // disables its button.
            if (CommitTypedTexts())
                edits_->MoveOption(number_, option, option - 1);
        });
    });
    connect(row.down, &QToolButton::clicked, this, [this, option] {
        desktop::RunGuarded(this, [&] {
            // The same order as for moving up. Show disables the button of the last answer, so
            // option + 1 is an answer that exists.
            if (CommitTypedTexts())
                edits_->MoveOption(number_, option, option + 1);
        });
    });
    connect(row.remove, &QToolButton::clicked, this, [this, option] {
        desktop::RunGuarded(this, [&] {
            Edit(QStringLiteral("Frage %1: Antwort %2 entfernt").arg(number_).arg(model::OptionLetter(option)),
                 QuestionEdits::Reach::Layout, [option](model::Question& question) {
                     // The question handed to the lambda need not be the copy shown here, and
                     // erasing past the end is undefined, so the index is checked again. The
                     // answers behind move up: removing index 1 of four makes the third answer the
                     // second.
                     if (option < static_cast<int>(question.options.size()))
                         question.options.erase(question.options.begin() + option);
                 });
        });
    });
    grid->addWidget(row.letter, option, 0, Qt::AlignTop);
    grid->addWidget(row.right, option, 1, Qt::AlignTop);
    grid->addWidget(row.text, option, 2);
    grid->addWidget(row.up, option, 3, Qt::AlignTop);
    grid->addWidget(row.down, option, 4, Qt::AlignTop);
    grid->addWidget(row.remove, option, 5, Qt::AlignTop);
    // The row holds only pointers; the widgets belong to the options widget, which deletes them.
    options_[static_cast<std::size_t>(option)] = row;
}

// Number 0 means that no question is chosen. A caller who changes to another question must commit
// typed texts first, because a field with uncommitted text keeps it and would then show it under
// the new number.
void QuestionEditor::Show(int number, const model::Question& question)
{
    number_ = number;
    // When Edit puts a refused change back, question is shown_ itself, and this line assigns the
    // copy to itself.
    shown_ = question;
    head_->setText(number > 0 ? QStringLiteral("Frage %1").arg(number) : QStringLiteral("Keine Frage gewählt"));
    // Typed text that is not yet stored survives being shown again, for example when storing one
    // field refreshes the others.
    if (!text_->HoldsTypedText())
        text_->ShowStored(question.text, question.images);
    several_->setChecked(question.mode == model::AnswerMode::SeveralRight);
    keepOrder_->setChecked(question.keepOptionOrder);
    const auto count = static_cast<int>(question.options.size());
    for (int option = 0; option < model::kMaxOptions; ++option) {
        const OptionRow& row = options_[static_cast<std::size_t>(option)];
        // With four answers the rows 0 to 3 are visible and the rest hidden; row 0 cannot go up
        // and row 3 cannot go down.
        const bool shown = option < count;
        for (QWidget* control :
             std::initializer_list<QWidget*>{row.letter, row.right, row.text, row.up, row.down, row.remove})
            control->setVisible(shown);
        if (!shown)
            continue;
        const model::QuestionOption& stored = question.options[static_cast<std::size_t>(option)];
        row.right->setChecked(stored.right);
        if (!row.text->HoldsTypedText())
            row.text->ShowStored(stored.text, question.images);
        row.up->setEnabled(option > 0);
        row.down->setEnabled(option + 1 < count);
        // Together with the state of addOption_ below, this keeps the number of answers between
        // kMinOptions and kMaxOptions. The handlers do not check these limits themselves.
        row.remove->setEnabled(count > model::kMinOptions);
    }
    addOption_->setEnabled(count < model::kMaxOptions);
    // The bar of formats never acts on an option that is gone.
    if (current_ != text_ && !current_->isVisibleTo(this)) {
        current_ = text_;
        ShowFormats();
    }
}

// Stores what was typed, the question's text first and then the visible answers. With GoToField it
// stops at the first field refused; otherwise it tries the remaining ones too and returns false if
// any was refused.
bool QuestionEditor::CommitTypedTexts(Refused refused)
{
    bool all = text_->CommitIfEdited(refused);
    if (!all && refused == Refused::GoToField)
        return false;
    for (const OptionRow& row : options_) {
        // isVisibleTo asks only whether the row is shown within the editor. isVisible would be
        // false for each row while the editor itself is hidden, and typed answers would be passed
        // over.
        if (!row.text->isVisibleTo(this))
            continue;
        // The commit stands on the left so that it runs even after an earlier refusal; the other
        // way round, && would skip the remaining fields.
        all = row.text->CommitIfEdited(refused) && all;
        if (!all && refused == Refused::GoToField)
            return false;
    }
    return all;
}

// Ticks, switches and changes to the number of answers come through here. A clicked box has
// already flipped by then, so a refusal has to be undone on the screen; after a success this
// method redraws nothing itself.
void QuestionEditor::Edit(const QString& what, QuestionEdits::Reach reach,
                          const std::function<void(model::Question&)>& edit)
{
    // What was typed belongs to the question as it is shown now.
    if (number_ > 0 && CommitTypedTexts() && edits_->Change(number_, what, reach, edit))
        return;
    Show(number_, shown_); // a refused edit puts the controls back
}

// The fields call this when their text is committed, and its result tells them whether the text
// was stored. It must not use Edit, which commits the typed texts first and would lead straight
// back here.
bool QuestionEditor::StoreText(int option, const QString& richText, const std::vector<model::QuestionImage>& added)
{
    if (number_ == 0)
        return false;
    const QString what = option < 0
        ? QStringLiteral("Frage %1: Text").arg(number_)
        : QStringLiteral("Frage %1, Antwort %2: Text").arg(number_).arg(model::OptionLetter(option));
    return edits_->Change(number_, what, QuestionEdits::Reach::Content, [&](model::Question& question) {
        if (option < 0)
            question.text = richText;
        else if (option < static_cast<int>(question.options.size()))
            question.options[static_cast<std::size_t>(option)].text = richText;
        // Images belong to the question, not to one of its texts, and are told apart by name. One
        // whose name is already there is not added again, so a different picture must have
        // received a free name before.
        for (const model::QuestionImage& image : added)
            if (!question.ImageNames().contains(image.name))
                question.images.push_back(image);
        // Comes last, when the new text and its images are both in the question; earlier, an image
        // just added would not yet be used by any text.
        DropUnshownImages(question);
    });
}

void QuestionEditor::StoreRight(int option, bool right)
{
    Edit(QStringLiteral("Frage %1: %2 %3")
             .arg(number_)
             .arg(model::OptionLetter(option))
             .arg(right ? QStringLiteral("richtig") : QStringLiteral("nicht richtig")),
         QuestionEdits::Reach::Content, [option, right](model::Question& question) {
             if (option >= static_cast<int>(question.options.size()))
                 return;
             // With one right answer, ticking one clears the others, as on the page "Lösung".
             if (right && question.mode == model::AnswerMode::OneRight)
                 for (model::QuestionOption& other : question.options)
                     other.right = false;
             // Comes after the loop, or the loop would clear the new tick as well. With one right
             // answer, A right and C ticked, both are cleared and then C is set. Unticking C
             // changes C alone and leaves no answer right.
             question.options[static_cast<std::size_t>(option)].right = right;
         });
}

void QuestionEditor::InsertTable()
{
    // Taken before the dialog opens, because current_ follows the focus and could be another field
    // by the time the dialog closes.
    RichTextEdit* field = current_;
    const auto size = AskTableSize(this);
    if (!size)
        return;
    // The dialog took the focus, so it goes back to the field and the teacher can type on in the
    // table.
    field->setFocus(Qt::OtherFocusReason);
    field->InsertTable(size->first, size->second);
}

void QuestionEditor::InsertImage()
{
    RichTextEdit* field = current_;
    // Without a chooser the path is empty, the same as when the choice is cancelled.
    const QString path = chooseImage_ ? chooseImage_(this) : QString();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // Shared by all refusals: %1 is the file name, %2 the reason. Both are filled by one arg call,
    // so a percent sign in the name does no harm.
    const QString refused = QStringLiteral("Das Bild „%1“ wurde nicht eingefügt: %2");
    // Checked before reading, so that a huge file is not loaded just to be refused. The message
    // cuts sizes to whole megabytes: 12.9 MB is shown as 12.
    if (info.size() > model::kMaxImageBytes) {
        desktop::ShowMessage(this,
                             refused.arg(info.fileName(),
                                         QStringLiteral("Die Datei ist mit %1 MB zu groß (höchstens %2 MB).")
                                             .arg(info.size() / (1024 * 1024))
                                             .arg(model::kMaxImageBytes / (1024 * 1024))));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        desktop::ShowMessage(this,
                             refused.arg(info.fileName(),
                                         QStringLiteral("Die Datei lässt sich nicht lesen: %1")
                                             .arg(common::SystemReasonText(file.errorString()))));
        return;
    }
    const QByteArray bytes = file.readAll();
    // The check gets the bytes and not the name, so the ending of the file does not decide. An
    // empty text means that there is no problem.
    if (const QString problem = questionfiles::ImageProblem(bytes); !problem.isEmpty()) {
        desktop::ShowMessage(this, refused.arg(info.fileName(), problem));
        return;
    }
    field->setFocus(Qt::OtherFocusReason);
    // A second file with the same name gets another one here, so it is not taken for the image
    // already stored.
    field->InsertImage({FreeImageName(info.fileName()), bytes});
    // Stored at once, the caret stays behind the image.
    field->CommitIfEdited();
}

QString QuestionEditor::FreeImageName(const QString& wanted) const
{
    // Names in use come from two places: the images stored with the question and those inserted in
    // a field but not yet stored. Without the second group two new images could share a name, and
    // StoreText would leave out the later one.
    QStringList taken = shown_.ImageNames();
    for (const model::QuestionImage& image : text_->AddedImages())
        taken << image.name;
    for (const OptionRow& row : options_) {
        for (const model::QuestionImage& image : row.text->AddedImages())
            taken << image.name;
    }
    // The namespace is needed: without it the method's own name would be found first.
    return questionfiles::FreeImageName(wanted, taken);
}

void QuestionEditor::ShowFormats()
{
    // The same order as the buttons in BuildFormatBar. setChecked does not send clicked, so
    // showing a format does not toggle it in the text.
    const std::array<Format, 4> formats = {Format::Bold, Format::Italic, Format::Subscript, Format::Superscript};
    for (std::size_t index = 0; index < formats.size(); ++index)
        formats_[index]->setChecked(current_->Has(formats[index]));
}

bool QuestionEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Only gaining the focus counts. When it goes to a dialog or another control, current_ stays,
    // and the bar still acts on the text last worked in.
    if (event->type() == QEvent::FocusIn) {
        if (auto* field = dynamic_cast<RichTextEdit*>(watched)) {
            current_ = field;
            ShowFormats();
        }
    }
    // The event is passed on to the base class and not swallowed, so the field still gets its
    // focus and shows the caret.
    return QWidget::eventFilter(watched, event);
}

} // namespace boegen::window
