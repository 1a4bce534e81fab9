#pragma once
// A table for the terminal: columns as wide as their widest cell, numbers
// right-aligned.

#include <QString>
#include <QStringList>

#include <vector>

namespace boegen::cli {

class TextTable {
public:
    // rightAligned: one flag per column.
    TextTable(const QStringList& headings, const std::vector<bool>& rightAligned);
    void AddRow(const QStringList& cells);
    QString Text() const;

private:
    std::vector<QStringList> rows_;
    std::vector<bool> rightAligned_;
};

} // namespace boegen::cli
