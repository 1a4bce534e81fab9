// "Berechne!" on the window: control data and result of worked examples, and
// a fault in the middle of a run.

#include "calculator_window_fixture.h"

#include "binomial_calculation.h"

#include "core/factorial.h"
#include "core/number_text.h"
#include "testing/modal_box_answerer.h"

#include <QRegularExpression>

#include <array>

namespace fuehrerschein {
namespace {

using testing_support::ErrorBox;
using testing_support::ModalBoxAnswerer;

struct WorkedExample {
    const char* z;
    const char* m;
    const char* i;
    const char* n;
    // In the order of kControlFields, because the test pairs the two arrays by index.
    std::array<const char*, 7> fields; // EdK1 … EdK6, EdErgebnis
};

void PrintTo(const WorkedExample& e, std::ostream* os)
{
    *os << "z '" << e.z << "', m '" << e.m << "', i '" << e.i << "', n '" << e.n << "'";
}

// CalculatorWindow already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WorkedExamples : public CalculatorWindow, public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(WorkedExamples, FillEveryField)
{
    const WorkedExample& e = GetParam();
    EnterInputs(e.z, e.m, e.i, e.n);
    // Must exist before the click: a modal box runs its own event loop, and the click would not
    // return until something closes it.
    ModalBoxAnswerer answerer;
    Click(Button("BtCalc"));
    EXPECT_TRUE(answerer.Boxes().empty());
    for (std::size_t f = 0; f < e.fields.size(); ++f)
        EXPECT_EQ(Text(kControlFields[f]), e.fields[f]) << kControlFields[f];
}

// K2, K4 and K5 belong to the entered i, K3 to the last pass. With z 1, m 2, i 2, n 3: p = 0,5, so
// p^i = 0,25 and K2 shows 2! and 1!, while K3 shows 3!*0! = 6 from pass 3. The terms are
// 3*0,25*0,5 = 0,375 and 0,125, together 0,5. In the row 4/4 the factor 1-p is 0, and P(3) = 1
// holds only because 0^0 counts as 1.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkedExamples,
    ::testing::Values(WorkedExample{"1",
                                    "3",
                                    "1",
                                    "1",
                                    {"n! = 1", "i! = 1; (n-i)! = 1", "i!*(n-i)! = 1", "p^i = 0,333333333333333",
                                     "1-p = 0,666666666666667", "P(1) = 0,33333;  ", "0,333333333333333"}},
                      WorkedExample{"1",
                                    "2",
                                    "2",
                                    "3",
                                    {"n! = 6", "i! = 2; (n-i)! = 1", "i!*(n-i)! = 6", "p^i = 0,25", "1-p = 0,5",
                                     "P(2) = 0,37500;  P(3) = 0,12500;  ", "0,5"}},
                      WorkedExample{"1",
                                    "2",
                                    "0",
                                    "1",
                                    {"n! = 1", "i! = 1; (n-i)! = 1", "i!*(n-i)! = 1", "p^i = 1", "1-p = 0,5",
                                     "P(0) = 0,50000;  P(1) = 0,50000;  ", "1"}},
                      WorkedExample{"0",
                                    "3",
                                    "1",
                                    "2",
                                    {"n! = 2", "i! = 1; (n-i)! = 1", "i!*(n-i)! = 2", "p^i = 0", "1-p = 1",
                                     "P(1) = 0,00000;  P(2) = 0,00000;  ", "0"}},
                      WorkedExample{"4",
                                    "4",
                                    "1",
                                    "3",
                                    {"n! = 6", "i! = 1; (n-i)! = 2", "i!*(n-i)! = 6", "p^i = 1", "1-p = 0",
                                     "P(1) = 0,00000;  P(2) = 0,00000;  P(3) = 1,00000;  ", "1"}},
                      // the whole exam, as the area panel fills it in
                      WorkedExample{
                          "0,168240544984731",
                          "1",
                          "28",
                          "30",
                          {"n! = 2,65252859812191E32", "i! = 3,04888344611714E29; (n-i)! = 2",
                           "i!*(n-i)! = 2,65252859812191E32", "p^i = 2,11864729043774E-22", "1-p = 0,831759455015269",
                           "P(28) = 0,00000;  P(29) = 0,00000;  P(30) = 0,00000;  ", "6,46547008641891E-20"}}));

// The fields as the pass-by-pass run leaves them.
class RecordedFields : public ControlDataSink {
public:
    // Each write replaces the one before, so after the run only the last text of each field is
    // left, as in the window.
    void Write(ControlField field, const std::string& text) override
    {
        texts[static_cast<std::size_t>(field)] = QString::fromStdString(text);
    }
    std::array<QString, 7> texts;
};

TEST_F(CalculatorWindow, TheLongestRunShowsEveryEntry)
{
    EnterInputs("1", "6", "0", "1700");
    Click(Button("BtCalc"));
    RecordedFields reference;
    RunCalculationTermByTerm({"1", "6", "0", "1700"}, reference);
    for (std::size_t f = 0; f < reference.texts.size(); ++f)
        EXPECT_EQ(Text(kControlFields[f]), reference.texts[f]) << kControlFields[f];
    // The two ends are checked on their own as well, since window and reference could agree on a
    // wrong text.
    EXPECT_TRUE(Text("EdK6").startsWith("P(0) = 0,00000;  P(1) = 0,00000;  "));
    // The 1701 entries make 32910 characters: 16 each plus 5694 digits of k. That is more than the
    // 32767 a QLineEdit takes by default, so this fails if the field's limit cuts the text.
    EXPECT_TRUE(Text("EdK6").endsWith("P(1700) = 0,00000;  "));
}

// The first run leaves two entries, P(0) and P(1), the second only P(1). An exact comparison shows
// that the new list is not appended to the old one.
TEST_F(CalculatorWindow, ASecondRunReplacesTheFirst)
{
    EnterInputs("1", "2", "0", "1");
    Click(Button("BtCalc"));
    EnterInputs("1", "3", "1", "1");
    Click(Button("BtCalc"));
    EXPECT_EQ(Text("EdK6"), "P(1) = 0,33333;  ");
    EXPECT_EQ(Text("EdErgebnis"), "0,333333333333333");
}

// p = 500 passes the checks as a decimal; the terms outgrow the extended
// range after a few hundred passes.
TEST_F(CalculatorWindow, AFaultStopsTheRunAndKeepsWhatItWrote)
{
    // Setting the text from code works on a read-only field too; it gives the result a known old
    // value that the faulting run must leave alone.
    Edit("EdErgebnis")->setText("vorher");
    EnterInputs("500,0", "1", "0", "1700");
    ModalBoxAnswerer answerer;
    Click(Button("BtCalc"));
    // Fatal, because the next line reads element 0.
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.Boxes()[0], ErrorBox(kTitle, "Floating point overflow."));
    EXPECT_EQ(Text("EdErgebnis"), "vorher");

