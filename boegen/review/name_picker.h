#pragma once
// The name field as the student wrote it, and the class list to pick the
// name from when the student number did not tell who it is.

#include "model/exam_definition.h"

#include <QByteArray>
#include <QWidget>

#include <map>
#include <vector>

class QComboBox;
class QLabel;

namespace boegen::review {

class NamePicker : public QWidget {
    Q_OBJECT

public:
    explicit NamePicker(QWidget* parent = nullptr);

    // nameImagePng may be empty (no picture of the field stored). usedBy:
    // the names other sheets carry already, with one such copy; they are
    // marked in the list, and picking one asks first.
    void ShowCopy(int copy, const QByteArray& nameImagePng, const std::vector<model::Student>& classList,
                  const QString& pickedName, const std::map<QString, int>& usedBy = {});

    QComboBox* Choice() { return choice_; }

signals:
    // An empty name takes the choice back.
    void NameChosen(int copy, const QString& name);

private:
    QLabel* picture_;
    QComboBox* choice_;
    QLabel* hint_;
    // A name of another sheet picked: true when the teacher wants it all the same.
    bool SecondUseConfirmed(const QString& name);

    int copy_ = 0;
    int pickedIndex_ = 0;
    std::map<QString, int> usedBy_;
    bool filling_ = false;
};

} // namespace boegen::review
