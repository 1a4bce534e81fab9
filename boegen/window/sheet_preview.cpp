#include "sheet_preview.h"

#include "sheet/sheet_geometry.h"
#include "sheet/sheet_image.h"

namespace boegen::window {

namespace {

constexpr double kOversampling = 2.0;
constexpr double kMmPerInch = 25.4;

} // namespace

QImage SheetPreview(const model::TestDefinition& definition, QSize size)
{
    if (size.isEmpty())
        return {};
    const double dotsPerMm = std::min(size.width() / sheet::kPageWidthMm, size.height() / sheet::kPageHeightMm);
    const QImage large = sheet::RenderSheetPage(definition, 1, 1, kOversampling * dotsPerMm * kMmPerInch);
    return large.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace boegen::window
