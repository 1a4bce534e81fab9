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

// Where a box is measured, in mm, the same for every measure of it. The
// inside keeps this far from the printed border, so a page placed a little
// off still measures no border.
inline constexpr double kInsideMarginMm = 0.45;
// The spots at the middles of the inside's edges, where a cross leaves
// white wedges: this deep from the edge, this wide, clear below this share.
inline constexpr double kWedgeSpotDepthMm = 0.5;
inline constexpr double kWedgeSpotSideMm = 0.7;
inline constexpr double kWedgeClearBelow = 0.25;
// Farther than this from its main axis a pixel is off a pen line.
inline constexpr double kOffLineMm = 0.6;
// A box with at most this share of faint pixels looks empty (empty boxes:
// 0, faint marks: ≥ 0.13): it is judged by a trace too light for the faint
// level, by ink beside it and by its own ink's cover, never by the shape of
// its strokes; the rest of the shape is measured only for the others.
inline constexpr double kEmptyLookingFaintMax = 0.03;

struct BoxMeasurement {
    double darkShare = 0.0;   // share of dark pixels inside the box
    double faintShare = 0.0;  // share of at least faint pixels (includes the dark ones)
    double solidShare = 0.0;  // share covered by dark areas wider than a pen stroke
    double rowCover = 0.0;    // share of the inside's rows that hold stroke pixels
    double columnCover = 0.0; // … and of its columns
    double offLine = 0.0;     // share of stroke pixels away from their main line: 0 for one straight stroke
    int clearWedges = 0;      // spots at the middles of the inside's edges with hardly any dark ink (0…4):
                              // a cross, even a bold one, leaves them white; filling and hatching do not
    double aroundShare = 0.0; // share of stroke pixels in a band just outside the box: a ring, a mark beside
    double offCentre = 0.0;   // distance of the stroke pixels' centre from the box's, over its side:
                              // small for a cross, about a quarter for a half-filled box
    // Against the mark's own ink (mark_ink.h): a pale ink judged like a dark
    // one. A box that looks empty leaves the measures from ownOffLine to
    // ownInkSpread at their defaults; one that does not, the trace's.
    double markInk = 0.0;  // darkness of the mark's darkest strokes (its darkest 4 %)
    double ownShare = 0.0; // at half that darkness: share of the inside,
    double ownRows = 0.0;  // … rows and columns holding it,
    double ownColumns = 0.0;
    double ownOffLine = 0.0;        // … share away from its main line,
    int ownWedges = 0;              // … and edge middles clear of it,
    double ownManyStrokes = 0.0;    // … the share of lines across it that meet three strokes or more,
    double ownCoherence = 0.0;      // … how alike its strokes' directions are (1 all parallel),
    int ownPaperPieces = 0;         // … the pieces of paper it leaves inside,
    double ownPaperCore = 0.0;      // … the largest of them a pixel in from its ink, as a share of the inside,
    int ownInkPieces = 0;           // … its own separate pieces,
    double ownPiecesAngle = 90.0;   // … the angle between the two largest (90 with fewer),
    double ownPiecesApartMm = 0.0;  // … and how far apart they lie across their direction,
    double ownPaperDarkness = 0.0;  // … how dark the paper between its strokes is (0 clean paper),
    double ownInkSpread = 0.0;      // … and how unevenly dark its strokes are inside
    double traceContrast = 0.0;     // a cross too light for a dark pixel: its fainter stroke's darkness along its line,
    double traceSignificance = 0.0; // … over the noise of such a line's mean
    double borderInk = 0.0;         // darkness of the box's printed border line, as blur leaves it
    double nearOutsideInk = 0.0;    // stroke ink 0.3–0.8 mm outside a side, most of the four, in mm of a full line
    double throughOutsideInk = 0.0; // … the most that two opposite sides both hold: ink running on through the box
};

} // namespace boegen::reading
