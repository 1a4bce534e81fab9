#pragma once
// A trace sink that keeps what the designer wrote, for the model's tests.

#include "design/design_trace.h"

#include <string>
#include <vector>

namespace wahlfix {

class RecordingTrace : public DesignTrace {
public:
    void AppendDebugText(const std::string& text) override { debugLine += text; }
    void SetIterationCaption(const std::string& text) override { captions.push_back(text); }

    std::string debugLine;
    std::vector<std::string> captions;
};

} // namespace wahlfix
