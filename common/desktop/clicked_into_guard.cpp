#include "clicked_into_guard.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace desktop {

namespace {

bool StepsThroughChoices(const QKeyEvent& key, bool editable)
{
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false; // Alt+Down opens the list
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        return !editable; // in a text field they move the cursor
    default:
        // A closed list without a text field picks by the first letter.
        return !editable && !key.text().isEmpty() && key.text().front().isPrint();
    }
}

class ClickedIntoGuard : public QObject {
public:
    ClickedIntoGuard(QComboBox* choice, ClosedArrowKeys arrows) : QObject(choice), choice_(choice), arrows_(arrows) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                clickedInto_ = true;
            break;
        case QEvent::MouseButtonPress:
            clickedInto_ = true;
            break;
        case QEvent::FocusOut:
            // Opening its own list takes the focus for a moment.
            if (!choice_->view()->isVisible())
                clickedInto_ = false;
            break;
        case QEvent::Wheel:
            if (!clickedInto_ || !choice_->hasFocus()) {
                // Ignored, the event goes on to the parent (a scroll area scrolls).
                event->ignore();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!StepsThroughChoices(*key, choice_->isEditable()))
                break;
            if (arrows_ == ClosedArrowKeys::OpenTheList && key->key() != Qt::Key_Home && key->key() != Qt::Key_End
                && (key->text().isEmpty() || !key->text().front().isPrint())) {
                choice_->showPopup();
                return true;
            }
            if (arrows_ == ClosedArrowKeys::OpenTheList || !clickedInto_) {
                event->ignore();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* choice_;
    ClosedArrowKeys arrows_;
    bool clickedInto_ = false;
};

} // namespace

void ChangeOnlyWhenClickedInto(QComboBox* choice, ClosedArrowKeys arrows)
{
    // Not by the wheel: that would give it the focus and then change it.
    choice->setFocusPolicy(Qt::StrongFocus);
    auto* guard = new ClickedIntoGuard(choice, arrows);
    choice->installEventFilter(guard);
    // An editable choice's keys and clicks arrive at its text field.
    if (QLineEdit* text = choice->lineEdit())
        text->installEventFilter(guard);
}

} // namespace desktop
