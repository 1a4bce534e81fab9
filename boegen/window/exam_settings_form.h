#pragma once
// The settings of a test: title, questions, options, one or several right
// answers, copies and the digits of the student number. Each field is
// stored when its editing is finished.

#include "model/exam_definition.h"

#include "field_commit.h"

#include <QWidget>

#include <functional>
#include <vector>

class QFormLayout;
class QLineEdit;
class QRadioButton;

namespace boegen::window {

class FieldCommit;
class ExamDocument;

class ExamSettingsForm : public QWidget {
public:
    explicit ExamSettingsForm(ExamDocument* document, QWidget* parent = nullptr);

    // Stores every field with typed text; false when one was refused.
    bool CommitTypedFields(Refused refused = Refused::GoToField);

private:
    struct Field {
        QLineEdit* edit = nullptr;
        FieldCommit* commit = nullptr;
        std::function<QString(const model::ExamDefinition&)> storedText;
    };

    void AddField(QFormLayout* form, const char* name, const QString& label,
                  std::function<QString(const model::ExamDefinition&)> storedText,
                  std::function<bool(const QString&)> store);
    // A count field: the text must be a whole number in low … high.
    bool StoreCount(const QString& text, const QString& field, int low, int high,
                    const std::function<bool(int)>& store);
    bool StoreQuestionCount(int questionCount);
    bool StoreOptionCount(int optionCount);
    void ShowStored();
    void StoreMode();

    ExamDocument* document_;
    QRadioButton* oneRight_ = nullptr;
    QRadioButton* severalRight_ = nullptr;
    std::vector<Field> fields_;
};

} // namespace boegen::window
