#pragma once
// The item table of a graded class: per question the key, the share of
// right answers, the discrimination and how often each option was marked.

#include "grading/item_statistics.h"
#include "model/exam_definition.h"

#include <QTableWidget>

#include <vector>

namespace boegen::review {

class ItemTable : public QTableWidget {
    Q_OBJECT

public:
    explicit ItemTable(QWidget* parent = nullptr);

    void ShowItems(const model::ExamDefinition& definition, const std::vector<grading::ItemStatistics>& items);

    // What the columns mean, in words a teacher reads beside the table.
    static QString Explanation();

    // Columns before the options' counts.
    enum Column { QuestionColumn, KeyColumn, RightShareColumn, DiscriminationColumn, ScoredColumn, FirstOptionColumn };
};

} // namespace boegen::review
