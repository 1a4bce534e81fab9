#pragma once
// The fields that "Berechne!" writes: six lines of control data and the result.

#include <string>

namespace fuehrerschein {

enum class ControlField { K1, K2, K3, K4, K5, K6, Result };

// Receives the texts of a calculation; the window puts them into its fields.
class ControlDataSink {
public:
    virtual ~ControlDataSink() = default;
    virtual void Write(ControlField field, const std::string& text) = 0;
};

} // namespace fuehrerschein
