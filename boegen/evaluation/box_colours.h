#pragma once
// One colour per meaning of a box, for the page in the window and the
// pupil pages of the report alike: a colour never means one thing on screen
// and another on paper (green was "right, not marked" in the window and
// "right and marked" in the report).

#include <QString>

#include <vector>

namespace boegen::evaluation {

enum class BoxMeaning {
    // What the reader or the teacher decided (the window's page).
    Marked,
    Empty,
    Withdrawn,
    Doubtful, // also on the report: still waits for the teacher
    // Compared with the key.
    RightMarked,    // report
    WrongMarked,    // report
    RightNotMarked, // window (a frame) and report
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

Rgb ColourOf(BoxMeaning meaning);
// "angekreuzt", "richtig, nicht angekreuzt", …
QString MeaningText(BoxMeaning meaning);

// The legend's entries, in order: the window's page and the report's pupil page.
std::vector<BoxMeaning> WindowLegend();
std::vector<BoxMeaning> ReportLegend();

} // namespace boegen::evaluation
