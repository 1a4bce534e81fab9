// The numerator check on its own: verdict and the lengths it shows.

#include "input_checks.h"

#include "core/faults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fuehrerschein {
namespace {

struct FloatCase {
    std::string text;
    bool accepted;
    // Empty when the text is refused or accepted without a length box; the table has no case with
    // more than one entry.
    std::vector<int> lengthsShown;
};

void PrintTo(const FloatCase& c, std::ostream* os)
{
    *os << "'" << c.text << "'";
}

class IsFloatNumberTable : public ::testing::TestWithParam<FloatCase> {};

TEST_P(IsFloatNumberTable, GivesTheVerdictAfterTheLengthBox)
{
    // The callback stands in for the message box and records each call, so the test sees how often
    // a length is shown as well as its value.
    std::vector<int> shown;
    EXPECT_EQ(IsFloatNumber(GetParam().text, [&](int length) { shown.push_back(length); }), GetParam().accepted);
    EXPECT_EQ(shown, GetParam().lengthsShown);
}

// The limit is 50 characters, exponent included: 48 nines with "E1" pass, 49 do not, yet their
// length 51 is still shown. Plain text of 51 digits is refused without a box. Exponents run from
// -4950 to 4931, and "1E00001" fails on its five digits although its value is small. Only the form
// is judged: "5-3" is accepted here and fails later, when it is converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsFloatNumberTable,
    ::testing::Values(FloatCase{"0", true, {}}, FloatCase{"0,168240544984731", true, {}}, FloatCase{"500", true, {}},
                      FloatCase{"1,", true, {}}, FloatCase{"5-3", true, {}}, FloatCase{"1E-5", true, {4}},
                      FloatCase{"1e+5", false, {}}, FloatCase{"1E4931", true, {6}}, FloatCase{"1E-4950", true, {7}},
                      FloatCase{"1E4932", false, {6}}, FloatCase{"1E12345", false, {7}},
                      FloatCase{"1E-4951", false, {7}}, FloatCase{"1E00001", false, {7}},
                      FloatCase{"1,5E-3", true, {6}}, FloatCase{"1-E3", false, {}}, FloatCase{"-1E3", false, {}},
                      FloatCase{"1E3-", false, {}}, FloatCase{"1,5,3", false, {}}, FloatCase{"1E2E3", false, {}},
                      FloatCase{"1--2", false, {}}, FloatCase{"E5", false, {2}}, FloatCase{"e5", false, {2}},
                      FloatCase{",5", false, {}}, FloatCase{"-1", false, {}}, FloatCase{"", false, {}},
                      FloatCase{" 1", false, {}}, FloatCase{"1.5", false, {}}, FloatCase{"Ä", false, {}},
                      FloatCase{std::string(50, '9'), true, {}}, FloatCase{std::string(51, '9'), false, {}},
                      FloatCase{std::string(48, '9') + "E1", true, {50}},
                      FloatCase{std::string(49, '9') + "E1", false, {51}}));

// These texts throw instead of giving false. "E" throws where "E5" is merely refused, so the
// exponent is read before the missing digits in front of it count.
TEST(IsFloatNumber, AnUnreadableExponentIsAConversionFailure)
{
    for (const char* text : {"5E", "E", "5E-", "5E1,2"})
        EXPECT_THROW(IsFloatNumber(text, [](int) {}), numeric::ConversionError) << text;
}

} // namespace
} // namespace fuehrerschein
