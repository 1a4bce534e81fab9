/*
 * Lays out pages from top to bottom around one cursor, y_, kept in millimetres and turned into
 * device units just before drawing. Headings, paragraphs and tables first ask for room, which may
 * open a new page and put the cursor back at the top margin, then draw and move the cursor down.
 * Tables are measured before they are drawn, so that column widths follow the cells.
 * NeedRoomForTable leaves a flag that the next Table uses up, so the two calls belong together.
 */
#include "report_canvas.h"

#include <QFontMetricsF>

#include <algorithm>

namespace boegen::exporting {

namespace {

// Row drawing and room checks both count in this height, so the page breaks follow when it
// changes.
constexpr double kRowHeightMm = 5.0;
constexpr double kBodyPoints = 8.0;

} // namespace

// Painting starts here on the writer's first page, so resolution, page size and margins have to be
// set before.
ReportCanvas::ReportCanvas(QPdfWriter& writer) : writer_(writer), painter_(&writer)
{
    SetFont(kBodyPoints, false);
}

double ReportCanvas::Px(double mm) const
{
    // An inch is 25.4 mm: at 300 dpi the 15 mm margin becomes 15 * 300 / 25.4, about 177 units.
    return mm * writer_.resolution() / 25.4;
}

QRectF ReportCanvas::PxRect(const QRectF& mm) const
{
    return {Px(mm.x()), Px(mm.y()), Px(mm.width()), Px(mm.height())};
}

double ReportCanvas::ContentWidthMm() const
{
    return writer_.pageLayout().paintRect(QPageLayout::Millimeter).width() - 2 * kReportMarginMm;
}

double ReportCanvas::BottomMm() const
{
    return writer_.pageLayout().paintRect(QPageLayout::Millimeter).height() - kReportMarginMm;
}

bool ReportCanvas::NewPage()
{
    y_ = kReportMarginMm;
    return writer_.newPage();
}

void ReportCanvas::NeedRoom(double mm)
{
    if (y_ + mm > BottomMm()) {
        NewPage();
    }
}

void ReportCanvas::NeedRoomForTable(std::size_t rows, double aboveMm)
{
    const double page = BottomMm() - kReportMarginMm;
    // One row more for the headings: 20 rows below 10 mm need 10 + 21 * 5 = 115 mm and stay
    // together. 60 rows would need 315 mm, more than the 267 mm of an A4 page, so 30 mm are enough
    // to start: what stands above, the headings and three rows.
    const double whole = aboveMm + (static_cast<double>(rows) + 1.0) * kRowHeightMm;
    NeedRoom(whole <= page ? whole : aboveMm + 4 * kRowHeightMm);
    tablePlaced_ = true;
}

void ReportCanvas::SetFont(double points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    painter_.setFont(font);
}

void ReportCanvas::Heading(const QString& text)
{
    // 10 mm for the heading itself and 10 mm for the start of what follows.
    NeedRoom(20.0);
    SetFont(13.0, true);
    const QRectF box(kReportMarginMm, y_, ContentWidthMm(), 8.0);
    painter_.drawText(PxRect(box), Qt::AlignLeft | Qt::AlignVCenter, text);
    y_ += 10.0;
    SetFont(kBodyPoints, false);
}

void ReportCanvas::Paragraph(const QString& text)
{
    SetFont(kBodyPoints, false);
    // The height of 1000 mm leaves the width as the limit while measuring.
    const QRectF widthPx = PxRect(QRectF(kReportMarginMm, y_, ContentWidthMm(), 1000.0));
    const QRectF needed = painter_.boundingRect(widthPx, Qt::AlignLeft | Qt::TextWordWrap, text);
    const double heightMm = needed.height() * 25.4 / writer_.resolution();
    NeedRoom(heightMm);
    // The box is built again because NeedRoom may have moved y_ to a new page.
    painter_.drawText(PxRect(QRectF(kReportMarginMm, y_, ContentWidthMm(), heightMm + 1.0)),
                      Qt::AlignLeft | Qt::TextWordWrap, text);
    y_ += heightMm + 2.0;
}

bool ReportCanvas::TableRow(const std::vector<TableColumn>& columns, const QStringList& cells, bool heading)
{
    SetFont(kBodyPoints, heading);
    double x = kReportMarginMm;
    bool shortened = false;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const QRectF cell(x + 1.0, y_, columns[c].widthMm - 2.0, kRowHeightMm);
        const Qt::Alignment alignment = (columns[c].rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        const QString whole = cells.value(static_cast<qsizetype>(c));
        const QString text =
            QFontMetricsF(painter_.font(), &writer_).elidedText(whole, Qt::ElideRight, Px(cell.width()));
        shortened = shortened || text != whole;
        painter_.drawText(PxRect(cell), alignment, text);
        x += columns[c].widthMm;
    }
    y_ += kRowHeightMm;
    painter_.setPen(QPen(heading ? Qt::black : QColor(200, 200, 200), Px(heading ? 0.3 : 0.15)));
    painter_.drawLine(QPointF(Px(kReportMarginMm), Px(y_)), QPointF(Px(x), Px(y_)));
    // Texts are drawn with this pen too, so the grey of the line must not stay.
    painter_.setPen(Qt::black);
    SetFont(kBodyPoints, false);
    return shortened;
}

std::vector<TableColumn> ReportCanvas::FittedColumns(const std::vector<TableColumn>& columns,
                                                     const std::vector<QStringList>& rows)
{
    // Each column as wide as its widest cell (the heading in bold), so that
    // nothing is cut where the page has room ("ab Punkten", "13,08 (13 1/12)").
    std::vector<double> needed(columns.size(), 0.0);
    // The first pass measures the cells in the normal font, the second the headings in bold. The
    // 2.5 mm added are the 1 mm inset that TableRow keeps on each side and 0.5 mm of slack, so a
    // text that sets the width is not shortened.
    for (int bold = 0; bold <= 1; ++bold) {
        SetFont(kBodyPoints, bold == 1);
        const QFontMetricsF metrics(painter_.font(), &writer_);
        const double mmPerPx = 25.4 / writer_.resolution();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (bold == 1) {
                needed[c] = std::max(needed[c], metrics.horizontalAdvance(columns[c].heading) * mmPerPx + 2.5);
                continue;
            }
            for (const QStringList& row : rows)
                needed[c] = std::max(needed[c],
                                     metrics.horizontalAdvance(row.value(static_cast<qsizetype>(c))) * mmPerPx + 2.5);
        }
    }
    SetFont(kBodyPoints, false);
    std::vector<TableColumn> fitted = columns;
    double total = 0.0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        fitted[c].widthMm = needed[c];
        total += needed[c];
    }
    const double room = ContentWidthMm();
    if (total > room) {
        // Too wide: the text columns give back what they need beyond their planned width.
        double spare = 0.0;
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (!columns[c].rightAligned && needed[c] > columns[c].widthMm)
                spare += needed[c] - columns[c].widthMm;
        // With 180 mm of room, a total of 200 mm and text columns needing 60 and 50 mm against
        // planned 40 and 30 mm, spare is 40 and share 20 / 40 = 0.5, so each gives back 10 mm. The
        // cap at 1 keeps the planned width as the floor; right-aligned columns keep what their
        // cells need.
        const double share = spare > 0.0 ? std::min(1.0, (total - room) / spare) : 0.0;
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (!columns[c].rightAligned && needed[c] > columns[c].widthMm)
                fitted[c].widthMm -= (needed[c] - columns[c].widthMm) * share;
    }
    return fitted;
}

