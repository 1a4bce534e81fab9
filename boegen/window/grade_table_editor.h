#pragma once
// The grade table: the fewest points for each of the six grades. The six
// fields are stored together, so a table can be changed in any order.

#include "model/exam_definition.h"

#include "field_commit.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace boegen::window {

class FieldCommit;
class ExamDocument;

class GradeTableEditor : public QWidget {
public:
    explicit GradeTableEditor(ExamDocument* document, QWidget* parent = nullptr);

    bool CommitTypedFields(Refused refused = Refused::GoToField);

    // "EdNote1" ("sehr gut") … "EdNote6" ("ungenügend").
    static QString MinimumName(int gradeIndex);

    // "17,4"; the text the fields show for a number of points.
    static QString PointsText(double points);

private:
    void ShowStored();
    bool StoreTable();

    ExamDocument* document_;
    QLabel* maximum_;
    std::array<QLabel*, model::kGradeCount> grades_{};
    std::array<QLineEdit*, model::kGradeCount> minimums_{};
    std::array<FieldCommit*, model::kGradeCount> commits_{};
};

} // namespace boegen::window
