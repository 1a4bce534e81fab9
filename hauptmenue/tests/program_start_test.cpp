// Starting the programs of the suite from the menu.

#include "menu_window_fixture.h"

#include "desktop/program_title.h"
#include "testing/modal_box_answerer.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using menu_testing::MenuTestFolder;
using menu_testing::MoveMouseOver;
using testing_support::Message;
using testing_support::ModalBoxAnswerer;

namespace {

class ProgramStartTest : public menu_testing::MenuWindowFixture {
protected:
    ProgramStartTest()
    {
        folder.UsePathFolder("leer");
        folder.WriteFile("boegen.txt", "Bögen");
    }

    // What a recording program writes when the menu starts it as it should:
    // no arguments, in the menu's current folder.
    QString Started(const QString& tag, const QString& name) const
    {
        return QStringLiteral("%1 %2 0 %3").arg(tag, name, QDir::currentPath());
    }
};

TEST_F(ProgramStartTest, EachButtonStartsItsProgramOncePerClick)
{
    for (const char* name : {"fuehrerschein", "boegen", "wahlfix"})
        folder.WriteRecordingProgram("", name, "hier");
    testing_support::Click(Button("Button1"));
    testing_support::Click(Button("Button2"));
    testing_support::Click(Button("Button2"));
    testing_support::Click(Button("Button3"));
    ASSERT_TRUE(folder.WaitForLogLines(4));
    QTest::qWait(200); // time for a wrongly started fifth instance to show up

    QStringList started = folder.LogLines();
    started.sort();
    EXPECT_EQ(started,
              (QStringList{Started("hier", "boegen"), Started("hier", "boegen"), Started("hier", "fuehrerschein"),
                           Started("hier", "wahlfix")}));
}

TEST_F(ProgramStartTest, StartingChangesNeitherMemoNorShownHint)
{
    folder.WriteRecordingProgram("", "boegen", "hier");
    MoveMouseOver(Button("Button2"));
    EXPECT_TRUE(folder.LogLines().isEmpty()); // a description starts nothing
    testing_support::Click(Button("Button2"));
    ASSERT_TRUE(folder.WaitForLogLines(1));
    EXPECT_EQ(Memo()->toPlainText(), "Bögen");
    ExpectShownHint(2);
}

TEST_F(ProgramStartTest, TheKeyboardStartsTheFocusedButtonsProgram)
{
    folder.WriteRecordingProgram("", "boegen", "hier");
    Button("Button1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    testing_support::PressEnter(QApplication::focusWidget());
    ASSERT_TRUE(folder.WaitForLogLines(1));
    EXPECT_EQ(folder.LogLines(), QStringList{Started("hier", "boegen")});
}

TEST_F(ProgramStartTest, TheCurrentFolderComesBeforeThePathSearch)
{
    folder.UsePathFolder("suchpfad");
    folder.WriteRecordingProgram("suchpfad", "wahlfix", "pfad");
    folder.WriteRecordingProgram("suchpfad", "fuehrerschein", "pfad");
    folder.WriteRecordingProgram("", "wahlfix", "hier");
    // A file of that name that cannot be run is passed over.
    folder.WriteFile("fuehrerschein", "kein Programm");

    testing_support::Click(Button("Button3"));
    testing_support::Click(Button("Button1"));
    ASSERT_TRUE(folder.WaitForLogLines(2));
    QStringList started = folder.LogLines();
    started.sort();
    EXPECT_EQ(started, (QStringList{Started("hier", "wahlfix"), Started("pfad", "fuehrerschein")}));
}

TEST_F(ProgramStartTest, AProgramThatCannotBeFoundShowsTheStartFailure)
{
    MoveMouseOver(Button("Button2"));
    testing_support::Click(Button("Button2"));
    EXPECT_EQ(answerer.TakeBoxes(),
              std::vector{Message("hauptmenue", "Fehler: Das gewünschte Programm konnte nicht gestartet werden.")});
    EXPECT_EQ(Memo()->toPlainText(), "Bögen");
    ExpectShownHint(2);

    // The menu stays usable: once the program is there, the same button starts it.
    folder.WriteRecordingProgram("", "boegen", "hier");
    testing_support::Click(Button("Button2"));
    ASSERT_TRUE(folder.WaitForLogLines(1));
}

TEST_F(ProgramStartTest, AProgramThatFailsToStartShowsTheStartFailure)
{
    // Executable, but its interpreter does not exist.
    folder.WriteRecordingProgram("", "wahlfix", "hier");
    folder.WriteFile("wahlfix", "#!/nicht/vorhanden/sh\n");
    testing_support::Click(Button("Button3"));
    EXPECT_EQ(answerer.TakeBoxes(),
              std::vector{Message("hauptmenue", "Fehler: Das gewünschte Programm konnte nicht gestartet werden.")});
}

} // namespace
