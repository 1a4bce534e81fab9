#pragma once
// The name field as the student wrote it, and the class list to pick the
// name from when the student number did not tell who it is.

#include "model/exam_definition.h"

#include <QByteArray>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;

namespace boegen::review {

class NamePicker : public QWidget {
    Q_OBJECT

public:
    explicit NamePicker(QWidget* parent = nullptr);

    // nameImagePng may be empty (no picture of the field stored).
    void ShowCopy(int copy, const QByteArray& nameImagePng, const std::vector<model::Student>& classList,
                  const QString& pickedName);

    QComboBox* Choice() { return choice_; }

signals:
    // An empty name takes the choice back.
    void NameChosen(int copy, const QString& name);

private:
    QLabel* picture_;
    QComboBox* choice_;
    QLabel* hint_;
    int copy_ = 0;
    bool filling_ = false;
};

} // namespace boegen::review
