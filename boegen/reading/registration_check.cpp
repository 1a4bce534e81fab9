#include "registration_check.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace boegen::reading {

namespace {

// Outlines are searched this far around their place, with this much paper
// around the outline in the pattern; at most this many boxes are checked.
constexpr double kSearchMm = 1.5;
constexpr double kPaperAroundMm = 1.0;
constexpr std::size_t kMaxBoxesChecked = 120;
// A match at least this good (normalised correlation) is an outline found.
constexpr double kFoundCorrelation = 0.45;
// Of the outlines found in each quarter of the page, this share must lie in place.
constexpr double kInPlaceShare = 0.85;
constexpr int kMinFoundPerQuarter = 3;

// A printed box outline on white paper, as the pattern searched for.
cv::Mat OutlinePattern(const QRectF& box, double pixelsPerMm)
{
    const int side = static_cast<int>(std::lround((box.width() + 2 * kPaperAroundMm) * pixelsPerMm));
    cv::Mat pattern(side, side, CV_8UC1, cv::Scalar(255));
    const int offset = static_cast<int>(std::lround(kPaperAroundMm * pixelsPerMm));
    const int inner = static_cast<int>(std::lround(box.width() * pixelsPerMm));
    const int stroke = std::max(1, static_cast<int>(std::lround(sheet::SheetGeometry::BoxBorderMm() * pixelsPerMm)));
    cv::rectangle(pattern, cv::Rect(offset, offset, inner, inner), cv::Scalar(0), stroke);
    return pattern;
}

std::vector<QRectF> BoxesToCheck(const sheet::PageGeometry& page)
{
    std::vector<QRectF> boxes;
    for (const sheet::QuestionBoxes& question : page.questions)
        boxes.insert(boxes.end(), question.options.begin(), question.options.end());
    for (const auto& column : page.idDigitBoxes)
        boxes.insert(boxes.end(), column.begin(), column.end());
    if (boxes.size() <= kMaxBoxesChecked)
        return boxes;
    std::vector<QRectF> spread;
    for (std::size_t i = 0; i < kMaxBoxesChecked; ++i)
        spread.push_back(boxes[i * boxes.size() / kMaxBoxesChecked]);
    return spread;
}

} // namespace

RegistrationCheck CheckRegistration(const cv::Mat& straight, double pixelsPerMm, const sheet::PageGeometry& page)
{
    RegistrationCheck check;
    const std::vector<QRectF> boxes = BoxesToCheck(page);
    if (boxes.empty() || straight.empty())
        return check;
    const cv::Mat pattern = OutlinePattern(boxes.front(), pixelsPerMm);
    const int search = static_cast<int>(std::lround(kSearchMm * pixelsPerMm));
    const double tolerance = kRegistrationToleranceMm * pixelsPerMm;
    std::array<int, 4> found = {};
    std::array<int, 4> inPlace = {};
    const QPointF middle(sheet::kPageWidthMm / 2, sheet::kPageHeightMm / 2);
    for (const QRectF& box : boxes) {
        const QRectF area = box.adjusted(-kPaperAroundMm, -kPaperAroundMm, kPaperAroundMm, kPaperAroundMm);
        const cv::Point expected(static_cast<int>(std::lround(area.left() * pixelsPerMm)),
                                 static_cast<int>(std::lround(area.top() * pixelsPerMm)));
        const cv::Rect window =
            cv::Rect(expected.x - search, expected.y - search, pattern.cols + 2 * search, pattern.rows + 2 * search);
        if ((window & cv::Rect(0, 0, straight.cols, straight.rows)) != window)
            continue;
        cv::Mat scores;
        cv::matchTemplate(straight(window), pattern, scores, cv::TM_CCOEFF_NORMED);
        double best = 0.0;
        cv::Point at;
        cv::minMaxLoc(scores, nullptr, &best, nullptr, &at);
        if (!(best >= kFoundCorrelation))
            continue;
        const std::size_t quarter =
            (box.center().x() < middle.x() ? 0U : 1U) + (box.center().y() < middle.y() ? 0U : 2U);
        ++found[quarter];
        ++check.boxesFound;
        if (std::hypot(at.x - search, at.y - search) <= tolerance) {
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
