#include "page_locator.h"

#include "model/count_text.h"

#include "corner_mark_finder.h"
#include "grey_histogram.h"
#include "homography_fit.h"
#include "qr_code_placement.h"
#include "qr_code_reader.h"
#include "three_mark_placement.h"

#include "model/layout_fingerprint.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <utility>

namespace boegen::reading {

namespace {

// The QR code read further than this from its printed place shows the
// corner marks taken wrongly.
constexpr double kQrPlaceToleranceMm = 1.5;
// A page is blank when hardly any pixel is darker than half the paper.
constexpr double kBlankInkShare = 0.0005;

bool LooksBlank(const cv::Mat& grey)
{
    cv::Mat small;
    const double factor = std::min(1.0, 600.0 / std::max(grey.cols, grey.rows));
    cv::resize(grey, small, cv::Size(), factor, factor, cv::INTER_AREA);
    const GreyHistogram histogram(small);
    const int paper = histogram.Percentile(0.9);
    return histogram.ShareBelow(paper / 2) < kBlankInkShare;
}

double Distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The code's centre, from its corners, within tolerance of its printed place.
bool InPrintedPlace(const std::array<QPointF, 4>& codeCornersMm, const QRectF& printedArea)
{
    QPointF centre;
    for (const QPointF& corner : codeCornersMm)
        centre += corner / 4.0;
    return Distance(centre, printedArea.center()) <= kQrPlaceToleranceMm;
}

// Points on the page as one placement put them (from millimetres to image
// pixels), where another placement puts the same pixels.
std::array<QPointF, 4> SeenThrough(const std::array<QPointF, 4>& pointsMm, const cv::Matx33d& mmToImage,
                                   const cv::Matx33d& otherMmToImage)
{
    const cv::Matx33d imageToOther = otherMmToImage.inv();
    std::array<QPointF, 4> seen;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const cv::Point2d pixel = MapPoint(mmToImage, {pointsMm[i].x(), pointsMm[i].y()});
        const cv::Point2d other = MapPoint(imageToOther, pixel);
        seen[i] = QPointF(other.x, other.y);
    }
    return seen;
}

Refusal MisplacedQrCode()
{
    return {RefusalKind::Misplaced,
            QStringLiteral("Der QR-Code liegt nicht dort, wo die Eckmarken ihn erwarten lassen.")};
}

RefusalKind KindOf(model::ForeignPage foreign)
{
    switch (foreign) {
    case model::ForeignPage::None:
        break;
    case model::ForeignPage::OtherTest:
        return RefusalKind::OtherTest;
    case model::ForeignPage::OtherVersion:
        return RefusalKind::OtherVersion;
    case model::ForeignPage::CopyNotInTest:
        return RefusalKind::CopyNotInTest;
    case model::ForeignPage::GroupNotInTest:
        return RefusalKind::GroupNotInTest;
    }
    return RefusalKind::None;
}

// The turns the corners allow: upright or upside down, or (scanned
// crosswise) the two quarter turns; the one with more ink where it puts
// the QR code first.
std::array<int, 2> TurnsToTry(const cv::Mat& grey, const sheet::PageGeometry& first,
                              const std::array<cv::Point2d, 4>& corners)
{
    const CornerMarkLayout layout = MarkLayoutOf(first);
    const double top = std::hypot(corners[0].x - corners[1].x, corners[0].y - corners[1].y);
    const double side = std::hypot(corners[1].x - corners[2].x, corners[1].y - corners[2].y);
    const bool portrait = (top < side) == (layout.spanXMm < layout.spanYMm);
    std::array<int, 2> turns = portrait ? std::array<int, 2>{0, 2} : std::array<int, 2>{1, 3};
    if (InkShare(grey, MarksHomography(first, corners, turns[1]), first.qrCode)
        > InkShare(grey, MarksHomography(first, corners, turns[0]), first.qrCode))
        std::swap(turns[0], turns[1]);
    return turns;
}

// What a code read where a page has it names, and the sheets it was printed on.
struct NamedPage {
    model::QrPayload payload;
    sheet::SheetGeometry printed;
};

// The page a code read where a page of this test has it names; else
// nothing, with the reason (another test, another version, a page or copy
// the test does not have) in result.
std::optional<NamedPage> PageOfThisTest(const QString& text, const model::ExamDefinition& definition,
                                        PageLocating& result)
{
    result.qrCodeRead = true;
    const std::optional<model::QrPayload> payload = model::ParseQrPayload(text);
    if (!payload) {
        result.refusal = {
            RefusalKind::ForeignCode,
            QStringLiteral("Der QR-Code („%1“) stammt nicht von einem Bogen dieses Programms.").arg(text.left(60))};
        return std::nullopt;
    }
    result.refusal = {KindOf(model::ForeignPageKind(*payload, definition)),
                      model::ForeignPageReason(*payload, definition)};
    if (result.refusal)
        return std::nullopt;
    // A master printed now has more pages than the copies (the number grid on each).
    const sheet::SheetGeometry printed = sheet::PrintedGeometry(definition, *payload);
    if (payload->page > printed.PageCount()) {
        result.refusal = {
            RefusalKind::PageNotInTest,
            QStringLiteral("Seite %1 gibt es auf den Bögen dieses Tests nicht; sie haben %2.")
                .arg(payload->page)
                .arg(model::CountText(printed.PageCount(), QStringLiteral("Seite"), QStringLiteral("Seiten")))};
        return std::nullopt;
    }
    return NamedPage{*payload, printed};
}

} // namespace

