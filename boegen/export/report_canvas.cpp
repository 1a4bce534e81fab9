/*
 * Draws headings, paragraphs and tables down the pages of a PDF. Callers think in millimetres and
 * Px converts for the painter. All blocks share the position y_: each makes sure there is room,
 * draws at y_ and moves it down past itself, and a new page sets it back to the top margin.
 * Drawing has to be finished with End.
 */
#include "report_canvas.h"

#include <QFontMetricsF>

namespace boegen::exporting {

namespace {

constexpr double kRowHeightMm = 5.0;
constexpr double kBodyPoints = 8.0;

} // namespace

// The writer is kept by reference and must outlive the canvas.
ReportCanvas::ReportCanvas(QPdfWriter& writer) : writer_(writer), painter_(&writer)
{
    SetFont(kBodyPoints, false);
}

// Resolution is in dots per inch and an inch has 25.4 mm: at 300 dpi, 25.4 mm are 300 pixels.
double ReportCanvas::Px(double mm) const
{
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

// Takes off one margin only, because y_ is measured from the top of the paint area and already
// includes the upper one.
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

void ReportCanvas::SetFont(double points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    painter_.setFont(font);
}

void ReportCanvas::Heading(const QString& text)
{
    // Asks for 20 mm but uses 10, so a heading never stands alone at the foot of a page.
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
    // Tall enough that only the width limits the text, which gives the wrapped height. The font
    // must be set before this measurement.
    const QRectF widthPx = PxRect(QRectF(kReportMarginMm, y_, ContentWidthMm(), 1000.0));
    const QRectF needed = painter_.boundingRect(widthPx, Qt::AlignLeft | Qt::TextWordWrap, text);
    const double heightMm = needed.height() * 25.4 / writer_.resolution();
    NeedRoom(heightMm);
    // The rectangle is built anew because NeedRoom may have moved y_ to another page. The extra 1
    // mm is slack for rounding.
    painter_.drawText(PxRect(QRectF(kReportMarginMm, y_, ContentWidthMm(), heightMm + 1.0)),
                      Qt::AlignLeft | Qt::TextWordWrap, text);
    y_ += heightMm + 2.0;
}

// Does not check for room; Table does that before each call. Cells are padded by 1 mm on both
// sides and shortened to fit, and a row with too few cells leaves the rest blank.
void ReportCanvas::TableRow(const std::vector<TableColumn>& columns, const QStringList& cells, bool heading)
{
    SetFont(kBodyPoints, heading);
    double x = kReportMarginMm;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const QRectF cell(x + 1.0, y_, columns[c].widthMm - 2.0, kRowHeightMm);
        const Qt::Alignment alignment = (columns[c].rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        const QString text = QFontMetricsF(painter_.font(), &writer_)
                                 .elidedText(cells.value(static_cast<qsizetype>(c)), Qt::ElideRight, Px(cell.width()));
        painter_.drawText(PxRect(cell), alignment, text);
        x += columns[c].widthMm;
    }
    y_ += kRowHeightMm;
    painter_.setPen(QPen(heading ? Qt::black : QColor(200, 200, 200), Px(heading ? 0.3 : 0.15)));
    painter_.drawLine(QPointF(Px(kReportMarginMm), Px(y_)), QPointF(Px(x), Px(y_)));
    // Text is drawn with the pen too, so the grey of the line must not stay set.
    painter_.setPen(Qt::black);
    SetFont(kBodyPoints, false);
}

void ReportCanvas::Table(const std::vector<TableColumn>& columns, const std::vector<QStringList>& rows)
{
    QStringList headings;
    for (const TableColumn& column : columns) {
        headings << column.heading;
    }
    // Room for the headings and two rows, so headings are not left alone at the end of a page.
    NeedRoom(3 * kRowHeightMm);
    TableRow(columns, headings, true);
    for (const QStringList& row : rows) {
        // Headings are repeated on each page the table continues on.
        if (y_ + kRowHeightMm > BottomMm()) {
            NewPage();
            TableRow(columns, headings, true);
        }
        TableRow(columns, row, false);
    }
    y_ += 4.0;
}

void ReportCanvas::End()
{
    painter_.end();
}

} // namespace boegen::exporting
