#pragma once
// A seeded random user for a window: clicks enabled visible buttons, check
// boxes and radio buttons, types random texts into enabled fields, clicks
// into them, moves the mouse over buttons, presses Enter and lets timers
// tick. Modal boxes are answered; every box must be the message window or
// the error box with a text that the program can produce.

#include "testing/modal_box_answerer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <random>
#include <string>

class QWidget;

namespace testing_support {

struct RandomUseReport {
    int actions = 0;
    int boxes = 0;
    int errorBoxes = 0;
    std::string firstProblem; // empty when nothing went wrong
};

// The seed of a random-use run: RANDOM_USE_SEED from the environment, or a
// fixed one so that runs repeat.
unsigned RandomUseSeed();

// One line for the test log: the program, the seed and what happened.
std::string Summary(const char* program, unsigned seed, const RandomUseReport& report);

class RandomUser {
public:
    // `isKnownText` tells whether a box text is one the program can produce.
    RandomUser(QWidget* window, unsigned seed, std::function<bool(const ShownBox&)> isKnownBox);

    // Buttons (by objectName) that open dialogs other than the two boxes.
    void AvoidButtons(const QStringList& objectNames) { avoided_ = objectNames; }

    RandomUseReport Run(int actions);

    // A random text of the kinds a user types: digits, ',', '.', 'E', '-',
    // '+', '$', blanks, letters, umlauts, sometimes very long.
    QString RandomText();

private:
    void ClickButton();
    void TypeIntoField();
    void ClickIntoField();
    void PressEnter();
    void MoveOverButton();
    void LetTimersTick();
    std::string CheckBoxes(ModalBoxAnswerer& answerer, RandomUseReport& report);

    template <class T>
    T* PickUsable();

    QWidget* window_;
    std::mt19937 random_;
    std::function<bool(const ShownBox&)> isKnownBox_;
    QStringList avoided_;
};

} // namespace testing_support
