// Random use of the sheet window; the save dialog sometimes names a file,
// sometimes is cancelled, and printing is always cancelled.

#include "main_window.h"

#include "desktop/program_title.h"
#include "testing/known_boxes.h"
#include "testing/random_user.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

using testing_support::ShownBox;

namespace {

// Tells the boxes the window may show during random use from unexpected ones. A new message in the
// window must be added here as well.
bool IsKnownBox(const ShownBox& box)
{
    if (testing_support::IsNumericErrorBox(box))
        return true;
    // Error boxes are decided here alone, so an input message shown with the error icon is not
    // accepted. Just the start of the file message is compared, as the path varies.
    if (box.icon == QMessageBox::Critical)
        return box.text.startsWith("Cannot create file ") || box.text == "Printing failed.";
    static const QStringList messages = {
        "Fehler: Bitte einen Titel für den Test eingeben.",
        "Fehler: Der Titel darf höchstens 60 Zeichen lang sein.",
        "Fehler: Die Anzahl der Fragen ist keine gültige natürliche Zahl zwischen 1 und 200.",
        "Fehler: Die Anzahl der Antwortmöglichkeiten ist keine gültige natürliche Zahl zwischen 2 und 10.",
        "Fehler: Die Anzahl der Exemplare ist keine gültige natürliche Zahl zwischen 1 und 100.",
    };
    return messages.contains(box.text);
}

TEST(SheetRandomUse, NeverBreaksTheWindow)
{
    desktop::SetProgramTitle(desktop::TitleFromFileName("boegen"));
    // The folder and the counter come before the form because its chooser holds references to
    // them.
    QTemporaryDir folder;
    int saves = 0;
    boegen::TForm1 form;
    form.SetPdfPathChooser([&](QWidget*, const QString&) {
        // Odd calls cancel and even calls name the file: the first gives an empty path, the second
        // bogen.pdf. Later saves therefore write over an existing file.
        return ++saves % 2 == 0 ? folder.filePath("bogen.pdf") : QString();
    });
    form.SetPrinterChooser([](QWidget*, QPrinter&) { return false; });
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const unsigned seed = testing_support::RandomUseSeed();
    testing_support::RandomUser user(&form, seed, IsKnownBox);
    const auto report = user.Run(2000);
    std::cout << testing_support::Summary("boegen", seed, report) << "\n";
    // The seed is part of the failure text, so that the same run can be repeated.
    EXPECT_EQ(report.firstProblem, "") << "seed " << seed << " (rerun with RANDOM_USE_SEED=" << seed << ")";
}

} // namespace
