/*
 * Edits one rich text as HTML and hands it in canonical form to a store callback when the editing
 * ends. The document's modified flag is the record of unsaved typing: edits set it, ShowStored
 * clears it, and Commit sets it from the callback's answer. Losing the focus and CommitIfEdited
 * both lead to Commit, which converts the HTML, accepts only images it knows by name, and then
 * stores the text or marks the field as refused. storedText_ lets ShowStored recognise a text that
 * is already on show and leave the caret alone.
 */
#include "rich_text_edit.h"

#include "reveal_field.h"

#include "desktop/handler_guard.h"
#include "desktop/message_boxes.h"
#include "model/rich_text.h"
#include "questionfiles/question_image.h"

#include <QBuffer>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace boegen::window {

namespace {

// Wider images are shown smaller in the field; the file keeps them as they came.
constexpr int kShownImageWidth = 320;
constexpr int kShownImageHeight = 240;

// Recurses because a table inside a cell or frame is a child frame of it, so nested tables get
// their lines too. Setting a format edits the document and thereby touches its modified flag.
void DrawLinesOfTablesIn(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            // Starts from the table's present format, so properties not set here, such as column
            // widths, survive.
            QTextTableFormat format = table->format();
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderCollapse(true);
            format.setCellPadding(3);
            format.setCellSpacing(0);
            table->setFormat(format);
        }
        DrawLinesOfTablesIn(child);
    }
}

} // namespace

RichTextEdit::RichTextEdit(int lines, QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    // Tab goes on to the next field, as everywhere else in the window.
    setTabChangesFocus(true);
    // The frame and the document margin occur at the top and at the bottom, hence the factor 2.
    // With 3 lines of 16 pixels, a frame of 1 and a margin of 4 the minimum is 48 + 10 + 2 = 60.
    const int frame = 2 * (frameWidth() + static_cast<int>(document()->documentMargin()));
    setMinimumHeight(fontMetrics().lineSpacing() * lines + frame + 2);
    normalPalette_ = palette();
    connect(this, &QTextEdit::currentCharFormatChanged, this, [this] {
        if (formatWatcher_)
            formatWatcher_();
    });
}

void RichTextEdit::ShowStored(const QString& richText, const std::vector<model::QuestionImage>& images)
{
    // Must be worked out before storedText_ changes. Commit sets storedText_ and clears the
    // modified flag before it calls the store, so a reload from inside that callback finds this
    // true.
    const bool sameText = richText == storedText_ && !HoldsTypedText();
    storedImages_ = images;
    added_.clear();
    // Done even when the text stays, since the set of images may differ from the last call.
    for (const model::QuestionImage& image : images)
        ShowImage(image);
    MarkRefused(false);
    // What was just stored stays as it is shown, the caret where it was.
    if (sameText)
        return;
    storedText_ = richText;
    setHtml(richText);
    DrawTableLines();
    // Drawing the table lines edited the document; without this a freshly shown text would count
    // as typed.
    document()->setModified(false);
}

bool RichTextEdit::HoldsTypedText() const
{
    return document()->isModified();
}

std::vector<model::QuestionImage> RichTextEdit::AddedImages() const
{
    return added_;
}

bool RichTextEdit::CommitIfEdited(Refused refused)
{
    // With Refused::Leave, a text already refused and not changed since is not tried again, so its
    // message does not come up a second time.
    if (refused == Refused::Leave && refused_ && HoldsTypedText() && toHtml() == refusedHtml_)
        return false;
    Commit(true);
    // Commit returns nothing; the modified flag tells the result. A field in which nothing was
    // typed passes here as true, one without a store callback keeps the flag and gives false.
    if (!HoldsTypedText())
        return true;
    if (refused == Refused::GoToField)
        RevealField(this);
    return false;
}

