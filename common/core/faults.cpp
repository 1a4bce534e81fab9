/*
 * Gives each arithmetic fault kind its fixed message, which the constructor hands to the base
 * class.
 */
#include "faults.h"

namespace numeric {

const char* ArithmeticFault::MessageOf(FaultKind kind) noexcept
{
    switch (kind) {
    case FaultKind::InvalidOperation:
        return "Invalid floating point operation";
    case FaultKind::DivisionByZero:
        return "Floating point division by zero";
    case FaultKind::Overflow:
        return "Floating point overflow";
    }
    // Reached only by a value outside the enumerators.
    return "Invalid floating point operation";
}

ArithmeticFault::ArithmeticFault(FaultKind kind) : Failure(MessageOf(kind)), kind_(kind) {}

} // namespace numeric
