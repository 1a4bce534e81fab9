#pragma once
// "Lösung je Exemplar/Gruppe": the key of every copy or group of a shuffled
// test as its sheet shows it, place by place, for checking a sheet by hand;
// the key grid keeps showing the test as written. Saves the same as a PDF.

#include "model/exam_definition.h"
#include "model/sheet_kind.h"

#include <QDialog>
#include <QString>

#include <functional>

namespace boegen::window {

class VersionKeysDialog : public QDialog {
public:
    VersionKeysDialog(const model::ExamDefinition& definition, model::SheetKind kind, QWidget* parent = nullptr);
    // "Als PDF speichern …": asks for the PDF's path and writes it; the dialog stays open.
    void SetSavePdf(std::function<void()> savePdf) { savePdf_ = std::move(savePdf); }

private:
    std::function<void()> savePdf_;
};

} // namespace boegen::window
