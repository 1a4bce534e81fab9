// The calculation that writes each field once against the pass-by-pass run:
// the same final text in every field, also when a run faults.

#include "binomial_calculation.h"

#include "core/faults.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace fuehrerschein {

// gtest names a failing row by its inputs.
void PrintTo(const InputTexts& t, std::ostream* os)
{
    *os << "z '" << t.numerator << "', m '" << t.denominator << "', i '" << t.wanted << "', n '" << t.questions << "'";
}

namespace {

// The fields as a window would hold them, starting from old texts.
class RecordedFields : public ControlDataSink {
public:
    // Every field starts with the same old text, so a field that a run never reaches still reads
    // "vorher" and the comparison covers it too.
    RecordedFields() { texts.fill("vorher"); }
    void Write(ControlField field, const std::string& text) override
    {
        texts[static_cast<std::size_t>(field)] = text;
        ++writes[static_cast<std::size_t>(field)];
    }
    std::array<std::string, 7> texts;
    // Value-initialised to zero and counted up in Write, so a field that is written twice shows
    // even when both texts are equal.
    std::array<int, 7> writes{};
};

struct Outcome {
    RecordedFields fields;
    // Empty when the run came to its end, otherwise the text of the failure that stopped it.
    std::optional<std::string> fault;
};

template <class Run>
Outcome RunOn(const InputTexts& texts, Run run)
{
    Outcome outcome;
    try {
        // The sink lives in the outcome, outside the reach of the throw, so what was written
        // before a fault is kept for comparison. Only numeric::Failure counts as a result; another
        // exception leaves RunOn and fails the test.
        run(texts, outcome.fields);
    } catch (const numeric::Failure& failure) {
        outcome.fault = failure.what();
    }
    return outcome;
}

class FastAndTermByTerm : public ::testing::TestWithParam<InputTexts> {};

TEST_P(FastAndTermByTerm, LeaveTheSameTexts)
{
    const Outcome reference = RunOn(GetParam(), RunCalculationTermByTerm);
    const Outcome fast = RunOn(GetParam(), RunCalculation);
    // Two empty optionals are equal, so this demands that both runs finish or that both stop with
    // the same text.
    EXPECT_EQ(fast.fault, reference.fault);
    for (std::size_t f = 0; f < 7; ++f) {
        EXPECT_EQ(fast.fields.texts[f], reference.fields.texts[f]) << "field " << f;
        // At most one, not exactly one: a run that faults leaves later fields unwritten.
        EXPECT_LE(fast.fields.writes[f], 1) << "field " << f;
    }
}

// The rows include p = 0 (0/5), p = 1 (7/7), a numerator near the lower end of the extended range,
// and p = 500, once from i = 0 and once with only the passes 1699 and 1700.
INSTANTIATE_TEST_SUITE_P(
    Inputs, FastAndTermByTerm,
    ::testing::Values(InputTexts{"1", "6", "0", "1700"}, InputTexts{"1", "3", "1", "1"}, InputTexts{"1", "2", "2", "3"},
                      InputTexts{"0", "5", "3", "10"}, InputTexts{"7", "7", "0", "12"},
                      InputTexts{"0,168240544984731", "1", "28", "30"}, InputTexts{"1,5E-3", "1", "0", "200"},
                      InputTexts{"1E-4950", "1", "0", "40"}, InputTexts{"3,0", "2", "0", "60"},
                      InputTexts{"499,99", "500", "1000", "1700"}, InputTexts{"250", "500", "1700", "1700"},
                      InputTexts{"500,0", "1", "0", "1700"}, InputTexts{"500,0", "1", "1699", "1700"}));

TEST(FastAndTermByTerm, TheFaultingRunStopsPartWay)
{
    const Outcome fast = RunOn(InputTexts{"500,0", "1", "0", "1700"}, RunCalculation);
    EXPECT_EQ(fast.fault, "Floating point overflow");
    EXPECT_EQ(fast.fields.texts[static_cast<std::size_t>(ControlField::Result)], "vorher");
    // Terms gathered before the overflow must reach K6 although the result is never written;
    // finding P(1) shows that at least the passes 0 and 1 were kept.
    EXPECT_NE(fast.fields.texts[static_cast<std::size_t>(ControlField::K6)].find("P(1) = "), std::string::npos);
}

} // namespace
} // namespace fuehrerschein
