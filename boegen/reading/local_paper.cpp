#include "local_paper.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace boegen::reading {

namespace {

// The tint is looked for at this resolution: fine enough for its edges,
// coarse enough to average the scan's noise away.
constexpr double kTintPixelsPerMm = 2.0;
// A tint runs along a row at least this far: longer than a box with a mark
// over its border (5.6 mm), with the gap to the next box (2.5 mm) inside it.
constexpr double kTintRunMm = 7.5;
// … and is at least this tall: taller than a felt-tip stroke (1.6 mm) or a
// line drawn along the row, lower than a highlighter's tip (4 mm).
constexpr double kTintHeightMm = 2.5;
// A channel at most this share of the paper is tinted.
constexpr double kTintedBelow = 0.93;
// A tint keeps its brightest channel at least this share of the paper: a
// translucent highlighter; a wide dark area is ink.
constexpr double kTintBrightestMin = 0.5;

// Where a coarse map's pixels lie under the page's, along one axis, as
// cv::resize with INTER_LINEAR takes them: the lower neighbour and the
// weight of the upper one.
struct Taps {
    std::vector<int> low;
    std::vector<double> weight;
};

void SourceOf(double position, int extent, int& low, double& weight)
{
    const double at = std::clamp(position, 0.0, static_cast<double>(extent - 1));
    low = std::min(static_cast<int>(at), std::max(0, extent - 2));
    weight = extent > 1 ? at - low : 0.0;
}

Taps TapsAcross(int from, int to)
{
    Taps taps{std::vector<int>(static_cast<std::size_t>(to)), std::vector<double>(static_cast<std::size_t>(to))};
    for (int x = 0; x < to; ++x)
        SourceOf((x + 0.5) * from / to - 0.5, from, taps.low[static_cast<std::size_t>(x)],
                 taps.weight[static_cast<std::size_t>(x)]);
    return taps;
}

// Row y of map brought to size (columns as `across` gives them), as
// cv::resize with INTER_LINEAR does it.
void UpsampledRow(const cv::Mat& map, int y, const cv::Size& size, const Taps& across, std::vector<float>& row)
{
    int top = 0;
    double down = 0.0;
    SourceOf((y + 0.5) * map.rows / size.height - 0.5, map.rows, top, down);
    const uchar* upper = map.ptr<uchar>(top);
    const uchar* lower = map.ptr<uchar>(std::min(top + 1, map.rows - 1));
    for (int x = 0; x < size.width; ++x) {
        const int left = across.low[static_cast<std::size_t>(x)];
        const double weight = across.weight[static_cast<std::size_t>(x)];
        const int right = std::min(left + 1, map.cols - 1);
        const double above = (1 - weight) * upper[left] + weight * upper[right];
        const double below = (1 - weight) * lower[left] + weight * lower[right];
        row[static_cast<std::size_t>(x)] = static_cast<float>((1 - down) * above + down * below);
    }
}

cv::Mat Channel8(const cv::Mat& channel, const cv::Size& size, int interpolation)
{
    cv::Mat resized;
    cv::resize(channel, resized, size, 0, 0, interpolation);
    return resized;
}

// Where the closed channels run darker than the paper in a tint: long and
// tall enough, light enough.
cv::Mat TintedMask(const std::vector<cv::Mat>& closed, const std::vector<cv::Mat>& paper)
{
    const cv::Size size = closed.front().size();
    cv::Mat tinted(size, CV_8UC1, cv::Scalar(0));
    for (int y = 0; y < size.height; ++y) {
        uchar* out = tinted.ptr<uchar>(y);
        for (int x = 0; x < size.width; ++x) {
            double darkest = 1.0;
            double brightest = 0.0;
            for (std::size_t c = 0; c < closed.size(); ++c) {
                const double share =
                    closed[c].ptr<uchar>(y)[x] / std::max(1.0, static_cast<double>(paper[c].ptr<uchar>(y)[x]));
                darkest = std::min(darkest, share);
                brightest = std::max(brightest, share);
            }
            out[x] = darkest < kTintedBelow && brightest >= kTintBrightestMin ? 255 : 0;
        }
    }
    const int height = static_cast<int>(std::lround(kTintHeightMm * kTintPixelsPerMm)) | 1;
    cv::morphologyEx(tinted, tinted, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(1, height)));
    return tinted;
}

} // namespace

