// "Berechne!" with inputs that the checks refuse: the message, the length
// boxes of a numerator with an exponent, and no field changed.

#include "calculator_window_fixture.h"

#include "testing/modal_box_answerer.h"

#include <string>
#include <vector>

namespace fuehrerschein {
namespace {

using testing_support::ErrorBox;
using testing_support::Message;
using testing_support::ModalBoxAnswerer;
using testing_support::ShownBox;

const QString kNumerator = "Fehler: Der Zähler von p ist keine gültige Zahl zwischen 1 und 500.";
const QString kDenominator = "Fehler: Der Nenner von p ist keine gültige natürliche Zahl zwischen 1 und 500.";
const QString kProbability = "Fehler: Die Wahrscheinlichkeit p liegt nicht zwischen 0 und 1.";
const QString kWanted = "Fehler: i ist keine gültige natürliche Zahl zwischen 1 und 1700.";
const QString kQuestions = "Fehler: n ist keine gültige natürliche Zahl zwischen 1 und 1700.";
const QString kAbove = "Fehler: i > n";

struct CheckCase {
    const char* z;
    const char* m;
    const char* i;
    const char* n;
    // One entry per box, in the order shown; a length that appears twice is listed twice.
    std::vector<const char*> lengthBoxes; // shown before the outcome
    QString message;                      // empty: the checks pass
    // Shown in place of a message when the conversion of a text fails; the table fills at most one
    // of the two.
    QString errorBox = {};                // a text that cannot be read
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << "z '" << c.z << "', m '" << c.m << "', i '" << c.i << "', n '" << c.n << "'";
}

class InputChecks : public CalculatorWindow, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(InputChecks, ShowTheFirstFailingMessageAndChangeNoField)
{
    const CheckCase& c = GetParam();
    EnterInputs(c.z, c.m, c.i, c.n);
    // Done after the inputs are typed and before the click, so that whatever differs from "vorher"
    // later was written by the calculation.
    for (const char* field : kControlFields)
        Edit(field)->setText("vorher");

    ModalBoxAnswerer answerer;
    Click(Button("BtCalc"));

    // The whole list is compared, so a missing box, an extra one or a wrong order fails. This is
    // also what proves that checking ends at the first message.
    std::vector<ShownBox> expected;
    for (const char* length : c.lengthBoxes)
        expected.push_back(Message(kTitle, length));
    if (!c.message.isEmpty())
        expected.push_back(Message(kTitle, c.message));
    if (!c.errorBox.isEmpty())
        expected.push_back(ErrorBox(kTitle, c.errorBox));
    EXPECT_EQ(answerer.Boxes(), expected);

    const bool refused = !c.message.isEmpty() || !c.errorBox.isEmpty();
    // Works both ways: a refused input must leave the old result, an accepted one must replace it.
    EXPECT_EQ(Text("EdErgebnis") == "vorher", refused);
    if (refused) {
        for (const char* field : kControlFields)
            EXPECT_EQ(Text(field), "vorher") << field;
    }
}

// The table keeps only the c_str() pointers, so these strings must be defined before it, outlive
// the tests and stay unchanged.
const std::string k50Digits(50, '1');
const std::string k51Digits(51, '1');

// An accepted form such as "1E-5" shows its length, 4, twice. "1E4932" fails the form check and
// shows its length once; "1E4931" passes it, shows two boxes and is then refused for its size. In
// "5E" the empty exponent cannot be read, so one length is followed by an error box. A numerator
// of 50 ones is refused by its value, while 51 ones already fail the form. The whole number 3 over
// 2 is refused as p > 1, but the decimal "3,0" over 2 passes. With i and n both 1701, the message
// for i wins, as i is checked first; with i = 1 and n = 0, the range of n is reported before i >
// n.
INSTANTIATE_TEST_SUITE_P(
    Table, InputChecks,
    ::testing::Values(
        // numerator
        CheckCase{"1E-5", "1", "0", "5", {"4", "4"}, {}}, CheckCase{"1E-4950", "1", "0", "5", {"7", "7"}, {}},
        CheckCase{"1,5E-3", "1", "0", "5", {"6", "6"}, {}}, CheckCase{"1E4931", "1", "0", "5", {"6", "6"}, kNumerator},
        CheckCase{"1E4932", "1", "0", "5", {"6"}, kNumerator}, CheckCase{"1E12345", "1", "0", "5", {"7"}, kNumerator},
        CheckCase{"1E-4951", "1", "0", "5", {"7"}, kNumerator}, CheckCase{"E5", "1", "0", "5", {"2"}, kNumerator},
        CheckCase{"e5", "1", "0", "5", {"2"}, kNumerator}, CheckCase{"1-E3", "1", "0", "5", {}, kNumerator},
        CheckCase{"-1E3", "1", "0", "5", {}, kNumerator}, CheckCase{"1E3-", "1", "0", "5", {}, kNumerator},
        CheckCase{"1,5,3", "1", "0", "5", {}, kNumerator}, CheckCase{",5", "1", "0", "5", {}, kNumerator},
        CheckCase{"-1", "1", "0", "5", {}, kNumerator}, CheckCase{"", "1", "0", "5", {}, kNumerator},
        CheckCase{"1 ", "1", "0", "5", {}, kNumerator}, CheckCase{k51Digits.c_str(), "1", "0", "5", {}, kNumerator},
        CheckCase{k50Digits.c_str(), "1", "0", "5", {}, kNumerator},
        CheckCase{"5E", "1", "0", "5", {"2"}, {}, "'' is not a valid integer value."},
        CheckCase{"5E1,2", "1", "0", "5", {"5"}, {}, "'1,2' is not a valid integer value."},
        CheckCase{"5-3", "1", "0", "5", {}, {}, "'5-3' is not a valid floating point value."},
        // denominator and p
        CheckCase{"1", "", "0", "5", {}, kDenominator}, CheckCase{"1", "0", "0", "5", {}, kDenominator},
        CheckCase{"1", "501", "0", "5", {}, kDenominator}, CheckCase{"1", "500", "0", "5", {}, {}},
        CheckCase{"3", "2", "0", "5", {}, kProbability}, CheckCase{"3,0", "2", "0", "5", {}, {}},
        // i and n
        CheckCase{"1", "2", "0", "5", {}, {}}, CheckCase{"1", "2", "", "5", {}, kWanted},
        CheckCase{"1", "2", "1701", "1701", {}, kWanted}, CheckCase{"1", "2", "1", "0", {}, kQuestions},
        CheckCase{"1", "2", "1", "1701", {}, kQuestions}, CheckCase{"1", "2", "1", "-5", {}, kQuestions},
        CheckCase{"1", "2", "7", "5", {}, kAbove}));

} // namespace
} // namespace fuehrerschein
