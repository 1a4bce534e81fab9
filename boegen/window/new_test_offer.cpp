/*
 * Shows the refusal with two buttons and passes the change to the saver only if the first is
 * chosen and a saver is set.
 */
#include "new_test_offer.h"

#include "desktop/message_boxes.h"

namespace boegen::window {

void OfferNewTest(QWidget* owner, const QString& refusal, const NewTestSaver& saver, const FileChange& change)
{
    if (desktop::AskChoice(owner, refusal, {QStringLiteral("Als neuen Test speichern …"), QStringLiteral("Abbrechen")},
                           0, 1)
            == 0
        && saver)
        saver(change);
}

} // namespace boegen::window
