#pragma once
// How the grey levels of an image spread: the levels below which a given
// share of its pixels lie. Internal to the reader.

#include <opencv2/core.hpp>

#include <array>

namespace boegen::reading {

class GreyHistogram {
public:
    explicit GreyHistogram(const cv::Mat& grey);

    // The lowest level at or below which at least share of the pixels lie.
    int Percentile(double share) const;
    // The share of pixels darker than level.
    double ShareBelow(int level) const;

private:
    std::array<double, 256> counts_ = {};
    double total_ = 0.0;
};

} // namespace boegen::reading