    // EdK6 holds the passes 0 … k−1 in order; K1 … K5 come from the failing pass k.
    const QString k6 = Text("EdK6");
    // The text ends with a separator, which would otherwise give an empty last entry and spoil the
    // count.
    const QStringList entries = k6.split(";  ", Qt::SkipEmptyParts);
    ASSERT_TRUE(k6.endsWith(";  "));
    // A complete run from 0 to 1700 would give 1701 entries, so these two bounds prove that the
    // run stopped after it had begun and before it was through.
    ASSERT_GT(entries.size(), 1);
    ASSERT_LT(entries.size(), 1701);
    // An entry is either fixed with five decimals or, when large, in exponent form. The sign is
    // optional because 1-p is negative here and its odd powers are too.
    const QRegularExpression entry(R"(^P\((\d+)\) = -?\d+,\d{5}$|^P\((\d+)\) = -?\d(,\d+)?E\d+$)");
    for (int k = 0; k < entries.size(); ++k) {
        const auto match = entry.match(entries[k]);
        ASSERT_TRUE(match.hasMatch()) << entries[k].toStdString();
        // Only one alternative can match and the other group is then an empty string, so joining
        // both gives the number whichever form was used.
        EXPECT_EQ((match.captured(1) + match.captured(2)).toInt(), k);
    }
    // Passes count from 0, so the number of finished entries is also the number of the pass that
    // failed: with 300 entries the last is P(299) and pass 300 broke off.
    const int failing = static_cast<int>(entries.size());
    using numeric::Factorial;
    using numeric::GeneralNumberText;
    // K1 and K2 do not change from pass to pass: with i = 0 they show 1700!, 0! = 1 and again
    // 1700!.
    EXPECT_EQ(Text("EdK1"), QString::fromStdString("n! = " + GeneralNumberText(Factorial(1700))));
    EXPECT_EQ(Text("EdK2"), QString::fromStdString("i! = 1; (n-i)! = " + GeneralNumberText(Factorial(1700))));
    // K3 is the field that tells the passes apart. It is already written when the term overflows,
    // so it shows the failing pass and not the last one listed in K6.
    EXPECT_EQ(
        Text("EdK3"),
        QString::fromStdString("i!*(n-i)! = " + GeneralNumberText(Factorial(failing) * Factorial(1700 - failing))));
    EXPECT_EQ(Text("Edk4"), "p^i = 1");
    EXPECT_EQ(Text("EdK5"), "1-p = -499");
}

} // namespace
} // namespace fuehrerschein