std::vector<bool> ReportCanvas::Table(const std::vector<TableColumn>& planned, const std::vector<QStringList>& rows)
{
    const std::vector<TableColumn> columns = FittedColumns(planned, rows);
    QStringList headings;
    for (const TableColumn& column : columns) {
        headings << column.heading;
    }
    // A table that fits on one page is not split, so no page holds a lone
    // row of it; a longer one leaves at least three rows for the next page.
    // Placed with its heading, it stays under it.
    const double whole = (static_cast<double>(rows.size()) + 1.0) * kRowHeightMm;
    if (tablePlaced_)
        NeedRoom(2 * kRowHeightMm);
    else if (whole <= BottomMm() - kReportMarginMm)
        NeedRoom(whole);
    else
        NeedRoom(4 * kRowHeightMm);
    // Used up here, so that a later table placed without NeedRoomForTable checks the room itself.
    tablePlaced_ = false;
    TableRow(columns, headings, true);
    std::vector<bool> shortened(rows.size(), false);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The last three rows go onto one page together.
        const auto left = static_cast<double>(rows.size() - r);
        // On A4 the bottom is at 282 mm. With y_ at 270 and three rows left, the next row would
        // fit, but the three end at 285 mm, so the break comes now.
        if (y_ + kRowHeightMm > BottomMm() || (left <= 3.0 && y_ + left * kRowHeightMm > BottomMm())) {
            NewPage();
            TableRow(columns, headings, true);
        }
        shortened[r] = TableRow(columns, rows[r], false);
    }
    y_ += 4.0;
    return shortened;
}

void ReportCanvas::End()
{
    painter_.end();
}

} // namespace boegen::exporting
