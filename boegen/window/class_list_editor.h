#pragma once
// The class list: one row per student with name and student number, typed
// into the table or imported from a CSV file. Changes are stored at once;
// a refused list stays in the table as typed.

#include "model/exam_definition.h"

#include "field_commit.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QTableWidget;

namespace boegen::window {

class ExamDocument;

class ClassListEditor : public QWidget {
public:
    // Asks for the CSV file to import; empty means cancelled.
    using CsvChooser = std::function<QString(QWidget* owner)>;

    ClassListEditor(ExamDocument* document, CsvChooser chooseCsv, QWidget* parent = nullptr);

    void SetCsvChooser(CsvChooser chooser) { chooseCsv_ = std::move(chooser); }

    // Stores the table when it holds rows not stored yet; false when refused.
    bool CommitTypedRows(Refused refused = Refused::GoToField);

    void ImportCsv();

private:
    std::vector<model::Student> TableStudents() const;
    bool StoreTable();
    void ShowStudents(const std::vector<model::Student>& students);
    void ShowStored();
    void AddRow();
    void RemoveSelectedRows();

    ExamDocument* document_;
    CsvChooser chooseCsv_;
    QTableWidget* table_;
    QLabel* status_;
    bool showing_ = false;
    bool typed_ = false;
};

} // namespace boegen::window
