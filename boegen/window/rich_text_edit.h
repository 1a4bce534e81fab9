#pragma once
// A field for a question's or an option's text with the formatting a
// stored text may carry (model/rich_text.h): bold, italics, sub- and
// superscript, line breaks (Enter), simple tables and the question's
// images. It shows a stored text and stores what was typed once the editing
// is finished (the focus leaves the field, or an action needs every field
// stored). A refused text stays in the field, marked; Esc takes it back to
// the stored one.

#include "field_commit.h"

#include "model/question.h"

#include <QPalette>
#include <QString>
#include <QTextEdit>

#include <functional>
#include <vector>

class QTextCharFormat;

namespace boegen::window {

class RichTextEdit : public QTextEdit {
public:
    // Stores the field's text (canonical) with the images it added; true
    // when stored, else it has told the user why.
    using Store = std::function<bool(const QString& richText, const std::vector<model::QuestionImage>& added)>;
    // A name for an image that no image of the question has yet.
    using ImageNamer = std::function<QString(const QString& wanted)>;

    // lines: how many lines of text the field shows.
    RichTextEdit(int lines, QWidget* parent = nullptr);

    void SetStore(Store store) { store_ = std::move(store); }
    void SetImageNamer(ImageNamer namer) { namer_ = std::move(namer); }

    // Shows a stored text with the images of its question: the field then
    // holds nothing typed (its owner leaves a field that holds typed text as
    // it is). The text just stored stays as shown, the caret where it is.
    void ShowStored(const QString& richText, const std::vector<model::QuestionImage>& images);
    bool HoldsTypedText() const;
    // Stores the field when it holds typed text; false when that is refused
    // (GoToField: the field in front again).
    bool CommitIfEdited(Refused refused = Refused::GoToField);
    // The images inserted or pasted since the stored text was shown.
    std::vector<model::QuestionImage> AddedImages() const;

    enum class Format { Bold, Italic, Subscript, Superscript };
    // Switches the format on or off for the selection or what is typed next.
    void Toggle(Format format);
    // Whether the text at the caret has it.
    bool Has(Format format) const;
    // At the caret: a table of empty cells with lines; an image of the question.
    void InsertTable(int rows, int columns);
    void InsertImage(const model::QuestionImage& image);
    // Called whenever the format at the caret may have changed.
    void SetFormatWatcher(std::function<void()> watcher) { formatWatcher_ = std::move(watcher); }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void Commit(bool repeatMessage);
    void MarkRefused(bool refused);
    void ShowImage(const model::QuestionImage& image);
    void DrawTableLines();

    Store store_;
    ImageNamer namer_;
    std::function<void()> formatWatcher_;
    QString storedText_;
    std::vector<model::QuestionImage> storedImages_;
    std::vector<model::QuestionImage> added_;
    QPalette normalPalette_;
    QString refusedHtml_;
    bool refused_ = false;
    bool committing_ = false;
};

} // namespace boegen::window
