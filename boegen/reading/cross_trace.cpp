#include "cross_trace.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace boegen::reading {

namespace {

// A cross's strokes, the hand's slant and the page's leftover turn put
// each stroke this far from the axes; axis-parallel lines (a printed
// border reaching in, a JPEG block's edge) are never looked at.
constexpr double kFromDegrees = 25.0;
constexpr double kToDegrees = 65.0;
constexpr double kAngleStepDegrees = 5.0;
// Lines are followed within a disc around the middle of the box, this
// share of its side in radius, and pass this near the middle.
constexpr double kDiscShare = 0.42;
constexpr double kOffsetShare = 0.25;
constexpr double kSampleStep = 0.5;
// A stroke is followed as a band this far to either side of its line
// (a hard pencil's stroke, blurred, spans about two pixels), the paper
// beside it this far.
constexpr double kBandPixels = 0.7;
constexpr double kFlankPixels = 3.0;
// The paper's own noise is never taken for less than this (a scan without
// noise would make any speck significant).
constexpr double kMinNoise = 0.01;

double Sample(const cv::Mat& image, double x, double y)
{
    const int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, image.cols - 2);
    const int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, image.rows - 2);
    const double fx = std::clamp(x - x0, 0.0, 1.0);
    const double fy = std::clamp(y - y0, 0.0, 1.0);
    const float* top = image.ptr<float>(y0);
    const float* bottom = image.ptr<float>(y0 + 1);
    return (1 - fy) * ((1 - fx) * top[x0] + fx * top[x0 + 1]) + fy * ((1 - fx) * bottom[x0] + fx * bottom[x0 + 1]);
}

double Median(std::vector<float> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

CrossTrace MeasureCrossTrace(const cv::Mat& darkness)
{
    CrossTrace trace;
    if (darkness.cols < 5 || darkness.rows < 5)
        return trace;
    const double side = std::min(darkness.cols, darkness.rows);
    const double radius = kDiscShare * side;
    const double cx = (darkness.cols - 1) / 2.0;
    const double cy = (darkness.rows - 1) / 2.0;
    const std::vector<float> values(darkness.begin<float>(), darkness.end<float>());
    const double paper = Median(values);
    std::vector<float> deviations;
    deviations.reserve(values.size());
    for (const float value : values)
        deviations.push_back(static_cast<float>(std::abs(value - paper)));
    const double noise = std::max(kMinNoise, 1.4826 * Median(deviations));

    // A line's mean along its length, a stroke as a ridge over the paper
    // beside it: a slow change of the paper (shading, a JPEG block) is no
    // line.
    auto lineMean = [&](double dx, double dy, double offset, double half) {
        double sum = 0.0;
        int samples = 0;
        for (double along = -half; along <= half; along += kSampleStep, ++samples)
            sum += Sample(darkness, cx + along * dx - offset * dy, cy + along * dy + offset * dx);
        return samples > 0 ? sum / samples : 0.0;
    };
    // Along a line the noise of about one pixel per pixel of its length averages.
    const double lineNoise = noise / std::sqrt(6.0 * radius);
    // The fainter family is no more than the first: when the first cannot
    // show a cross, the second is not looked at.
    const double showing = std::max(kCrossTraceContrastMin, kCrossTraceSignificanceMin * lineNoise);
    double fainter = 1e9;
    for (int family = 0; family < 2; ++family) {
        double best = -1e9;
        for (double degrees = kFromDegrees; degrees <= kToDegrees + 1e-9; degrees += kAngleStepDegrees) {
            const double angle = (family == 0 ? degrees : 180.0 - degrees) * std::numbers::pi / 180.0;
            const double dx = std::cos(angle);
            const double dy = std::sin(angle);
            for (double offset = -kOffsetShare * side; offset <= kOffsetShare * side; offset += 1.0) {
                const double half = std::sqrt(radius * radius - offset * offset) - kFlankPixels;
                double ridge = 0.0;
                for (const double across : {-kBandPixels, 0.0, kBandPixels})
                    ridge += lineMean(dx, dy, offset + across, half) / 3.0;
                ridge -= 0.5
                    * (lineMean(dx, dy, offset - kFlankPixels, half) + lineMean(dx, dy, offset + kFlankPixels, half));
                best = std::max(best, ridge);
            }
        }
        fainter = std::min(fainter, best);
        if (fainter < showing)
            break;
    }
    trace.contrast = fainter;
    trace.significance = trace.contrast / lineNoise;
    return trace;
}

bool ShowsCross(const CrossTrace& trace)
{
    return trace.contrast >= kCrossTraceContrastMin && trace.significance >= kCrossTraceSignificanceMin;
}

} // namespace boegen::reading