cv::Matx33d MarksHomography(const sheet::PageGeometry& page, const std::array<cv::Point2d, 4>& imageCorners,
                            int firstImageCorner)
{
    cv::Point2f from[4];
    cv::Point2f to[4];
    for (int i = 0; i < 4; ++i) {
        const QPointF mark = page.cornerMarkCentres[static_cast<std::size_t>(i)];
        from[i] = cv::Point2f(static_cast<float>(mark.x()), static_cast<float>(mark.y()));
        const cv::Point2d& corner = imageCorners[static_cast<std::size_t>((i + firstImageCorner) % 4)];
        to[i] = cv::Point2f(static_cast<float>(corner.x), static_cast<float>(corner.y));
    }
    return cv::Matx33d(cv::getPerspectiveTransform(from, to));
}

CornerMarkLayout MarkLayoutOf(const sheet::PageGeometry& page)
{
    const auto& marks = page.cornerMarkCentres;
    return {page.cornerMarkSizeMm, Distance(marks[0], marks[1]), Distance(marks[1], marks[2])};
}

bool LooksLikeBlankPage(const cv::Mat& grey)
{
    return LooksBlank(grey);
}

PageLocating LocatePageAt(const cv::Mat& grey, const model::ExamDefinition& definition,
                          const sheet::SheetGeometry& geometry, const std::array<cv::Point2d, 4>& corners,
                          int estimatedCorner)
{
    PageLocating result;
    const sheet::PageGeometry first = geometry.Page(1);
    const bool fromThreeMarks = estimatedCorner >= 0;
    std::optional<QrCodeRead> code;
    int turn = 0;
    cv::Matx33d marksToImage;
    for (int candidate : TurnsToTry(grey, first, corners)) {
        marksToImage = MarksHomography(first, corners, candidate);
        // Three marks at their right angle may put a photo's code far off:
        // searched wider, its place is checked once the page is placed.
        code = ReadQrCode(grey, marksToImage, first.qrCode, fromThreeMarks ? kThreeMarkQrMarginMm : kQrSearchMarginMm);
        if (!code)
            continue;
        // Where the marks put the page, the code lies in its printed place.
        if (!fromThreeMarks && !InPrintedPlace(code->cornersMm, first.qrCode)) {
            result.qrCodeMisplaced = true;
            code.reset();
            continue;
        }
        turn = candidate;
        break;
    }
    if (!code) {
        result.refusal = result.qrCodeMisplaced
            ? MisplacedQrCode()
            : Refusal{RefusalKind::QrUnreadable, QStringLiteral("Der QR-Code des Bogens ist nicht lesbar.")};
        return result;
    }
    const std::optional<NamedPage> named = PageOfThisTest(code->text, definition, result);
    if (!named)
        return result;
    const model::QrPayload* payload = &named->payload;
    const sheet::SheetGeometry& printed = named->printed;
    cv::Matx33d mmToImage = marksToImage;
    if (fromThreeMarks) {
        const std::optional<cv::Matx33d> placed = PlacedFromThreeMarks(grey, printed.Page(payload->page), corners,
                                                                       estimatedCorner, turn, *code, marksToImage);
        // A page of this test, but not where these three marks put it: other
        // marks may still place it.
        if (!placed || !InPrintedPlace(SeenThrough(code->cornersMm, marksToImage, *placed), first.qrCode)) {
            result.qrCodeRead = false;
            result.qrCodeMisplaced = true;
            result.refusal = MisplacedQrCode();
            return result;
        }
        mmToImage = *placed;
    } else if (payload->page != 1) {
        mmToImage = MarksHomography(geometry.Page(payload->page), corners, turn);
    }
    result.page = LocatedPage{mmToImage, *payload, printed.Page(payload->page)};
    return result;
}

PageLocating LocatePageFromQrCode(const cv::Mat& grey, const model::ExamDefinition& definition, int& marksFound)
{
    PageLocating result;
    marksFound = 0;
    const std::optional<QrCodeFound> code = FindQrCode(grey);
    if (!code)
        return result;
    const std::optional<NamedPage> named = PageOfThisTest(code->text, definition, result);
    if (!named)
        return result;
    const sheet::PageGeometry page = named->printed.Page(named->payload.page);
    const QrCodePlacement placement = PlacedFromQrCode(grey, page, *code);
    marksFound = placement.marksFound;
    // A page of this test, but not placed: others may still be tried.
    result.qrCodeRead = false;
    if (!placement.mmToImage)
        return result;
    // Where the page is placed, its code lies in its printed place.
    std::array<QPointF, 4> codeMm;
    const cv::Matx33d imageToMm = placement.mmToImage->inv();
    for (std::size_t i = 0; i < codeMm.size(); ++i) {
        const cv::Point2d mm = MapPoint(imageToMm, {code->corners[i].x(), code->corners[i].y()});
        codeMm[i] = QPointF(mm.x, mm.y);
    }
    if (!InPrintedPlace(codeMm, page.qrCode)) {
        result.qrCodeMisplaced = true;
        result.refusal = MisplacedQrCode();
        return result;
    }
    result.page = LocatedPage{*placement.mmToImage, named->payload, page};
    return result;
}

} // namespace boegen::reading
