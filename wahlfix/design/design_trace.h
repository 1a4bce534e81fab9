#pragma once
// Where the designer writes its intermediate values while debug mode is on.

#include <string>

namespace wahlfix {

class DesignTrace {
public:
    virtual ~DesignTrace() = default;

    // The debug line's new text is its old text followed by `text`.
    virtual void AppendDebugText(const std::string& text) = 0;

    // Replaces the caption (the Newton search shows its progress there).
    virtual void SetIterationCaption(const std::string& text) = 0;
};

} // namespace wahlfix
