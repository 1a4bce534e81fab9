#pragma once
// The control data fields of the window as a target for a calculation.

#include "control_data.h"

#include <array>

class QLineEdit;
class QWidget;

namespace fuehrerschein {

class ControlDataFields : public ControlDataSink {
public:
    // EdK1 … EdK6 and EdErgebnis of the window, found by name.
    explicit ControlDataFields(QWidget* window);

    void Write(ControlField field, const std::string& text) override;

private:
    std::array<QLineEdit*, 7> fields_;
};

} // namespace fuehrerschein
