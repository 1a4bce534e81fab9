#include "sheet_preview.h"

#include "sheet/sheet_geometry.h"
#include "sheet/sheet_image.h"

namespace boegen::window {

namespace {

constexpr double kOversampling = 2.0;

} // namespace

QImage SheetPreview(const model::ExamDefinition& definition, QSize size, model::SheetKind kind,
                    const QString& printedName)
{
    if (size.isEmpty())
        return {};
    const double dotsPerMm = std::min(size.width() / sheet::kPageWidthMm, size.height() / sheet::kPageHeightMm);
    const bool master = kind == model::SheetKind::Master;
    // A master in groups is printed once per group: the preview shows group A's.
    const int masterGroup = master && definition.shuffling.Active() && definition.shuffling.groups > 0 ? 1 : 0;
    const QImage large = sheet::RenderSheetPage(
        definition, master ? model::kMasterCopy : 1, 1, kOversampling * dotsPerMm * sheet::kMmPerInch,
        model::PrintedLayout(kind), master ? QString() : printedName, masterGroup);
    return large.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace boegen::window
