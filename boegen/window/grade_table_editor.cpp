#include "grade_table_editor.h"

#include "field_commit.h"
#include "exam_document.h"
#include "grade_guessing_panel.h"

#include "desktop/controls.h"
#include "desktop/message_boxes.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace boegen::window {

namespace {

// "17,4" or "17.4"; a comma is what German users type.
std::optional<double> ReadPoints(const QString& text)
{
    QString plain = text.trimmed();
    plain.replace(u',', u'.');
    bool ok = false;
    const double points = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(points))
        return std::nullopt;
    return points;
}

} // namespace

GradeTableEditor::GradeTableEditor(ExamDocument* document, QWidget* parent)
    : QWidget(parent), document_(document), maximum_(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    maximum_->setObjectName(QStringLiteral("LHoechstpunkte"));
    layout->addWidget(maximum_);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    for (int index = 0; index < model::kGradeCount; ++index) {
        grades_[index] = new QLabel(this);
        minimums_[index] = new QLineEdit(this);
        minimums_[index]->setObjectName(MinimumName(index));
        minimums_[index]->setMaximumWidth(120);
        commits_[index] = new FieldCommit(minimums_[index], [this](const QString&) { return StoreTable(); });
        form->addRow(grades_[index], minimums_[index]);
    }
    layout->addWidget(new QLabel(
        QStringLiteral("Mindestpunktzahl je Note; die Werte müssen von „sehr gut“ bis „ungenügend“ fallen."), this));
    layout->addWidget(new GradeGuessingPanel(document_, this), 1);
    connect(document_, &ExamDocument::Changed, this, &GradeTableEditor::ShowStored);
    ShowStored();
}

QString GradeTableEditor::MinimumName(int gradeIndex)
{
    return QStringLiteral("EdNote%1").arg(gradeIndex + 1);
}

QString GradeTableEditor::PointsText(double points)
{
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    return german.toString(points, 'f', QLocale::FloatingPointShortest);
}

void GradeTableEditor::ShowStored()
{
    const model::ExamDefinition& stored = document_->Definition();
    desktop::SetTextIfChanged(maximum_,
                              QStringLiteral("Höchstpunktzahl: %1 (ein Punkt je Frage)").arg(stored.questionCount));
    for (int index = 0; index < model::kGradeCount; ++index) {
        desktop::SetTextIfChanged(grades_[index], stored.grades[index].grade + u':');
        if (!commits_[index]->HoldsTypedText())
            commits_[index]->ShowStored(PointsText(stored.grades[index].minimumPoints));
    }
}

bool GradeTableEditor::StoreTable()
{
    const model::ExamDefinition& stored = document_->Definition();
    auto grades = stored.grades;
    for (int index = 0; index < model::kGradeCount; ++index) {
        const auto points = ReadPoints(minimums_[index]->text());
        if (!points) {
            desktop::ShowMessage(this,
                                 QStringLiteral("Notentabelle, „%1“: „%2“ ist keine Zahl.")
                                     .arg(grades[index].grade, minimums_[index]->text().trimmed()));
            return false;
        }
        grades[index].minimumPoints = *points;
    }
    const QString problem = model::CheckGrades(grades, stored.questionCount);
    if (!problem.isEmpty()) {
        desktop::ShowMessage(this, problem);
        return false;
    }
    if (!document_->ChangeUndoably(this, QStringLiteral("Notentabelle"), ExamDocument::Part::Grades,
                                   [&](store::ExamFile& file) { file.SetGrades(grades); }))
        return false;
    // Every field was stored with this table, also those typed before.
    for (int index = 0; index < model::kGradeCount; ++index)
        commits_[index]->ShowStored(PointsText(document_->Definition().grades[index].minimumPoints));
    return true;
}

bool GradeTableEditor::CommitTypedFields(Refused refused)
{
    bool all = true;
    for (FieldCommit* commit : commits_) {
        all = commit->CommitIfEdited(refused) && all;
        if (!all && refused == Refused::GoToField)
            return false;
    }
    return all;
}

} // namespace boegen::window