cv::Mat PaperOfCoarse(const cv::Mat& coarse)
{
    cv::Mat brightest;
    cv::dilate(coarse, brightest, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(9, 9)));
    cv::Mat paper;
    cv::blur(brightest, paper, cv::Size(9, 9));
    return paper;
}

namespace {

// Rows of the page are made this many at a time (10 mm): a colour page is
// never held whole at the page's resolution.
constexpr int kStripRows = 60;

// The page averaged over cells of cell × cell pixels, channel by channel
// (as INTER_AREA reduces by a whole factor), from its strips in order: one
// row of cells is summed at a time.
class CellAverages {
public:
    CellAverages(const cv::Size& page, int cell, int channels)
        : cell_(cell), columns_((page.width + cell - 1) / cell),
          sums_(static_cast<std::size_t>(columns_ * channels), 0), counts_(static_cast<std::size_t>(columns_), 0)
    {
        for (int c = 0; c < channels; ++c)
            averages_.emplace_back((page.height + cell - 1) / cell, columns_, CV_8UC1, cv::Scalar(0));
    }

    void Add(const cv::Mat& strip, int first)
    {
        const int step = strip.channels();
        const auto channels = averages_.size();
        for (int y = 0; y < strip.rows; ++y) {
            const int cellRow = (first + y) / cell_;
            if (cellRow != row_)
                Flush(cellRow);
            const uchar* in = strip.ptr<uchar>(y);
            for (int x = 0; x < strip.cols; ++x, in += step) {
                const auto column = static_cast<std::size_t>(std::min(x / cell_, columns_ - 1));
                ++counts_[column];
                for (std::size_t c = 0; c < channels; ++c)
                    sums_[column * channels + c] += in[c];
            }
        }
    }

    // Each channel's averages.
    std::vector<cv::Mat> Channels()
    {
        Flush(-1);
        return averages_;
    }

private:
    // The row of cells summed so far written out, the next one begun.
    void Flush(int nextRow)
    {
        const auto channels = averages_.size();
        if (row_ >= 0 && row_ < averages_.front().rows) {
            for (std::size_t column = 0; column < counts_.size(); ++column) {
                for (std::size_t c = 0; c < channels; ++c)
                    averages_[c].ptr<uchar>(row_)[column] = static_cast<uchar>(
                        (sums_[column * channels + c] + counts_[column] / 2) / std::max(1, counts_[column]));
            }
        }
        std::fill(sums_.begin(), sums_.end(), 0);
        std::fill(counts_.begin(), counts_.end(), 0);
        row_ = nextRow;
    }

    int cell_;
    int columns_;
    std::vector<int> sums_;
    std::vector<int> counts_;
    std::vector<cv::Mat> averages_;
    int row_ = -1;
};

} // namespace