// Tries to store what was typed. repeatMessage is false when the focus leaves: an unchanged
// refused text then just keeps its mark, while an explicit request tries it again and shows the
// reason anew.
void RichTextEdit::Commit(bool repeatMessage)
{
    // A message box takes the focus away, which would finish the editing again.
    if (committing_ || !HoldsTypedText() || !store_)
        return;
    const QString html = toHtml();
    if (refused_ && html == refusedHtml_ && !repeatMessage)
        return;
    // Accepts an image source only if it equals the name of a stored or newly added image.
    // Anything else, such as a web address pasted along with HTML, becomes an error text, with the
    // source cut to 200 characters because embedded image data can be very long.
    const model::ImageSource known = [this](const QString& source) {
        const auto named = [&source](const model::QuestionImage& image) { return image.name == source; };
        if (std::any_of(storedImages_.begin(), storedImages_.end(), named)
            || std::any_of(added_.begin(), added_.end(), named))
            return model::ImageLookup{source, {}};
        return model::ImageLookup{{},
                                  QStringLiteral("Das Bild „%1“ ist nicht in der Frage gespeichert; Bilder bitte mit "
                                                 "„Bild …“ einfügen.")
                                      .arg(source.left(200))};
    };
    const model::RichTextReading reading = model::RichTextFromHtml(html, known);
    // Has to cover the message box and the store call alike, since either can take the focus and
    // bring focusOutEvent back into Commit.
    committing_ = true;
    bool stored = false;
    if (!reading.ok) {
        desktop::ShowMessage(this, QStringLiteral("Der Text wurde nicht gespeichert: %1").arg(reading.error));
    } else if (reading.text == storedText_ && added_.empty()) {
        stored = true; // typed back to what is stored
    } else {
        // Stored, the field shows what was typed: the window's reload then leaves it as it is.
        const QString before = storedText_;
        storedText_ = reading.text;
        document()->setModified(false);
        // If the callback refuses, the former storedText_ is put back, so that it keeps naming the
        // text last accepted.
        stored = store_(reading.text, added_);
        if (!stored)
            storedText_ = before;
    }
    committing_ = false;
    // Sets the flag again for a refused text, as it was cleared before the call. It also clears
    // the flag for a text typed back to the stored one, which never reached the callback.
    document()->setModified(!stored);
    // The HTML as it was tried, compared later to see whether anything was typed since.
    if (!stored)
        refusedHtml_ = html;
    MarkRefused(!stored);
}

void RichTextEdit::MarkRefused(bool refused)
{
    if (refused == refused_)
        return;
    refused_ = refused;
    // Starts from the palette saved in the constructor, so removing the mark restores the normal
    // look.
    QPalette shown = normalPalette_;
    if (refused)
        shown.setColor(QPalette::Base, QColor(255, 224, 224));
    setPalette(shown);
    setToolTip(refused ? QStringLiteral("Nicht gespeichert. Esc holt den gespeicherten Text zurück.") : QString());
}

// Merges only the one property that is set, so bold text stays bold when it turns italic.
// Subscript and superscript share the vertical alignment: switching one on ends the other.
void RichTextEdit::Toggle(Format format)
{
    QTextCharFormat change;
    switch (format) {
    case Format::Bold:
        change.setFontWeight(Has(Format::Bold) ? QFont::Normal : QFont::Bold);
        break;
    case Format::Italic:
        change.setFontItalic(!Has(Format::Italic));
        break;
    case Format::Subscript:
        change.setVerticalAlignment(Has(Format::Subscript) ? QTextCharFormat::AlignNormal
                                                           : QTextCharFormat::AlignSubScript);
        break;
    case Format::Superscript:
        change.setVerticalAlignment(Has(Format::Superscript) ? QTextCharFormat::AlignNormal
                                                             : QTextCharFormat::AlignSuperScript);
        break;
    }
    mergeCurrentCharFormat(change);
    // Tells the watcher even if the merge emits no currentCharFormatChanged; it may therefore be
    // called twice for one toggle.
    if (formatWatcher_)
        formatWatcher_();
}

