#include "mark_ink.h"

#include "cross_trace.h"
#include "stroke_shape.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace boegen::reading {

namespace {

// The darkest strokes of a mark: this share of the inside's darkest pixels
// (a thin cross covers about three times as much).
constexpr double kPeakShare = 0.04;
// Never below this: paper noise has no shape worth measuring.
constexpr double kOwnLevelMin = 0.1;
// Just outside each side: from off the printed border (a page placed a
// little off still shows no border there) to a mark's own reach.
constexpr double kNearFromMm = 0.3;
constexpr double kNearToMm = 0.8;
// A row there this inked is the box's own printed border, a little off.
constexpr double kPrintedLineMin = 0.9;

// The darkness of the darkest kPeakShare of patch.
double PeakInk(const cv::Mat& patch)
{
    std::vector<float> values(patch.begin<float>(), patch.end<float>());
    const auto top =
        std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(values.size()) * kPeakShare));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(top - 1), values.end(),
                     std::greater<float>());
    double sum = 0.0;
    for (std::size_t i = 0; i < top; ++i)
        sum += values[i];
    return sum / static_cast<double>(top);
}

// The stroke ink just outside each side, in millimetres of a full line:
// the most of the four, and the most that two opposite sides both hold.
struct OutsideInk {
    double most = 0.0;
    double through = 0.0;
};

OutsideInk NearOutsideInk(const cv::Mat& darkness, const cv::Point& origin, const QRectF& boxMm)
{
    const double k = kStraightPixelsPerMm;
    const double edges[4] = {boxMm.top() * k - origin.y, boxMm.right() * k - origin.x, boxMm.bottom() * k - origin.y,
                             boxMm.left() * k - origin.x};
    double sides[4] = {};
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side == 0 || side == 2;
        const int outwards = side == 0 || side == 3 ? -1 : 1;
        const int from = static_cast<int>(std::ceil(alongX ? edges[3] : edges[0]));
        const int to = static_cast<int>(alongX ? edges[1] : edges[2]);
        double ink = 0.0;
        for (double distance = kNearFromMm * k + 0.5; distance < kNearToMm * k; distance += 1.0) {
            const int line = static_cast<int>(std::floor(edges[side] + outwards * distance));
            int inked = 0;
            int pixels = 0;
            for (int position = from; position < to; ++position) {
                const int x = alongX ? position : line;
                const int y = alongX ? line : position;
                if (x < 0 || y < 0 || x >= darkness.cols || y >= darkness.rows)
                    continue;
                ++pixels;
                if (darkness.at<float>(y, x) >= kStrokeLevel)
                    ++inked;
            }
            const double share = pixels > 0 ? inked / static_cast<double>(pixels) : 0.0;
            if (share < kPrintedLineMin)
                ink += share / k;
        }
        sides[side] = ink;
    }
    OutsideInk outside;
    outside.most = *std::max_element(std::begin(sides), std::end(sides));
    outside.through = std::max(std::min(sides[0], sides[2]), std::min(sides[1], sides[3]));
    return outside;
}

// The printed border's darkness: across each side the darkest pixel of the
// line, the median along the four sides. A thin line seen through the same
// optics as a pen stroke: blur and a coarse scan lighten both alike.
double BorderInk(const cv::Mat& darkness, const cv::Point& origin, const QRectF& boxMm, double borderMm)
{
    std::vector<float> peaks;
    const QRectF sides[] = {
        QRectF(boxMm.left() + 1.0, boxMm.top() - 0.3, boxMm.width() - 2.0, borderMm + 0.6),
        QRectF(boxMm.left() + 1.0, boxMm.bottom() - borderMm - 0.3, boxMm.width() - 2.0, borderMm + 0.6),
        QRectF(boxMm.left() - 0.3, boxMm.top() + 1.0, borderMm + 0.6, boxMm.height() - 2.0),
        QRectF(boxMm.right() - borderMm - 0.3, boxMm.top() + 1.0, borderMm + 0.6, boxMm.height() - 2.0)};
    for (int side = 0; side < 4; ++side) {
        const cv::Rect rect =
            (PixelRect(sides[side], kStraightPixelsPerMm) - origin) & cv::Rect(0, 0, darkness.cols, darkness.rows);
        if (rect.area() == 0)
            continue;
        const cv::Mat band = darkness(rect);
        const bool across = side < 2; // the line runs along x: its profile goes down a column
        const int count = across ? band.cols : band.rows;
        for (int i = 0; i < count; ++i) {
            double peak = 0.0;
            cv::minMaxLoc(across ? band.col(i) : band.row(i), nullptr, &peak);
            peaks.push_back(static_cast<float>(peak));
        }
    }
    if (peaks.empty())
        return 0.0;
    std::nth_element(peaks.begin(), peaks.begin() + static_cast<std::ptrdiff_t>(peaks.size() / 2), peaks.end());
    return peaks[peaks.size() / 2];
}

} // namespace

