/*
 * Maps the meaning of a box to its colour and German wording, and lists which meanings each legend
 * explains. Window and report both draw from the same two switches, so a new meaning needs a case
 * in each of them and, where it is to be explained, a place in a legend.
 */
#include "box_colours.h"

namespace boegen::evaluation {

Rgb ColourOf(BoxMeaning meaning)
{
    switch (meaning) {
    case BoxMeaning::Marked:
        return {0, 90, 200}; // blue
    case BoxMeaning::Empty:
        return {130, 130, 130}; // grey
    case BoxMeaning::Withdrawn:
        return {150, 100, 0}; // brown
    case BoxMeaning::Doubtful:
        return {130, 60, 200}; // violet
    case BoxMeaning::RightMarked:
        return {20, 150, 40}; // green
    case BoxMeaning::WrongMarked:
        return {210, 30, 30}; // red
    case BoxMeaning::RightNotMarked:
        return {240, 140, 0}; // orange
    }
    // Reached only by a value outside the enumeration; the result is then black.
    return {};
}

QString MeaningText(BoxMeaning meaning)
{
    switch (meaning) {
    case BoxMeaning::Marked:
        return QStringLiteral("angekreuzt");
    case BoxMeaning::Empty:
        return QStringLiteral("leer");
    case BoxMeaning::Withdrawn:
        return QStringLiteral("zurückgenommen");
    case BoxMeaning::Doubtful:
        return QStringLiteral("unsicher");
    case BoxMeaning::RightMarked:
        return QStringLiteral("richtig angekreuzt");
    case BoxMeaning::WrongMarked:
        return QStringLiteral("falsch angekreuzt");
    case BoxMeaning::RightNotMarked:
        return QStringLiteral("richtig, nicht angekreuzt");
    }
    return {};
}

std::vector<BoxMeaning> WindowLegend()
{
    return {BoxMeaning::Marked, BoxMeaning::Empty, BoxMeaning::Withdrawn, BoxMeaning::Doubtful,
            BoxMeaning::RightNotMarked};
}

std::vector<BoxMeaning> ReportLegend()
{
    // Empty and withdrawn boxes have no entry here, unlike in the window's legend.
    return {BoxMeaning::RightMarked, BoxMeaning::WrongMarked, BoxMeaning::RightNotMarked, BoxMeaning::Doubtful};
}

} // namespace boegen::evaluation
