#pragma once
// A table cell that shows a German text but sorts by its number, so that
// "9,5" comes before "10" and "–" (no number) before every number.

#include <QTableWidgetItem>

#include <optional>

namespace boegen::review {

class NumberItem : public QTableWidgetItem {
public:
    NumberItem(const QString& text, std::optional<double> number);

    bool operator<(const QTableWidgetItem& other) const override;
    std::optional<double> Number() const { return number_; }

private:
    std::optional<double> number_;
};

} // namespace boegen::review
