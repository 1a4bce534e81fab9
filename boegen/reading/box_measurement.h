#pragma once
// What the inside of a box shows, measured against the page's own paper
// and ink.

namespace boegen::reading {

// Darkness of a pixel: 0 at the paper's level, 1 at the printed ink's.
// "Dark" is at least half way, "faint" at least a fifth of the way; the
// shape of a mark is taken from its "stroke" pixels, at least 0.35.
inline constexpr double kDarkLevel = 0.5;
inline constexpr double kStrokeLevel = 0.35;
inline constexpr double kFaintLevel = 0.2;

struct BoxMeasurement {
    double darkShare = 0.0;   // share of dark pixels inside the box
    double faintShare = 0.0;  // share of at least faint pixels (includes the dark ones)
    double solidShare = 0.0;  // share covered by dark areas wider than a pen stroke
    double rowCover = 0.0;    // share of the inside's rows that hold stroke pixels
    double columnCover = 0.0; // … and of its columns
    double spread = 0.0;      // narrow over wide extent of the stroke pixels: 0 a line, 1 round
    double offLine = 0.0;     // share of stroke pixels away from their main line: 0 for one straight stroke
};

} // namespace boegen::reading
