#pragma once
// The editor of one question on the page "Fragen": its text with a bar of
// formats (bold, italics, sub- and superscript, a table, an image of a
// file), whether several answers may be right, "Antworten nicht mischen",
// and its options, each with its text, "richtig", up, down and remove, and
// one more to add. Every edit is stored at once through QuestionEdits; a
// text when its editing is finished.

#include "field_commit.h"
#include "question_edits.h"

#include "model/exam_definition.h"
#include "model/question.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace boegen::window {

class RichTextEdit;

class QuestionEditor : public QWidget {
public:
    // chooseImage: the image file the teacher picks, empty when cancelled.
    QuestionEditor(QuestionEdits* edits, std::function<QString(QWidget* owner)> chooseImage, QWidget* parent = nullptr);

    // Shows question `number` (from 1) as stored; 0: none. A field that holds
    // typed text keeps it.
    void Show(int number, const model::Question& question);
    int Number() const { return number_; }

    // Stores every field with typed text; false when one was refused.
    bool CommitTypedTexts(Refused refused = Refused::GoToField);

    // Object names of an option's controls, for tests and screenshots.
    static QString RightName(int option);  // "CbRichtigB"
    static QString TextName(int option);   // "EdAntwortB"
    static QString UpName(int option);     // "BtAntwortHochB"
    static QString DownName(int option);   // "BtAntwortRunterB"
    static QString RemoveName(int option); // "BtAntwortEntfernenB"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct OptionRow {
        QLabel* letter = nullptr;
        QCheckBox* right = nullptr;
        RichTextEdit* text = nullptr;
        QToolButton* up = nullptr;
        QToolButton* down = nullptr;
        QToolButton* remove = nullptr;
    };

    QWidget* BuildFormatBar();
    void AddOptionRow(QWidget* options, int option);
    RichTextEdit* AddTextField(int lines, const QString& name, QWidget* parent);
    // An edit of the shown question; every typed text is stored first.
    void Edit(const QString& what, QuestionEdits::Reach reach, const std::function<void(model::Question&)>& edit);
    bool StoreText(int option, const QString& richText, const std::vector<model::QuestionImage>& added);
    void StoreRight(int option, bool right);
    void InsertTable();
    void InsertImage();
    QString FreeImageName(const QString& wanted) const;
    void ShowFormats();

    QuestionEdits* edits_;
    std::function<QString(QWidget*)> chooseImage_;
    int number_ = 0;
    model::Question shown_;
    QLabel* head_ = nullptr;
    RichTextEdit* text_ = nullptr;
    // The field the bar of formats acts on: the last one in focus.
    RichTextEdit* current_ = nullptr;
    std::array<QToolButton*, 4> formats_{};
    QCheckBox* several_ = nullptr;
    QCheckBox* keepOrder_ = nullptr;
    std::array<OptionRow, model::kMaxOptions> options_{};
    QPushButton* addOption_ = nullptr;
};

} // namespace boegen::window