cv::Mat InkOverLocalPaper(const PageRows& rows, const cv::Size& full, int channelCount, double pixelsPerMm)
{
    // The channels at the coarse resolutions (a fourth, a QRgb's alpha, is
    // left aside): one pixel a millimetre for the paper, a finer grid for
    // a tint.
    const int count = std::min(3, channelCount);
    const int millimetre = std::max(1, static_cast<int>(std::lround(pixelsPerMm)));
    const int tintCell = std::max(1, static_cast<int>(std::lround(pixelsPerMm / kTintPixelsPerMm)));
    CellAverages coarse(full, millimetre, count);
    CellAverages fine(full, tintCell, count);
    cv::Mat strip;
    for (int first = 0; first < full.height; first += kStripRows) {
        rows(first, std::min(kStripRows, full.height - first), strip);
        coarse.Add(strip, first);
        fine.Add(strip, first);
    }
    const std::vector<cv::Mat> coarseChannels = coarse.Channels();
    std::vector<cv::Mat> closed = fine.Channels();
    const cv::Size tintSize = closed.front().size();
    const int run = static_cast<int>(std::lround(kTintRunMm * kTintPixelsPerMm)) | 1;
    const cv::Mat along = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(run, 1));
    std::vector<cv::Mat> paper;
    for (int c = 0; c < count; ++c) {
        paper.push_back(
            Channel8(PaperOfCoarse(coarseChannels[static_cast<std::size_t>(c)]), tintSize, cv::INTER_LINEAR));
        // Whatever is darker than the paper over less than a tint's run is gone.
        cv::Mat& small = closed[static_cast<std::size_t>(c)];
        cv::morphologyEx(small, small, cv::MORPH_CLOSE, along, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
    }
    const cv::Mat tinted = TintedMask(closed, paper);

    std::vector<cv::Mat> local;
    for (std::size_t c = 0; c < closed.size(); ++c) {
        cv::Mat paperOrTint = paper[c].clone();
        cv::Mat darker;
        cv::min(closed[c], paper[c], darker);
        darker.copyTo(paperOrTint, tinted);
        // Taken a little beyond the tint's edge, the local paper is never
        // brighter than a tinted pixel the coarser grid blurs into it.
        cv::erode(paperOrTint, paperOrTint, cv::Mat());
        local.push_back(paperOrTint);
    }

    // A highlighter leaves at least one channel of a colour scan bright, and
    // ink is measured in each channel as the light it takes from the
    // paper's: neutral ink at its full contrast in the bright channel, a
    // tinted channel's noise never weighed more. A grey scan has the tinted
    // level alone: its ink is measured against it.
    const bool againstTint = count == 1;
    cv::Mat overPaper(full, CV_8UC1);
    // Row by row, the coarse maps brought to the page's resolution as
    // cv::resize does it (bilinear, pixel centres matched): no full-size
    // copy of them.
    const auto channels = static_cast<std::size_t>(count);
    std::vector<std::vector<float>> localRow(channels, std::vector<float>(static_cast<std::size_t>(full.width)));
    std::vector<std::vector<float>> paperRow(channels, std::vector<float>(static_cast<std::size_t>(full.width)));
    // Every coarse map has the tint's size.
    const Taps across = TapsAcross(tintSize.width, full.width);
    for (int first = 0; first < full.height; first += kStripRows) {
        rows(first, std::min(kStripRows, full.height - first), strip);
        const int step = strip.channels();
        for (int row = 0; row < strip.rows; ++row) {
            const int y = first + row;
            for (std::size_t c = 0; c < channels; ++c) {
                UpsampledRow(local[c], y, full, across, localRow[c]);
                if (!againstTint)
                    UpsampledRow(paper[c], y, full, across, paperRow[c]);
            }
            const uchar* in = strip.ptr<uchar>(row);
            uchar* out = overPaper.ptr<uchar>(y);
            for (int x = 0; x < full.width; ++x, in += step) {
                double darkest = 1.0;
                for (std::size_t c = 0; c < channels; ++c) {
                    const double paperHere = localRow[c][static_cast<std::size_t>(x)];
                    const double scale =
                        std::max(1.0, againstTint ? paperHere : paperRow[c][static_cast<std::size_t>(x)]);
                    darkest = std::min(darkest, (in[c] - paperHere + scale) / scale);
                }
                // Rounded half up: darkest is never below 0 but by a rounding error.
                out[x] = static_cast<uchar>(std::clamp(static_cast<int>(darkest * 255.0 + 0.5), 0, 255));
            }
        }
    }
    return overPaper;
}

} // namespace boegen::reading
