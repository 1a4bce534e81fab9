// Random use of the window with a test open: typing anything into every
// field, ticking boxes, pressing buttons. Every box must be one the window
// can show, and the file must still open with a valid definition.

#include "window_test_fixture.h"

#include "store/exam_file.h"

#include "testing/known_boxes.h"
#include "testing/random_user.h"

#include <iostream>

namespace boegen::window::testing {
namespace {

bool IsKnownBox(const testing_support::ShownBox& box)
{
    static const QStringList prefixes = {
        "Titel:", "Fragen:",     "Antwortmöglichkeiten:", "Exemplare:",   "Stellen der Schülernummer:",
        "Lösung", "Antwortart:", "Notentabelle",          "Klassenliste", "Gespeichert",
    };
    for (const QString& prefix : prefixes)
        if (box.text.startsWith(prefix))
            return true;
    return testing_support::IsNumericErrorBox(box);
}

TEST_F(WindowTest, RandomUseNeverBreaksTheWindowOrTheFile)
{
    const QString path = CreateTest("zufall.bogen");
    Type("EdFragen", "6");
    answerer.TakeBoxes();
    csvPath.clear(); // the import is cancelled

    const unsigned seed = testing_support::RandomUseSeed();
    testing_support::RandomUser user(window.get(), seed, IsKnownBox);
    const auto report = user.Run(400);
    std::cout << testing_support::Summary("boegen", seed, report) << "\n";
    EXPECT_EQ(report.firstProblem, "") << "seed " << seed << " (rerun with RANDOM_USE_SEED=" << seed << ")";
    // The fixture's answerer is the older one and takes the boxes first.
    const auto boxes = answerer.TakeBoxes();
    EXPECT_FALSE(boxes.empty()) << "random texts must have been refused somewhere";
    for (const auto& box : boxes)
        EXPECT_TRUE(IsKnownBox(box)) << box.text.toStdString();
    EXPECT_EQ(model::CheckDefinition(store::ExamFile::Open(path).Definition()), QString());
}

} // namespace
} // namespace boegen::window::testing
