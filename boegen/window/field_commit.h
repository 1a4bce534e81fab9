#pragma once
// Stores what the user typed into a field once the editing is finished
// (Enter, or leaving the field). A refused text stays in the field, so
// nothing typed is lost; the message about it comes once per text, and
// again when an action needs every field stored (CommitIfEdited).

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

namespace boegen::window {

class FieldCommit : public QObject {
public:
    // Stores the field's text; true when stored, else it has told the user why.
    using Store = std::function<bool(const QString& text)>;

    FieldCommit(QLineEdit* edit, Store store);

    // Stores the field when it holds typed text not stored yet; false when
    // that text was refused (the message was shown again).
    bool CommitIfEdited();
    // The program shows a stored value: the field holds nothing typed.
    void ShowStored(const QString& text);
    bool HoldsTypedText() const;

private:
    void Commit(bool repeatMessage);

    QLineEdit* edit_;
    Store store_;
    QString refusedText_;
    bool refused_ = false;
    bool committing_ = false;
};

} // namespace boegen::window
