#pragma once
// The trace of a cross too light to leave a single dark pixel (a hard
// pencil hardly pressed, a pen running dry): its two strokes are found as
// straight lines of slightly darker pixels, averaged along their length so
// the scan's noise averages away and the stroke does not.

#include <opencv2/core.hpp>

namespace boegen::reading {

struct CrossTrace {
    double contrast = 0.0;     // darkness of the fainter of the two strokes over the paper's (0 paper, 1 ink)
    double significance = 0.0; // … over the noise of the mean along such a line
};

// darkness: the inside of a box, CV_32F, 0 at the paper and 1 at the
// corner marks' ink. The strokes are looked for as lines across the middle
// of the box, one from each diagonal family (a cross's, a tick's), away from
// the edges where a printed border may reach in.
CrossTrace MeasureCrossTrace(const cv::Mat& darkness);

} // namespace boegen::reading
