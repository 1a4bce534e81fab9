// One colour, one meaning: on the window's page and the report's pupil
// page together no colour stands for two things, and every meaning shown
// is named in its legend.

#include "evaluation/box_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace boegen::evaluation {
namespace {

TEST(BoxColours, NoColourMeansTwoThingsOnScreenAndOnPaper)
{
    std::map<std::tuple<int, int, int>, QString> meaningOfColour;
    std::set<BoxMeaning> legends;
    for (const auto& legend : {WindowLegend(), ReportLegend()})
        for (const BoxMeaning meaning : legend)
            legends.insert(meaning);
    for (const BoxMeaning meaning : legends) {
        const Rgb rgb = ColourOf(meaning);
        const auto key = std::tuple(rgb.red, rgb.green, rgb.blue);
        const auto [at, inserted] = meaningOfColour.emplace(key, MeaningText(meaning));
        EXPECT_TRUE(inserted) << "the same colour for „" << at->second.toStdString() << "“ and „"
                              << MeaningText(meaning).toStdString() << "“";
        EXPECT_FALSE(MeaningText(meaning).isEmpty());
    }
    // A right answer left empty is in both, as one thing.
    EXPECT_EQ(MeaningText(BoxMeaning::RightNotMarked), QStringLiteral("richtig, nicht angekreuzt"));
    const std::vector<BoxMeaning> window = WindowLegend();
    const std::vector<BoxMeaning> report = ReportLegend();
    EXPECT_EQ(std::count(window.begin(), window.end(), BoxMeaning::RightNotMarked), 1);
    EXPECT_EQ(std::count(report.begin(), report.end(), BoxMeaning::RightNotMarked), 1);
}

} // namespace
} // namespace boegen::evaluation
