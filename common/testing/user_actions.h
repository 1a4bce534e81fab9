#pragma once
// What a GUI test does to a window, as a user does it: controls are reached
// by their object name only; typing, clicking and Enter go through real key
// and mouse events; a timer ticks through its guard; boxes are answered.

#include "testing/modal_box_answerer.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <vector>

class QLineEdit;
class QTimer;

namespace testing_support {

using Boxes = std::vector<ShownBox>;

// The window's control of that object name and kind; a missing one fails the
// test with its name.
template <class T = QWidget>
T* Control(const QObject* window, const QString& name)
{
    T* control = window->findChild<T*>(name);
    if (control == nullptr)
        throw std::logic_error("no control " + name.toStdString() + " of the expected kind");
    return control;
}

// Replaces the field's text by keyboard: into the field, select all, delete, type.
void Type(QLineEdit* edit, const QString& text);

// A left click in the middle of the control.
void Click(QWidget* control);

// A left click at that point of the control.
void ClickAt(QWidget* control, QPoint at);

void PressEnter(QWidget* control);

// The window's timer of that name, and one tick of it through its guard.
QTimer* Timer(const QObject* window, const QString& name);
void Tick(const QObject* window, const QString& timerName);

// Runs the action, answers every box it opens; gives those boxes in order.
Boxes Answering(const std::function<void()>& action);

} // namespace testing_support
