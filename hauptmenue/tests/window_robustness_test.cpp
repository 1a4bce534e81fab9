// Random use of the menu: moves over the buttons and clicks on them, with one
// description missing and one program missing.

#include "main_window.h"
#include "menu_test_folder.h"

#include "desktop/program_title.h"
#include "testing/known_boxes.h"
#include "testing/random_user.h"

#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

using menu_testing::MenuTestFolder;
using testing_support::ShownBox;

namespace {

bool IsKnownBox(const ShownBox& box)
{
    if (box.icon == QMessageBox::NoIcon)
        return box.text == "Fehler: Das gewünschte Programm konnte nicht gestartet werden.";
    return box.text == "Cannot open file optimaler_test.txt." || box.text == "Text exceeds memo capacity.";
}

TEST(MenuRandomUse, NeverBreaksTheWindow)
{
    desktop::SetProgramTitle(desktop::TitleFromFileName("hauptmenue"));
    MenuTestFolder folder;
    folder.UsePathFolder("leer");
    folder.WriteFile("fuehrerschein.txt", "Text eins\r\nzweite Zeile");
    folder.WriteFile("boegen.txt", "Text zwei");
    folder.WriteRecordingProgram("", "fuehrerschein", "hier");
    folder.WriteRecordingProgram("", "wahlfix", "hier"); // boegen is missing

    hauptmenue::TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const unsigned seed = testing_support::RandomUseSeed();
    testing_support::RandomUser user(&form, seed, IsKnownBox);
    const auto report = user.Run(2000);
    std::cout << testing_support::Summary("hauptmenue", seed, report) << "\n";
    EXPECT_EQ(report.firstProblem, "") << "seed " << seed << " (rerun with RANDOM_USE_SEED=" << seed << ")";
    EXPECT_GT(report.errorBoxes, 0); // the missing description was met
}

} // namespace
