#pragma once
// Window shortcuts that a text field would otherwise take for itself: in a
// text field Ctrl+E means "end of line" on Linux, so "Bögen als PDF" did
// nothing from a key field. These keys reach the window's action wherever
// the focus is in it.

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

namespace boegen::window {

class TextFieldShortcuts : public QObject {
public:
    TextFieldShortcuts(QWidget* window, QList<QKeySequence> keys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QList<QKeySequence> keys_;
};

} // namespace boegen::window
