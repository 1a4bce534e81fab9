#pragma once
// The trace of a cross too light to leave a single dark pixel (a hard
// pencil hardly pressed, a pen running dry): its two strokes are found as
// straight lines of slightly darker pixels, averaged along their length so
// the scan's noise averages away and the stroke does not.

#include <opencv2/core.hpp>

namespace boegen::reading {

// A cross too light even for the lowest own level (a hard pencil hardly
// pressed, a pen running dry) shows as two straight lines of slightly
// darker pixels: the fainter at least this much darker than the paper
// beside it (empty boxes: 99 % ≤ 0.015, a few on 150 dpi phone photos with
// JPEG up to 0.03; such crosses ≥ 0.045 but on those photos, ≥ 0.022) and
// clear of the paper's noise along the line: about 120 lines are tried in
// each direction, and noise alone puts the fainter direction's best line
// about 2.5 of its deviations over the paper (empty boxes past the contrast
// limit: ≥ 5.4; a hard pencil's cross on a 150 dpi phone photo: 4.6).
inline constexpr double kCrossTraceContrastMin = 0.022;
inline constexpr double kCrossTraceSignificanceMin = 4.0;

struct CrossTrace {
    double contrast = 0.0;     // darkness of the fainter of the two strokes over the paper's (0 paper, 1 ink)
    double significance = 0.0; // … over the noise of the mean along such a line
};

// darkness: the inside of a box, CV_32F, 0 at the paper and 1 at the
// corner marks' ink. The strokes are looked for as lines across the middle
// of the box, one from each diagonal family (a cross's, a tick's), away from
// the edges where a printed border may reach in.
CrossTrace MeasureCrossTrace(const cv::Mat& darkness);

// Whether a trace shows a cross.
bool ShowsCross(const CrossTrace& trace);

} // namespace boegen::reading
