#pragma once
// The grade table: the fewest points for each grade, one row per grade of
// the stored table (six by default, sixteen for the 15-point scale). The
// fields are stored together, so a table can be changed in any order.

#include "model/exam_definition.h"

#include "field_commit.h"

#include <QWidget>

#include <vector>

class QFormLayout;
class QLabel;
class QLineEdit;

namespace boegen::window {

class FieldCommit;
class ExamDocument;

class GradeTableEditor : public QWidget {
public:
    explicit GradeTableEditor(ExamDocument* document, QWidget* parent = nullptr);

    bool CommitTypedFields(Refused refused = Refused::GoToField);

    // "EdNote1" (the best grade, "sehr gut") … "EdNote6" ("ungenügend") and on.
    static QString MinimumName(int gradeIndex);

    // "17,4"; the text the fields show for a number of points.
    static QString PointsText(double points);

    int RowCount() const { return static_cast<int>(minimums_.size()); }

private:
    void ShowStored();
    // As many rows as the stored table has grades; rows kept keep their text.
    void MatchRowCount(std::size_t count);
    bool StoreTable();

    ExamDocument* document_;
    QLabel* maximum_;
    QFormLayout* form_;
    std::vector<QLabel*> grades_;
    std::vector<QLineEdit*> minimums_;
    std::vector<FieldCommit*> commits_;
};

} // namespace boegen::window
