#pragma once
// Stores what the user typed into a field once the editing is finished
// (Enter, or leaving the field). A refused text stays in the field, marked,
// so nothing typed is lost; Esc takes it back to the stored value. Leaving
// the field tells about a refused text once; Enter tries again, and so does
// an action that needs every field stored, bringing the field to the front.

#include <QObject>
#include <QPalette>
#include <QString>

#include <functional>

class QLineEdit;

namespace boegen::window {

// What an action does with a field whose text was refused before.
enum class Refused {
    // Says so again and puts the field in front, the caret in it.
    GoToField,
    // Leaves it as it is: a copy of what is stored needs no field.
    Leave,
};

class FieldCommit : public QObject {
public:
    // Stores the field's text; true when stored, else it has told the user why.
    using Store = std::function<bool(const QString& text)>;

    FieldCommit(QLineEdit* edit, Store store);

    // Stores the field when it holds typed text not stored yet; false when
    // that text is refused.
    bool CommitIfEdited(Refused refused = Refused::GoToField);
    // The program shows a stored value: the field holds nothing typed.
    void ShowStored(const QString& text);
    // The stored value back in place of the typed text.
    void TakeBack();
    bool HoldsTypedText() const;
    bool HoldsRefusedText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Commit(bool repeatMessage);
    void MarkRefused(bool refused);

    QLineEdit* edit_;
    Store store_;
    QPalette normalPalette_;
    QString storedText_;
    QString refusedText_;
    bool refused_ = false;
    bool committing_ = false;
};

} // namespace boegen::window
