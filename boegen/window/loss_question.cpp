#include "loss_question.h"

#include "desktop/message_boxes.h"

namespace boegen::window {

bool AskBeforeLoss(QWidget* owner, const QString& text)
{
    return desktop::AskOkOrCancel(owner, text);
}

} // namespace boegen::window
