// The checks of the sheet inputs and the suggested file name.

#include "pdf_file_name.h"
#include "sheet_input_check.h"

#include <gtest/gtest.h>

using namespace boegen;

namespace {

// The messages are written out in full, so a changed wording or limit in the program fails here.
// The limits they name are the ones the cases below test from both sides.
const QString kTitleError = "Fehler: Bitte einen Titel für den Test eingeben.";
const QString kTitleLengthError = "Fehler: Der Titel darf höchstens 60 Zeichen lang sein.";
const QString kQuestionError = "Fehler: Die Anzahl der Fragen ist keine gültige natürliche Zahl zwischen 1 und 200.";
const QString kOptionError =
    "Fehler: Die Anzahl der Antwortmöglichkeiten ist keine gültige natürliche Zahl zwischen 2 und 10.";
const QString kCopiesError = "Fehler: Die Anzahl der Exemplare ist keine gültige natürliche Zahl zwischen 1 und 100.";

// Checks that a bad input gives no settings and exactly one message, that of the first field at
// fault.
TEST(SheetInputCheck, RejectsTheFirstInvalidInputWithItsMessage)
{
    struct Case {
        SheetInputTexts texts;
        QString error;
    };
    // The numbers just outside each range come first, such as 0 and 201 for the questions,
    // followed by texts that are no natural number. A title of spaces counts as empty, yet " 5" is
    // refused: spaces around a title are dropped, around a number they are not. The ten digits of
    // 1000000000 must give the ordinary message as well.
    const Case cases[] = {
        {{"", "20", "4", false, "1"}, kTitleError},
        {{"   ", "20", "4", false, "1"}, kTitleError},
        {{QString(61, u'T'), "20", "4", false, "1"}, kTitleLengthError},
        {{"Test", "0", "4", false, "1"}, kQuestionError},
        {{"Test", "201", "4", false, "1"}, kQuestionError},
        {{"Test", "", "4", false, "1"}, kQuestionError},
        {{"Test", " 5", "4", false, "1"}, kQuestionError},
        {{"Test", "-5", "4", false, "1"}, kQuestionError},
        {{"Test", "1,5", "4", false, "1"}, kQuestionError},
        {{"Test", "1000000000", "4", false, "1"}, kQuestionError},
        {{"Test", "20", "1", false, "1"}, kOptionError},
        {{"Test", "20", "11", false, "1"}, kOptionError},
        {{"Test", "20", "vier", false, "1"}, kOptionError},
        {{"Test", "20", "4", false, "0"}, kCopiesError},
        {{"Test", "20", "4", false, "101"}, kCopiesError},
        {{"Test", "20", "4", true, ""}, kCopiesError},
        // The order of the checks: title, questions, options, copies.
        {{"", "0", "0", false, "0"}, kTitleError},
        {{"Test", "0", "0", false, "0"}, kQuestionError},
        {{"Test", "5", "0", false, "0"}, kOptionError},
    };
    for (const Case& c : cases) {
        // Names all four texts in a failure, since several cases differ in just one of them.
        SCOPED_TRACE(c.texts.title.toStdString() + " | " + c.texts.questionCount.toStdString() + " | "
                     + c.texts.optionCount.toStdString() + " | " + c.texts.copies.toStdString());
        const SheetInputCheck check = CheckSheetInputs(c.texts);
        EXPECT_FALSE(check.settings.has_value());
        EXPECT_EQ(check.error, c.error);
    }
}

// The counterpart to the rejections: the outermost values that must still pass, and how each text
// is turned into a value.
TEST(SheetInputCheck, AcceptsTheBoundsAndReadsTheValues)
{
    struct Case {
        SheetInputTexts texts;
        QString title;
        int questions;
        int options;
        bool several;
        int copies;
    };
    // The first case has the lowest numbers and a title that loses its outer spaces. The second
    // has the highest numbers and a title of 60 characters, one fewer than the refused 61. The
    // third shows that leading zeros are allowed and read as decimal: "007" is 7.
    const Case cases[] = {
        {{"  Bio 7b  ", "1", "2", false, "1"}, "Bio 7b", 1, 2, false, 1},
        {{QString(60, u'T'), "200", "10", true, "100"}, QString(60, u'T'), 200, 10, true, 100},
        {{"Prüfung", "007", "04", true, "02"}, "Prüfung", 7, 4, true, 2},
    };
    for (const Case& c : cases) {
        const SheetInputCheck check = CheckSheetInputs(c.texts);
        // Stops the test if there are no settings, because the lines below dereference them. The
        // error text then tells why.
        ASSERT_TRUE(check.settings.has_value()) << check.error.toStdString();
        EXPECT_TRUE(check.error.isEmpty());
        EXPECT_EQ(check.settings->title, c.title);
        EXPECT_EQ(check.settings->questionCount, c.questions);
        EXPECT_EQ(check.settings->optionCount, c.options);
        EXPECT_EQ(check.settings->severalRightAnswers, c.several);
        EXPECT_EQ(check.settings->copies, c.copies);
    }
}

TEST(PdfFileName, ReplacesWhatFileSystemsRefuse)
{
    EXPECT_EQ(SuggestedPdfFileName("Bio 7b"), "Bio 7b.pdf");
    // Each refused character becomes one underscore and spaces stay: "1/2:" turns into "1_2_".
    EXPECT_EQ(SuggestedPdfFileName("Test 1/2: A*B?"), "Test 1_2_ A_B_.pdf");
    // The tab shows that control characters are replaced too, not just the visible ones.
    EXPECT_EQ(SuggestedPdfFileName("a\\b<c>d|e\"f\tg"), "a_b_c_d_e_f_g.pdf");
    EXPECT_EQ(SuggestedPdfFileName("Prüfung Größe"), "Prüfung Größe.pdf");
    // A title that leaves no usable name, empty or "..", falls back to a fixed one.
    EXPECT_EQ(SuggestedPdfFileName(""), "Antwortbogen.pdf");
    EXPECT_EQ(SuggestedPdfFileName(".."), "Antwortbogen.pdf");
}

} // namespace
