/*
 * Drives a window's controls with synthetic QTest key and mouse events and collects the modal
 * boxes that an action opens. A tick goes to the guard object found among the timer's children, so
 * a test need not wait for an interval.
 */
#include "user_actions.h"

#include "desktop/timer_guard.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace testing_support {

void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void Click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

void ClickAt(QWidget* control, QPoint at)
{
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
}

void PressEnter(QWidget* control)
{
    QTest::keyClick(control, Qt::Key_Return);
}

QTimer* Timer(const QObject* window, const QString& name)
{
    return Control<QTimer>(window, name);
}

void Tick(const QObject* window, const QString& timerName)
{
    auto* guard = Timer(window, timerName)->findChild<desktop::GuardedTick*>();
    if (guard == nullptr)
        throw std::logic_error("timer " + timerName.toStdString() + " ticks without a guard");
    guard->Tick();
}

Boxes Answering(const std::function<void()>& action)
{
    // The answerer has to exist before the action runs, because a modal box blocks its caller
    // until something closes it.
    ModalBoxAnswerer answerer;
    action();
    return answerer.TakeBoxes();
}

} // namespace testing_support
