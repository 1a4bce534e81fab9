#include "registration_check.h"

#include "box_outline_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace boegen::reading {

namespace {

// Outlines are searched this far around their place; at most this many
// boxes are checked.
constexpr double kSearchMm = 1.5;
constexpr std::size_t kMaxBoxesChecked = 120;
// A match at least this good (normalised correlation) is an outline found.
constexpr double kFoundCorrelation = 0.45;
// Of the outlines found in each quarter of the page, this share must lie in place.
constexpr double kInPlaceShare = 0.85;
constexpr int kMinFoundPerQuarter = 3;

} // namespace

RegistrationCheck CheckRegistration(const cv::Mat& straight, double pixelsPerMm, const sheet::PageGeometry& page)
{
    RegistrationCheck check;
    const std::vector<QRectF> boxes = PrintedBoxes(page, kMaxBoxesChecked);
    if (boxes.empty() || straight.empty())
        return check;
    // Only the outline and the paper around it are compared: a box filled
    // or scribbled over is still found.
    const cv::Mat pattern = OutlinePattern(boxes.front().width(), pixelsPerMm);
    const cv::Mat mask = OutlineMask(boxes.front().width(), pixelsPerMm);
    std::array<int, 4> found = {};
    std::array<int, 4> inPlace = {};
    const QPointF middle(sheet::kPageWidthMm / 2, sheet::kPageHeightMm / 2);
    for (const QRectF& box : boxes) {
        const std::optional<OutlineMatch> match = FindOutline(straight, pixelsPerMm, box, kSearchMm, pattern, mask);
        if (!match || !(match->correlation >= kFoundCorrelation))
            continue;
        const std::size_t quarter =
            (box.center().x() < middle.x() ? 0U : 1U) + (box.center().y() < middle.y() ? 0U : 2U);
        ++found[quarter];
        ++check.boxesFound;
        if (std::hypot(match->offsetMm.x, match->offsetMm.y) <= kRegistrationToleranceMm) {
            ++inPlace[quarter];
            ++check.boxesInPlace;
        }
    }
    check.verified = check.boxesFound >= static_cast<int>(boxes.size()) / 2;
    for (std::size_t quarter = 0; quarter < found.size(); ++quarter) {
        if (found[quarter] >= kMinFoundPerQuarter && inPlace[quarter] < kInPlaceShare * found[quarter])
            check.verified = false;
    }
    return check;
}

} // namespace boegen::reading
