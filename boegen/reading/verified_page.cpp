#include "verified_page.h"

#include "corner_mark_finder.h"
#include "registration_check.h"

#include <opencv2/imgproc.hpp>

#include <array>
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

// The page straightened as the corner marks say, its ink level taken from
// the marks.
StraightPage Straightened(const ScanPixels& scan, const cv::Matx33d& scanMmToImage, const sheet::PageGeometry& page)
{
    cv::Mat grey = scan.grey;
    cv::Mat colour = scan.colour;
    cv::Matx33d mmToImage = scanMmToImage;
    const double scanPixelsPerMm = PixelsPerMm(mmToImage, {sheet::kPageWidthMm / 2, sheet::kPageHeightMm / 2});
    if (scanPixelsPerMm > kMaxScanPixelsPerMm) {
        const double factor = 1.5 * kStraightPixelsPerMm / scanPixelsPerMm;
        cv::resize(scan.grey, grey, cv::Size(), factor, factor, cv::INTER_AREA);
        if (!scan.colour.empty())
            cv::resize(scan.colour, colour, cv::Size(), factor, factor, cv::INTER_AREA);
        mmToImage = cv::Matx33d(factor, 0, 0, 0, factor, 0, 0, 0, 1) * mmToImage;
    }
    StraightPage straight(grey, colour, mmToImage);
    std::array<QRectF, 4> marks;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const double side = page.cornerMarkSizeMm;
        marks[i] = QRectF(page.cornerMarkCentres[i] - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    straight.SetInkLevelFromMarks(marks.data(), static_cast<int>(marks.size()));
    return straight;
}

struct CandidateOutcome {
    bool misplaced = false; // a QR code or boxes were found out of place
    bool foreign = false;   // the QR code names no page of this test
    Refusal foreignRefusal;
};

// The page where it was located, when its boxes confirm it.
std::optional<VerifiedPage> Verified(const ScanPixels& scan, PageLocating& located, CandidateOutcome& outcome)
{
    if (!located.page) {
        outcome.misplaced = outcome.misplaced || located.qrCodeMisplaced;
        // The QR code names the page: a page of another test stays one.
        if (located.qrCodeRead) {
            outcome.foreign = true;
            outcome.foreignRefusal = located.refusal;
        }
        return std::nullopt;
    }
    // Its boxes as printed in the layout its QR code names.
    const sheet::PageGeometry& page = located.page->printed;
    StraightPage straight = Straightened(scan, located.page->mmToImage, page);
    if (CheckRegistration(straight.Image(), kStraightPixelsPerMm, page).verified)
        return VerifiedPage{std::move(*located.page), std::move(straight)};
    outcome.misplaced = true;
    return std::nullopt;
}

// The page where corners put it, when its boxes confirm it.
std::optional<VerifiedPage> TryCorners(const ScanPixels& scan, const model::ExamDefinition& definition,
                                       const sheet::SheetGeometry& geometry, const std::array<cv::Point2d, 4>& corners,
                                       int estimatedCorner, CandidateOutcome& outcome)
{
    PageLocating located = LocatePageAt(scan.grey, definition, geometry, corners, estimatedCorner);
    return Verified(scan, located, outcome);
}

// The first of the candidates whose page is verified; stops at a page of
// another test.
std::optional<VerifiedPage> TryCandidates(const ScanPixels& scan, const model::ExamDefinition& definition,
                                          const sheet::SheetGeometry& geometry, const CornerMarkCandidates& candidates,
                                          CandidateOutcome& outcome)
{
    for (std::size_t i = 0; i < candidates.quads.size() && !outcome.foreign; ++i) {
        std::optional<VerifiedPage> page = TryCorners(scan, definition, geometry, candidates.quads[i], -1, outcome);
        // Placed from three marks at their right angle, a photo seen at an
        // angle lies wrong: placed again with the QR code and the boxes.
        const int estimated = candidates.estimatedCorner[i];
        if (!page && !outcome.foreign && estimated >= 0)
            page = TryCorners(scan, definition, geometry, candidates.quads[i], estimated, outcome);
        if (page)
            return page;
    }
    return std::nullopt;
}

} // namespace

std::optional<VerifiedPage> LocateVerifiedPage(const ScanPixels& scan, const model::ExamDefinition& definition,
                                               const sheet::SheetGeometry& geometry, Refusal& refusal)
{
    const cv::Mat& grey = scan.grey;
    if (LooksLikeBlankPage(grey)) {
        refusal = {RefusalKind::Blank, QStringLiteral("Die Seite ist leer.")};
        return std::nullopt;
    }
    const CornerMarkCandidates candidates = FindCornerMarkCandidates(grey, MarkLayoutOf(geometry.Page(1)));
    CandidateOutcome outcome;
    std::optional<VerifiedPage> page = TryCandidates(scan, definition, geometry, candidates, outcome);
    // Four blobs taken for marks may hold a wrong one while the real three
    // lie at their right angle (a photo with a corner cut off).
    if (!page && !outcome.foreign && candidates.fourFound)
        page = TryCandidates(scan, definition, geometry, FindThreeMarkCandidates(grey, MarkLayoutOf(geometry.Page(1))),
                             outcome);
    // Fewer than three marks on the scan (a page lying turned, two corners
    // over the scanner's edge), or none that place it: the QR code found
    // anywhere, the marks left where it puts them.
    int marksBesideCode = 0;
    if (!page && !outcome.foreign) {
        PageLocating located = LocatePageFromQrCode(grey, definition, marksBesideCode);
        page = Verified(scan, located, outcome);
    }
    if (page)
        return page;
    if (outcome.foreign) {
        refusal = outcome.foreignRefusal;
        return std::nullopt;
    }
    if (outcome.misplaced) {
        refusal.kind = RefusalKind::Misplaced;
        refusal.reason =
            QStringLiteral("Die gedruckten Kästchen oder der QR-Code liegen nicht dort, wo die Eckmarken sie "
                           "erwarten lassen (fehlt eine Ecke, ist sie umgeknickt oder verdeckt?); die Seite wird nicht "
                           "gelesen, damit kein Kreuz falsch zählt. Bitte ganz und flach scannen.");
    } else if (candidates.quads.empty()) {
        refusal = {RefusalKind::NoCornerMarks,
                   marksBesideCode > 0
                       ? QStringLiteral("Nur eine Eckmarke wurde gefunden; neben dem QR-Code braucht der Bogen "
                                        "mindestens zwei. Ist die Seite ganz und gerade gescannt?")
                       : QStringLiteral("Die Eckmarken des Bogens wurden nicht gefunden (nicht einmal drei); ist die "
                                        "Seite ganz und gerade gescannt?")};
    } else if (candidates.fourFound) {
        refusal = {RefusalKind::QrUnreadable,
                   QStringLiteral("Der QR-Code des Bogens ist nicht lesbar; die vier Eckmarken wurden gefunden.")};
    } else {
        refusal = {RefusalKind::QrUnreadable,
                   QStringLiteral("Nur drei Eckmarken wurden gefunden, und mit ihnen ist der QR-Code nicht lesbar; "
                                  "ist die Seite ganz gescannt?")};
    }
    return std::nullopt;
}

} // namespace boegen::reading
