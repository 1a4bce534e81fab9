#pragma once
// The settings of a test: title, questions, options, one or several right
// answers, copies, the digits of the student number and the kind of
// sheets, and whether the numbered copies carry the class list's names.
// Each field is stored when its editing is finished. Once a page
// is read the layout stays; a layout change is offered as a new test.

#include "model/exam_definition.h"
#include "store/exam_file.h"

#include "field_commit.h"
#include "loss_question.h"
#include "new_test_offer.h"

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace boegen::window {

class FieldCommit;
class ExamDocument;

class ExamSettingsForm : public QWidget {
public:
    explicit ExamSettingsForm(ExamDocument* document, QWidget* parent = nullptr);

    // Stores every field with typed text; false when one was refused.
    bool CommitTypedFields(Refused refused = Refused::GoToField);

    // Makes a refused layout change in a new test (set by the window).
    void SetNewTestSaver(NewTestSaver saver) { newTestSaver_ = std::move(saver); }

private:
    struct Field {
        QLineEdit* edit = nullptr;
        FieldCommit* commit = nullptr;
        std::function<QString(const model::ExamDefinition&)> storedText;
    };

    struct ChoiceOption {
        const char* name; // object name of its button
        QString text;
    };
    // Two radio buttons on one row of the form; a click stores the choice.
    std::pair<QRadioButton*, QRadioButton*> AddChoice(QFormLayout* form, const QString& label,
                                                      const ChoiceOption& first, const ChoiceOption& second,
                                                      void (ExamSettingsForm::*store)());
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
    void StoreKindOfSheets();
    void StorePrintsNames();
    // "Mischen" and "Gruppen": each copy (or group) its own order; a layout
    // change like the others, asked about once sheets are printed.
    void AddShuffleChoice(QFormLayout* form);
    void StoreShuffling();
    void Reshuffle();
    // A change that moves the boxes: refused with the offer of a new test
    // once a page is read, asked about once sheets are printed.
    bool ChangeLayout(const std::function<void(store::ExamFile&)>& change,
                      PrintedSheetsChange printed = PrintedSheetsChange::Layout);

    ExamDocument* document_;
    QRadioButton* oneRight_ = nullptr;
    QRadioButton* severalRight_ = nullptr;
    QRadioButton* numberedCopies_ = nullptr;
    QRadioButton* master_ = nullptr;
    QCheckBox* printNames_ = nullptr;
    QComboBox* shuffleMode_ = nullptr;
    QComboBox* groups_ = nullptr;
    QPushButton* reshuffle_ = nullptr;
    QLabel* unshuffledMaster_ = nullptr;
    NewTestSaver newTestSaver_;
    std::vector<Field> fields_;
};

} // namespace boegen::window