bool RichTextEdit::Has(Format format) const
{
    const QTextCharFormat current = currentCharFormat();
    switch (format) {
    case Format::Bold:
        // Semi-bold counts as bold, so Toggle makes such pasted text normal instead of heavier.
        return current.fontWeight() >= QFont::DemiBold;
    case Format::Italic:
        return current.fontItalic();
    case Format::Subscript:
        return current.verticalAlignment() == QTextCharFormat::AlignSubScript;
    case Format::Superscript:
        return current.verticalAlignment() == QTextCharFormat::AlignSuperScript;
    }
    return false;
}

// Both counts must be at least 1, because the caret is placed in cell (0, 0) afterwards.
void RichTextEdit::InsertTable(int rows, int columns)
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    QTextCursor cursor = textCursor();
    QTextTable* table = cursor.insertTable(rows, columns, format);
    setTextCursor(table->cellAt(0, 0).firstCursorPosition());
}

void RichTextEdit::InsertImage(const model::QuestionImage& image)
{
    // Without this entry Commit would not know the name and would refuse the text.
    added_.push_back(image);
    ShowImage(image);
    QTextImageFormat format;
    format.setName(image.name);
    textCursor().insertImage(format);
}

void RichTextEdit::ShowImage(const model::QuestionImage& image)
{
    QImage shown = QImage::fromData(image.data);
    // Data that Qt can't decode gets no picture, but the name still counts as known in Commit,
    // which looks only at the lists.
    if (shown.isNull())
        return;
    // Fits the picture into 320 by 240 with its proportions kept: 1600 x 800 becomes 320 x 160,
    // and 300 x 480 becomes 150 x 240. image.data is not touched.
    if (shown.width() > kShownImageWidth || shown.height() > kShownImageHeight)
        shown = shown.scaled(kShownImageWidth, kShownImageHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    document()->addResource(QTextDocument::ImageResource, QUrl(image.name), shown);
}

void RichTextEdit::DrawTableLines()
{
    DrawLinesOfTablesIn(document()->rootFrame());
}

void RichTextEdit::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    // A menu opening keeps the editing; any other place the focus goes finishes it.
    if (event->reason() != Qt::PopupFocusReason)
        desktop::RunGuarded(window(), [this] { Commit(false); });
}

void RichTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && refused_ && HoldsTypedText()) {
        document()->setModified(false);
        const QString stored = storedText_;
        storedText_.clear();
        ShowStored(stored, storedImages_);
        return;
    }
    // Compares the modifiers exactly, so Ctrl+Shift+B is not taken here and goes on to QTextEdit.
    if (event->modifiers() == Qt::ControlModifier && (event->key() == Qt::Key_B || event->key() == Qt::Key_I)) {
        Toggle(event->key() == Qt::Key_B ? Format::Bold : Format::Italic);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool RichTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    // QTextEdit by itself takes text and HTML but no bare bitmap; this lets one through to
    // insertFromMimeData.
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void RichTextEdit::insertFromMimeData(const QMimeData* source)
{
    // Programs often offer a bitmap beside the HTML of copied cells or text; the HTML wins, so the
    // content stays editable.
    if (!source->hasImage() || source->hasHtml()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // A picture copied from another program is kept in the file as PNG.
    const QImage image = qvariant_cast<QImage>(source->imageData());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Checked before InsertImage, so a refused picture reaches neither added_ nor the document.
    if (const QString problem = questionfiles::ImageProblem(png); !problem.isEmpty()) {
        desktop::ShowMessage(this, QStringLiteral("Das eingefügte Bild wurde nicht übernommen: %1").arg(problem));
        return;
    }
    InsertImage({namer_ ? namer_(QStringLiteral("bild.png")) : QStringLiteral("bild.png"), png});
}

} // namespace boegen::window
