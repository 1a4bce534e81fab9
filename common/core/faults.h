#pragma once
// Failures that end an event handler and reach the user in the error box.

#include <stdexcept>
#include <string>

namespace numeric {

// Base of every failure whose message the error box shows.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FaultKind { InvalidOperation, DivisionByZero, Overflow };

// A floating-point fault, raised at the operation that failed.
class ArithmeticFault : public Failure {
public:
    explicit ArithmeticFault(FaultKind kind);
    FaultKind kind() const noexcept { return kind_; }
    static const char* MessageOf(FaultKind kind) noexcept;

private:
    FaultKind kind_;
};

// A text that cannot be read as a number.
class ConversionError : public Failure {
public:
    using Failure::Failure;
};

} // namespace numeric
