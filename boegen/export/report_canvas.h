#pragma once
// A4 pages of the PDF report, written top to bottom in millimetres: texts,
// tables that continue on the next page with their headings, and room
// checks before a block that must stay together.

#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace boegen::exporting {

inline constexpr double kReportMarginMm = 15.0;

struct TableColumn {
    QString heading;
    double widthMm = 20.0;
    bool rightAligned = false;
};

class ReportCanvas {
public:
    // The writer must stay alive as long as the canvas.
    explicit ReportCanvas(QPdfWriter& writer);

    QPainter& Painter() { return painter_; }
    double Px(double mm) const;            // millimetres to device units
    QRectF PxRect(const QRectF& mm) const; // the same for a rectangle
    double ContentWidthMm() const;
    double BottomMm() const;
    double Y() const { return y_; }
    void Skip(double mm) { y_ += mm; }

    bool NewPage();
    // Starts a new page unless mm millimetres are left on this one.
    void NeedRoom(double mm);
    // Before a heading and what follows it up to a table of `rows` rows: the
    // heading never stays alone at the foot of a page, and a table that fits
    // on one page is not split. The next table then starts on the page the
    // heading is on, split where that page ends if it must.
    void NeedRoomForTable(std::size_t rows, double aboveMm);

    void Heading(const QString& text);   // bold, larger
    void Paragraph(const QString& text); // wraps over the content width
    // rows[i][j] in column j; a heading row on every page the table spans.
    // The columns are as wide as their cells, the planned widths the least a
    // text column keeps when the page is too narrow for all. By row, whether
    // a cell of it was shortened ("…") to fit its column.
    std::vector<bool> Table(const std::vector<TableColumn>& columns, const std::vector<QStringList>& rows);

    void End();

private:
    void SetFont(double points, bool bold);
    std::vector<TableColumn> FittedColumns(const std::vector<TableColumn>& planned,
                                           const std::vector<QStringList>& rows);
    // True when a cell was shortened to fit.
    bool TableRow(const std::vector<TableColumn>& columns, const QStringList& cells, bool heading);

    QPdfWriter& writer_;
    QPainter painter_;
    double y_ = kReportMarginMm;
    // NeedRoomForTable decided where the next table starts.
    bool tablePlaced_ = false;
};

} // namespace boegen::exporting
