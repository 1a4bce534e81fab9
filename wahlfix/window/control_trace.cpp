/*
 * Appends trace text to what the debug line already holds, whereas each iteration text replaces
 * the whole window caption.
 */
#include "control_trace.h"

#include "desktop/controls.h"

#include <QLineEdit>
#include <QWidget>

namespace wahlfix {

void ControlTrace::AppendDebugText(const std::string& text)
{
    desktop::SetTextIfChanged(debugLine_, debugLine_->text() + QString::fromStdString(text));
}

void ControlTrace::SetIterationCaption(const std::string& text)
{
    window_->setWindowTitle(QString::fromStdString(text));
}

} // namespace wahlfix
