#pragma once
// Answers modal boxes as a user would: while it lives, it looks for the
// active modal message box every few milliseconds, records its title, icon,
// text and buttons, and presses its "OK" (or the button the test asked for).

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <vector>

namespace testing_support {

struct ShownBox {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    // Every button's text as shown, the "Details" button too; not compared.
    QStringList buttons;
};

class ModalBoxAnswerer : public QObject {
public:
    ModalBoxAnswerer();

    const std::vector<ShownBox>& Boxes() const { return boxes_; }
    // The boxes recorded so far; forgets them.
    std::vector<ShownBox> TakeBoxes();
    // The number of boxes that were open at the same time, at most.
    int MostOpenAtOnce() const { return mostOpenAtOnce_; }
    // The next boxes are answered with the button of this text, one box each
    // in order ("Abbrechen" on a question); then "OK" again.
    void PressNext(const QStringList& buttons) { nextButtons_.append(buttons); }

private:
    void AnswerActiveBox();

    QTimer timer_;
    std::vector<ShownBox> boxes_;
    int mostOpenAtOnce_ = 0;
    QStringList nextButtons_;
};

// The message window and the error box, as a test expects them.
ShownBox Message(const QString& title, const QString& text);
ShownBox ErrorBox(const QString& title, const QString& text);

bool operator==(const ShownBox& a, const ShownBox& b);
void PrintTo(const ShownBox& box, std::ostream* os);

} // namespace testing_support
