#include "box_decider.h"

#include "cross_trace.h"

#include <algorithm>
#include <cmath>

namespace boegen::reading {

namespace {

// Chosen from boegen_mark_statistics on generated scans (150–300 dpi, also
// 200 dpi rendered again at 150 as a PDF page is; turned, blurred, noisy,
// JPEG, photos): each lies in the gap between the kinds it separates, e.g.
// a single line has no stroke pixel 0.6 mm off its axis, a tick at least
// 5 %; a half-filled box is at least 0.33 solid, a heavy cross at most 0.13;
// a pencil mark has at most 0.01 dark over faint, a thin pen at least 0.2.
constexpr double kWithdrawnDarkMin = 0.80;  // withdrawn: nearly all dark (filled: 1.0, half: ≤ 0.65) …
constexpr double kWithdrawnSolidMin = 0.45; // … in solid areas (scribbled ≥ 0.48), with no white wedge,
// … its ink ending at the box's border (filled and scribbled ≤ 0.11 of the
// band outside): ink running on across the gaps is a stripe or a smear over
// the row (a highlighter a 1-bit copy turned black or speckled: ≥ 0.19).
constexpr double kWithdrawnAroundMax = 0.15;
// … and in one piece (filled and scribbled boxes: one, now and then two):
// specks around a dark patch are a copy's speckled stripe.
constexpr int kWithdrawnInkPiecesMax = 2;
// … leaving paper in slivers at most: its largest piece a pixel in from the
// ink (filled 0, scribbled ≤ 0.007 of the inside), where a cross, however
// bold and turned, keeps whole wedges (felt-tip crosses ≥ 0.018) though
// they may lie off the edge middles.
constexpr double kWithdrawnPaperCoreMax = 0.011;
constexpr double kMarkedDarkMin = 0.03;     // marked: some dark ink (ticks ≥ 0.05, pencil ≤ 0.002) …
constexpr double kMarkedDarkMax = 0.62;     // … but far from filled (crosses ≤ 0.47),
constexpr double kMarkedSolidMax = 0.20;    // drawn in strokes (crosses ≤ 0.13, half ≥ 0.33),
constexpr double kMarkedCoverMin = 0.45;    // across the box both ways (ticks ≥ 0.52),
constexpr double kMarkedOffLineMin = 0.025; // not one single line (lines 0, ticks ≥ 0.05 off their axis),
constexpr double kMarkedStrongMin = 0.12;   // in dark ink: dark over faint share (pens ≥ 0.2, pencil ≤ 0.01)
// Shapes beyond darkness, from the real pens' kinds:
constexpr int kBoldClearWedgesMin = 1;     // a bold cross keeps a white wedge at an edge middle (filled: none)
constexpr double kBoldOffCentreMax = 0.12; // a bold cross is centred (half-filled boxes ≥ 0.2)
constexpr double kInkyFaintMin = 0.40;     // with this much ink (hatching ≥ 0.41, ticks mostly ≤ 0.39) …
constexpr int kInkyCrossWedgesMin = 2; // … a cross keeps ≥ 2 edge middles white (hatching mostly ≤ 1), with less
                                       // ink a tick ≥ 1; with two, hatching spreads
constexpr double kHatchingOffLineMin = 0.45; // its strokes farther off one line (≥ 0.47) than such a cross's (≤ 0.4)
constexpr double kOneWedgeOffLineMax = 0.5;  // with less ink and one clear edge middle only a tick (ticks ≤ 0.497,
                                             // hatching ≥ 0.503)
constexpr double kBoldDarkMin = 0.50;        // a bold cross: dark over half the box …
constexpr double kBoldDarkMax = 0.87;        // … yet paper left (bold crosses ≤ 0.86, scribbled ≥ 0.87)
constexpr double kShadedMin = 0.35;          // faint but not dark over a large share: pencil rubbed over the box
constexpr double kCoveredFaintMin = 0.95; // the whole box inked but not withdrawn: shaded over (bold crosses ≤ 0.92)
constexpr double kAroundMin = 0.022; // ink just outside an empty box: a ring around it or a mark beside it (≥ 0.023) …
// … that also touches it, 0.3–0.8 mm outside a side: a ring (≥ 0.16 mm of
// line) or a mark beside it (≥ 0.029, its strokes' ends 0.7 mm away); a
// neighbour's ring or mark beside mostly stays farther, across the gap.
constexpr double kTouchingInkMin = 0.027;
// A mark too light for the faint level (a hard pencil hardly pressed, a
// cross half rubbed out) still shows at its own ink, across the box: it is
// doubtful, never empty. Empty boxes reach 0.07 there with no stroke at the
// lowest own level, such traces 0.16 with strokes across the box.
constexpr double kTraceInkMin = 0.12;
// A pale mark, too light for the dark level (dark < 0.12 faint), judged
// against its own darkest strokes, over the fourth root of the printed
// border's darkness (blur and coarse scans lighten a thin pencil stroke more
// than a wide light one; the border, a thin line, shows by how much). Light
// pencil reaches 0.50 and the two overlap: the limit keeps clear of light
// pencil, so some pencil crosses on 150 dpi scans still go to the teacher
// (1–4 %). A coloured cross on a grey scan lies at 0.33–0.80: orange and
// green ink are as pale there as light pencil and stay doubtful.
constexpr double kOwnInkMin = 0.52;
constexpr double kBorderInkPower = 0.25; // the fourth root: a pencil line is a little wider than the border
constexpr double kBorderInkMin = 0.6;    // a border found lighter than this (1 % of boxes) counts as this
constexpr double kOwnShareMax = 0.55;    // at half its own ink a cross covers ≤ 0.49, pencil shading ≥ 0.66
constexpr double kOwnCoverMin = 0.45;    // across the box both ways (pale crosses ≥ 0.71)
constexpr double kOwnOffLineMin = 0.025; // not one single line (pale crosses ≥ 0.27)
constexpr int kOwnWedgesMin = 2;         // a cross leaves edge middles clear (pale crosses ≥ 3)
// Strokes side by side are no cross, however they lie: hatching, a zigzag
// scribbled over a box, a pencil's grain over it. At the mark's own ink,
// the directions of its stroke edges alike (crosses ≤ 0.48, ticks ≤ 0.74
// when their short stroke hardly reaches in, hatching ≥ 0.8 mostly, ≥ 0.65
// with strokes joined at their ends) with its strokes spread off one line
// (hatching ≥ 0.39, such ticks ≤ 0.35); the less alike, the farther they
// must spread, up to 0.6 at 0.65 alike (no tick spreads so far once its
// strokes are 0.6 alike) …
constexpr double kParallelCoherenceMin = 0.73;
constexpr double kParallelOffLineMin = 0.35;
constexpr double kLeastParallelCoherence = 0.65;
constexpr double kLeastParallelOffLineMin = 0.6;
// … or lines across its middle meeting three strokes or more (crosses and
// ticks on at most 0.39 of them, hatching on most, pencil grain on many) …
constexpr double kManyStrokesMin = 0.4;
// … or its two largest pieces running alike and apart: two strokes side by
// side (hatching ≥ 0.6 mm apart), not the pieces of one broken stroke in
// line nor a tick's two strokes cut apart where they meet.
constexpr double kSideBySideDegreesMax = 20.0;
constexpr double kSideBySideApartMinMm = 0.6;
// A bold cross leaves its paper in at most its four wedges, in two
// directions (bold crosses ≤ 0.42 alike); a box scribbled over a cross
// leaves slivers and specks, its zigzag's strokes alike (≥ 0.53).
constexpr int kBoldPaperPiecesMax = 4;
// Any cross leaves its paper in its four wedges, one of them at most cut by
// a stroke's hooked end (crosses, ticks and dry pens ≤ 5 pieces); a zigzag
// scribbled over a cross cuts it into slivers (mostly ≥ 5, up to 23), also
// where its strokes cross each other too unevenly to run alike.
constexpr int kMarkPaperPiecesMax = 5;
// A cross is drawn in one or two strokes, a pen running dry breaks them:
// ink in more pieces is specks (a copier's dots over a stripe, grain).
constexpr int kMarkInkPiecesMax = 2;
// A cross leaves the paper between its strokes clean (its darkness a pixel
// away from them ≤ 0.13 for every pen); pencil rubbed or filled over it
// darkens it (≥ 0.2).
constexpr double kCleanPaperMax = 0.15;
constexpr double kBoldCoherenceMax = 0.5;
// … and a felt-tip's strokes are evenly dark inside (≤ 0.043 of the ink's
// darkness spread), a pencil's grain over a cross is not (≥ 0.096).
constexpr double kBoldInkSpreadMax = 0.06;

// Shaped like a cross at its own ink, as a ballpoint cross is at the
// corner marks'.
bool PaleCrossShape(const BoxMeasurement& m)
{
    return m.ownShare <= kOwnShareMax && m.faintShare < kCoveredFaintMin && m.ownRows >= kOwnCoverMin
        && m.ownColumns >= kOwnCoverMin && m.ownOffLine >= kOwnOffLineMin && m.ownWedges >= kOwnWedgesMin;
}

// Its darkest strokes dark enough to count as a pale ink's cross.
bool PaleInkEnough(const BoxMeasurement& m)
{
    const double borderInk = std::clamp(m.borderInk, kBorderInkMin, 1.0);
    return m.markInk / std::pow(borderInk, kBorderInkPower) >= kOwnInkMin;
}

// Strokes alike in direction and spread off one line: hatching, a zigzag.
bool Parallel(const BoxMeasurement& m)
{
    if (m.ownCoherence < kLeastParallelCoherence)
        return false;
    const double lessAlike =
        std::max(0.0, kParallelCoherenceMin - m.ownCoherence) / (kParallelCoherenceMin - kLeastParallelCoherence);
    return m.offLine >= kParallelOffLineMin + lessAlike * (kLeastParallelOffLineMin - kParallelOffLineMin);
}

// A decision, and whether a doubtful box is only too pale a cross.
struct Verdict {
    model::BoxDecision decision;
    bool tooPale = false;
};

Verdict Judge(const BoxMeasurement& m)
{
    const bool wedges = m.clearWedges >= kBoldClearWedgesMin;
    if (m.darkShare >= kWithdrawnDarkMin && m.solidShare >= kWithdrawnSolidMin && !wedges
        && m.aroundShare < kWithdrawnAroundMax && m.ownInkPieces <= kWithdrawnInkPiecesMax
        && m.ownPaperCore < kWithdrawnPaperCoreMax)
        return {model::BoxDecision::Withdrawn};
    if (m.faintShare <= kEmptyLookingFaintMax) {
        const bool around = m.aroundShare >= kAroundMin && m.nearOutsideInk >= kTouchingInkMin;
        const bool trace = m.markInk >= kTraceInkMin && m.ownRows >= kOwnCoverMin && m.ownColumns >= kOwnCoverMin;
        const bool crossTrace = ShowsCross({m.traceContrast, m.traceSignificance});
        return {around || trace || crossTrace ? model::BoxDecision::Doubtful : model::BoxDecision::Empty};
    }
    const bool shaded = m.faintShare - m.darkShare >= kShadedMin || m.faintShare >= kCoveredFaintMin;
    const bool hatched = m.faintShare >= kInkyFaintMin
        ? m.clearWedges < kInkyCrossWedgesMin
            || (m.clearWedges == kInkyCrossWedgesMin && m.offLine >= kHatchingOffLineMin)
        : m.clearWedges == 0 || (m.clearWedges == 1 && m.offLine > kOneWedgeOffLineMax);
    const bool pen = m.darkShare >= kMarkedDarkMin && m.darkShare <= kMarkedDarkMax && m.solidShare <= kMarkedSolidMax;
    // Bold: solid, or just too dark for a pen stroke yet not hatched (felt-tip
    // crosses reach dark 0.64 with solid 0.18).
    const bool bold = wedges && m.darkShare >= kBoldDarkMin && m.darkShare <= kBoldDarkMax
        && (m.solidShare > kMarkedSolidMax || !hatched) && m.offCentre <= kBoldOffCentreMax
        && m.ownPaperPieces <= kBoldPaperPiecesMax && m.ownCoherence <= kBoldCoherenceMax
        && m.ownInkSpread <= kBoldInkSpreadMax;
    const bool sideBySide =
        m.ownInkPieces >= 2 && m.ownPiecesAngle <= kSideBySideDegreesMax && m.ownPiecesApartMm >= kSideBySideApartMinMm;
    const bool parallel =
        Parallel(m) || m.ownManyStrokes >= kManyStrokesMin || m.ownInkPieces > kMarkInkPiecesMax || sideBySide;
    const bool cleanPaper = m.ownPaperDarkness <= kCleanPaperMax && m.ownPaperPieces <= kMarkPaperPiecesMax;
    // Not one single line, also at its own ink (a line with a copy's specks
    // beside it strays off its line only at the page's levels).
    const bool across = m.rowCover >= kMarkedCoverMin && m.columnCover >= kMarkedCoverMin
        && m.offLine >= kMarkedOffLineMin && m.ownOffLine >= kOwnOffLineMin;
    const bool strong = m.darkShare >= kMarkedStrongMin * m.faintShare;
    // At half its own ink, thin hatching covers the edge middles a cross
    // leaves clear (hatching 0–2, crosses ≥ 2, ticks ≥ 1 with off ≤ 0.5).
    const bool hatchedAtOwnInk = m.ownWedges == 0 || (m.ownWedges == 1 && m.offLine > kOneWedgeOffLineMax);
    if (((pen && !hatched && !hatchedAtOwnInk) || bold) && across && strong && !shaded && !parallel && cleanPaper)
        return {model::BoxDecision::Marked};
    if (!strong && !parallel && cleanPaper && PaleCrossShape(m)) {
        if (PaleInkEnough(m))
            return {model::BoxDecision::Marked};
        return {model::BoxDecision::Doubtful, true};
    }
    return {model::BoxDecision::Doubtful};
}

} // namespace

model::BoxDecision DecideBox(const BoxMeasurement& m)
{
    return Judge(m).decision;
}

bool TooPaleCross(const BoxMeasurement& m)
{
    return Judge(m).tooPale;
}

} // namespace boegen::reading
