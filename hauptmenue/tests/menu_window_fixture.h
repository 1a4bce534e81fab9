#pragma once
// The menu window shown offscreen in a temporary current folder, with an
// answerer that fails the test for any box the test did not take.

#include "main_window.h"
#include "menu_test_folder.h"

#include "desktop/program_title.h"
#include "testing/modal_box_answerer.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace menu_testing {

class MenuWindowFixture : public ::testing::Test {
protected:
    MenuWindowFixture()
    {
        desktop::SetProgramTitle(desktop::TitleFromFileName("hauptmenue"));
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Every box a test expects it takes from the answerer; none may be left.
    void TearDown() override
    {
        for (const auto& box : answerer.Boxes())
            ADD_FAILURE() << "unexpected box: " << box.text.toStdString();
    }

    QPushButton* Button(const char* name) { return form.findChild<QPushButton*>(name); }
    QPlainTextEdit* Memo() { return form.findChild<QPlainTextEdit*>("Memo1"); }

    MenuTestFolder folder; // first: the current folder while the window lives
    hauptmenue::TForm1 form;
    // Answers any box, so a box that should not come fails the test instead of blocking it.
    testing_support::ModalBoxAnswerer answerer;
};

} // namespace menu_testing
