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

    void Heading(const QString& text);   // bold, larger
    void Paragraph(const QString& text); // wraps over the content width
    // rows[i][j] in column j; a heading row on every page the table spans.
    void Table(const std::vector<TableColumn>& columns, const std::vector<QStringList>& rows);

    void End();

private:
    void SetFont(double points, bool bold);
    void TableRow(const std::vector<TableColumn>& columns, const QStringList& cells, bool heading);

    QPdfWriter& writer_;
    QPainter painter_;
    double y_ = kReportMarginMm;
};

} // namespace boegen::exporting