void MeasureMarkInk(const StraightPage& page, const QRectF& boxMm, double borderMm, BoxMeasurement& m)
{
    const double k = kStraightPixelsPerMm;
    const QRectF area = boxMm.adjusted(-kNearToMm - 0.2, -kNearToMm - 0.2, kNearToMm + 0.2, kNearToMm + 0.2);
    const cv::Mat region = page.PaperRelative(area);
    if (region.empty())
        return;
    const cv::Point origin(static_cast<int>(std::lround(area.left() * k)),
                           static_cast<int>(std::lround(area.top() * k)));
    // Darkness: 0 at the paper, 1 at the corner marks' ink.
    const double scale = 255.0 * std::max(0.05, 1.0 - page.InkLevel());
    cv::Mat darkness;
    region.convertTo(darkness, CV_32F, -1.0 / scale, 255.0 / scale);

    const OutsideInk outside = NearOutsideInk(darkness, origin, boxMm);
    m.nearOutsideInk = outside.most;
    m.throughOutsideInk = outside.through;
    m.borderInk = BorderInk(darkness, origin, boxMm, borderMm);

    const double inset = borderMm + kInsideMarginMm;
    const cv::Rect insideRect = (PixelRect(boxMm.adjusted(inset, inset, -inset, -inset), kStraightPixelsPerMm) - origin)
        & cv::Rect(0, 0, darkness.cols, darkness.rows);
    if (insideRect.width < 3 || insideRect.height < 3)
        return;
    const cv::Mat patch = darkness(insideRect);
    m.markInk = PeakInk(patch);
    const bool looksEmpty = m.faintShare <= kEmptyLookingFaintMax;
    if (looksEmpty) {
        const CrossTrace trace = MeasureCrossTrace(patch);
        m.traceContrast = trace.contrast;
        m.traceSignificance = trace.significance;
    }
    const double level = std::max(kOwnLevelMin, 0.5 * m.markInk);
    // The mark's own ink over the whole region: its shape inside, its
    // edge middles reaching to the border.
    cv::Mat own;
    cv::compare(darkness, level, own, cv::CMP_GE);
    const StrokeShape shape = MeasureStrokeShape(own(insideRect));
    m.ownShare = shape.share;
    m.ownRows = shape.rows;
    m.ownColumns = shape.columns;
    if (looksEmpty)
        return;
    m.ownOffLine = shape.offLine;
    m.ownManyStrokes = ManyStrokesShare(own(insideRect));
    m.ownCoherence = StrokeCoherence(own(insideRect));
    m.ownPaperPieces = PaperPieces(own(insideRect));
    m.ownPaperCore = LargestPaperCore(own(insideRect));
    m.ownInkPieces = InkPieces(own(insideRect));
    if (m.ownInkPieces >= 2) {
        const TwoPieces two = TwoLargestPieces(own(insideRect));
        m.ownPiecesAngle = two.angleDegrees;
        m.ownPiecesApartMm = two.apart / k;
    }
    // The paper a pixel away from the strokes, clear of their blurred edges.
    cv::Mat paper;
    cv::bitwise_not(own(insideRect), paper);
    cv::erode(paper, paper, cv::Mat(), cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, cv::Scalar(255));
    m.ownPaperDarkness = cv::countNonZero(paper) > 0 ? cv::mean(patch, paper)[0] : 0.0;
    cv::Mat core;
    cv::erode(own(insideRect), core, cv::Mat(), cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, cv::Scalar(255));
    if (cv::countNonZero(core) > 0) {
        cv::Scalar mean;
        cv::Scalar spread;
        cv::meanStdDev(patch, mean, spread, core);
        m.ownInkSpread = spread[0];
    }
    m.ownWedges = ClearEdgeMiddles(own, origin, boxMm.adjusted(borderMm, borderMm, -borderMm, -borderMm));
}

} // namespace boegen::reading
