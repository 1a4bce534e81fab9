#pragma once
// The calculator's window, shown offscreen, with its timer stopped so that a
// test decides when a tick happens.

#include "main_window.h"

#include "desktop/program_title.h"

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
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        timer_ = window_->findChild<QTimer*>(QStringLiteral("Timer1"));
        ASSERT_NE(timer_, nullptr);
        timerRunningAtStart_ = timer_->isActive();
        timer_->stop();
    }

    TForm1& Window() { return *window_; }
    void Tick() { window_->Timer1Timer(); }

    template <class Control>
    Control* Find(const char* name)
    {
        auto* control = window_->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
    QCheckBox* Box(const char* name) { return Find<QCheckBox>(name); }
    QCheckBox* Area(int area) { return Box(("CheckBox" + std::to_string(area)).c_str()); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
    QString Text(const char* name) { return Edit(name)->text(); }

    // A click on the box's tick mark, as a user makes it.
    void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Replaces the field's text by typing.
    void Type(const char* name, const QString& text)
    {
        QLineEdit* edit = Edit(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    void EnterInputs(const QString& z, const QString& m, const QString& i, const QString& n)
    {
        Type("EdPz", z);
        Type("EdPn", m);
        Type("Edk", i);
        Type("Edn", n);
    }

    bool timerRunningAtStart_ = false;
    QTimer* timer_ = nullptr;

private:
    std::unique_ptr<TForm1> window_;
};

inline constexpr const char* kControlFields[] = {"EdK1", "EdK2", "EdK3", "Edk4", "EdK5", "EdK6", "EdErgebnis"};

} // namespace fuehrerschein
