#pragma once
// The menu window shown offscreen in a temporary current folder, with an
// answerer that fails the test for any box the test did not take.

#include "main_window.h"
#include "menu_test_folder.h"

#include "desktop/program_title.h"
#include "testing/modal_box_answerer.h"
#include "testing/user_actions.h"

#include <QFile>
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

    QPushButton* Button(const char* name) { return testing_support::Control<QPushButton>(&form, name); }
    QPlainTextEdit* Memo() { return testing_support::Control<QPlainTextEdit>(&form, "Memo1"); }

    // The description of button 1, 2 or 3 is the one the menu holds as shown:
    // moving over that button again reads nothing, so a changed file does not
    // show. The file is left as it was.
    void ExpectShownHint(int hint)
    {
        static const char* const buttons[] = {"Button1", "Button2", "Button3"};
        static const char* const files[] = {"fuehrerschein.txt", "boegen.txt", "optimaler_test.txt"};
        ASSERT_TRUE(hint >= 1 && hint <= 3) << hint;
        const auto index = static_cast<std::size_t>(hint - 1);
        QFile file(folder.FilePath(files[index]));
        const bool existed = file.open(QIODevice::ReadOnly);
        const QByteArray bytes = existed ? file.readAll() : QByteArray();
        file.close();

        const QString shown = Memo()->toPlainText();
        folder.WriteFile(files[index], "geändert");
        MoveMouseOver(Button(buttons[index]));
        EXPECT_EQ(Memo()->toPlainText(), shown) << "the description of " << buttons[index] << " was read again";
        if (existed)
            folder.WriteFile(files[index], bytes);
        else
            folder.RemoveFile(files[index]);
    }

    MenuTestFolder folder; // first: the current folder while the window lives
    hauptmenue::TForm1 form;
    // Answers any box, so a box that should not come fails the test instead of blocking it.
    testing_support::ModalBoxAnswerer answerer;
};

} // namespace menu_testing
