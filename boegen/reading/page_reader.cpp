#include "page_reader.h"
#include "sheet/sheet_geometry.h"

#include "grey_image.h"
#include "page_locator.h"
#include "page_size_limits.h"
#include "straight_page.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace boegen::reading {

namespace {


// Scans much finer than the straightened page are first reduced by
// averaging, so noise and thin strokes are weighed, not sampled.
constexpr double kMaxScanPixelsPerMm = 2.0 * kStraightPixelsPerMm;

double PixelsPerMm(const cv::Matx33d& mmToImage, const QPointF& at)
{
    auto map = [&](double x, double y) {
        const cv::Vec3d p = mmToImage * cv::Vec3d(x, y, 1.0);
        return cv::Point2d(p[0] / p[2], p[1] / p[2]);
    };
    const cv::Point2d a = map(at.x(), at.y());
    const cv::Point2d b = map(at.x() + 10.0, at.y());
    const cv::Point2d c = map(at.x(), at.y() + 10.0);
    return (std::hypot(b.x - a.x, b.y - a.y) + std::hypot(c.x - a.x, c.y - a.y)) / 20.0;
}

model::ReadBox ReadBoxOf(const StraightPage& straight, const QRectF& box, const DecisionLimits& limits,
                         std::vector<BoxMeasurement>* measurements)
{
    const BoxMeasurement measurement = straight.Measure(box, sheet::SheetGeometry::BoxBorderMm());
    if (measurements)
        measurements->push_back(measurement);
    model::ReadBox read;
    read.darkness = measurement.darkShare;
    read.decision = DecideBox(measurement, limits);
    return read;
}

} // namespace

QString StudentNumberOf(const std::vector<model::ReadBox>& boxes, int columns)
{
    QString number;
    for (int column = 0; column < columns; ++column) {
        int marked = 0;
        int digit = -1;
        bool doubtful = false;
        for (const model::ReadBox& box : boxes) {
            if (box.idColumn != column)
                continue;
            if (box.decision == model::BoxDecision::Marked) {
                ++marked;
                digit = box.option;
            } else if (box.decision == model::BoxDecision::Doubtful) {
                doubtful = true;
            }
        }
        number += (marked == 1 && !doubtful) ? QChar(u'0' + digit) : QChar(u'?');
    }
    return number;
}

PageReading ReadScanPage(const QImage& scan, const model::ExamDefinition& definition, const QString& sourceFile,
                         int sourcePage, const DecisionLimits& limits, std::vector<BoxMeasurement>* measurements)
{
    PageReading result;
    if (scan.isNull()) {
        result.reason = QStringLiteral("Die Seite enthält kein Bild.");
        return result;
    }
    result.reason = ImageSizeProblem(scan.size());
    if (!result.reason.isEmpty())
        return result;
    cv::Mat grey = GreyMat(scan);
    const sheet::SheetGeometry geometry(definition.questionCount, definition.optionCount, definition.idDigits);
    const PageLocating located = LocatePage(grey, definition, geometry);
    if (!located.page) {
        result.reason = located.reason;
        return result;
    }
    const sheet::PageGeometry page = geometry.Page(located.page->payload.page);

    cv::Matx33d mmToImage = located.page->mmToImage;
    const double scanPixelsPerMm = PixelsPerMm(mmToImage, {sheet::kPageWidthMm / 2, sheet::kPageHeightMm / 2});
    if (scanPixelsPerMm > kMaxScanPixelsPerMm) {
        const double factor = 1.5 * kStraightPixelsPerMm / scanPixelsPerMm;
        cv::Mat reduced;
        cv::resize(grey, reduced, cv::Size(), factor, factor, cv::INTER_AREA);
        grey = reduced;
        mmToImage = cv::Matx33d(factor, 0, 0, 0, factor, 0, 0, 0, 1) * mmToImage;
    }
    StraightPage straight(grey, mmToImage);
    grey.release();
    std::array<QRectF, 4> marks;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const double side = page.cornerMarkSizeMm;
        marks[i] = QRectF(page.cornerMarkCentres[i] - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    straight.SetInkLevelFromMarks(marks.data(), static_cast<int>(marks.size()));

    model::ReadPage read;
    read.sourceFile = sourceFile;
    read.sourcePage = sourcePage;
    read.testId = located.page->payload.testId;
    read.copy = located.page->payload.copy;
    read.page = located.page->payload.page;
    read.master = located.page->payload.master;
    read.layoutFingerprint = located.page->payload.fingerprint;
    for (const sheet::QuestionBoxes& question : page.questions) {
        for (std::size_t option = 0; option < question.options.size(); ++option) {
            model::ReadBox box = ReadBoxOf(straight, question.options[option], limits, measurements);
            box.question = question.question;
            box.option = static_cast<int>(option);
            read.boxes.push_back(box);
        }
    }
    const int columns = static_cast<int>(page.idDigitBoxes.size());
    for (int column = 0; column < columns; ++column) {
        for (int digit = 0; digit < 10; ++digit) {
            model::ReadBox box = ReadBoxOf(
                straight, page.idDigitBoxes[static_cast<std::size_t>(column)][static_cast<std::size_t>(digit)], limits,
                measurements);
            box.question = 0;
            box.option = digit;
            box.idColumn = column;
            read.boxes.push_back(box);
        }
    }
    if (columns > 0)
        read.studentNumber = StudentNumberOf(read.boxes, columns);

    read.pageImagePng =
        GreyPng(straight.Region(QRectF(0, 0, sheet::kPageWidthMm, sheet::kPageHeightMm), kReviewDpi / sheet::kMmPerInch));
    if (!page.nameField.isEmpty())
        read.nameImagePng = GreyPng(straight.Region(page.nameField.adjusted(-1, -1, 1, 1), kNameFieldDpi / sheet::kMmPerInch));
    result.page = std::move(read);
    return result;
}

} // namespace boegen::reading
