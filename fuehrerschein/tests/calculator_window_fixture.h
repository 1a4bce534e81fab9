/*
 * Builds a fresh calculator window for each test, waits until it is active and stops its area
 * timer, so that fields change only through the test's own clicks, typing and ticks. The helpers
 * find controls by object name and act on them as a user would. Tests that want the real timer
 * start it again themselves. The list of control fields at the end gives the order in which
 * expected texts are compared.
 */
#pragma once
// The calculator's window, shown offscreen, with its timer stopped so that a
// test decides when a tick happens.

#include "main_window.h"

#include "desktop/program_title.h"
#include "testing/user_actions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace fuehrerschein {

inline const QString kTitle = QStringLiteral("Führerschein");

class CalculatorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        desktop::SetProgramTitle(kTitle);
        window_ = std::make_unique<TForm1>();
        window_->show();
        // Focus and key input need an active window. A fatal failure in SetUp makes gtest skip the
        // test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        timer_ = testing_support::Timer(window_.get(), "Timer1");
        // Has to be read before the stop below; afterwards the start state could no longer be
        // seen.
        timerRunningAtStart_ = timer_->isActive();
        timer_->stop();
    }

    TForm1& Window() { return *window_; }
    // One tick of the area timer, through its guard.
    void Tick() { testing_support::Tick(window_.get(), "Timer1"); }

    template <class T>
    T* Find(const char* name)
    {
        return testing_support::Control<T>(window_.get(), QString::fromLatin1(name));
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
    QCheckBox* Box(const char* name) { return Find<QCheckBox>(name); }
    // The temporary string lives until the whole call is done, so the pointer from c_str() stays
    // valid while the name is looked up.
    QCheckBox* Area(int area) { return Box(("CheckBox" + std::to_string(area)).c_str()); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
    QString Text(const char* name) { return Edit(name)->text(); }

    static void Click(QWidget* control) { testing_support::Click(control); }

    // Replaces the field's text by typing.
    void Type(const char* name, const QString& text) { testing_support::Type(Edit(name), text); }

    // The four values go in as z, m, i, n; note that i belongs in "Edk" and m in "EdPn".
    void EnterInputs(const QString& z, const QString& m, const QString& i, const QString& n)
    {
        Type("EdPz", z);
        Type("EdPn", m);
        Type("Edk", i);
        Type("Edn", n);
    }

    bool timerRunningAtStart_ = false;
    // Not owned here: it is looked up through the window and must not be used once window_ is
    // gone.
    QTimer* timer_ = nullptr;

private:
    std::unique_ptr<TForm1> window_;
};

// Object names are matched with their case, hence the small k in "Edk4". Tests index this array in
// step with their expected texts, so the order must stay K1 to K6, then the result.
inline constexpr const char* kControlFields[] = {"EdK1", "EdK2", "EdK3", "Edk4", "EdK5", "EdK6", "EdErgebnis"};

} // namespace fuehrerschein
