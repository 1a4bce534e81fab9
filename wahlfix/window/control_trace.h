#pragma once
// The designer's trace, written into the debug line and the window caption.

#include "design/design_trace.h"

class QLineEdit;
class QWidget;

namespace wahlfix {

class ControlTrace : public DesignTrace {
public:
    ControlTrace(QLineEdit* debugLine, QWidget* window) : debugLine_(debugLine), window_(window) {}

    void AppendDebugText(const std::string& text) override;
    void SetIterationCaption(const std::string& text) override;

private:
    QLineEdit* debugLine_;
    QWidget* window_;
};

} // namespace wahlfix
