#pragma once
// The item table of a graded class: per question the key, the share of
// right answers, the discrimination and how often each option was marked.

#include "grading/item_statistics.h"
#include "model/exam_definition.h"
#include "model/question.h"

#include <QTableWidget>

#include <vector>

namespace boegen::review {

class ItemTable : public QTableWidget {
    Q_OBJECT

public:
    explicit ItemTable(QWidget* parent = nullptr);

    // With questions that have texts, a last column holds each question's
    // text, shortened, and every cell's tip the texts of its question.
    void ShowItems(const model::ExamDefinition& definition, const std::vector<grading::ItemStatistics>& items,
                   const std::vector<model::Question>& questions = {});
    // The question of a row in words: its text and each option's text with
    // how often it was ticked; empty for a row that is none.
    QString DetailOf(int row) const;

    // What the columns mean, in words a teacher reads beside the table.
    static QString Explanation();

    // Columns before the options' counts.
    enum Column { QuestionColumn, KeyColumn, RightShareColumn, DiscriminationColumn, ScoredColumn, FirstOptionColumn };

private:
    std::vector<grading::ItemStatistics> items_;
    std::vector<model::Question> questions_;
};

} // namespace boegen::review
