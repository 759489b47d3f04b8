// SPDX-License-Identifier: MIT
#pragma once
// The arithmetic faults of the numeric code: results that would leave the
// double range, and logarithms outside their domain. The numeric code knows
// nothing of reporting: a fault goes to the handler that the failure layer
// registers, which does not return to the faulting computation.
#include <cstdint>

namespace fpshow {

enum class ArithmeticFault : std::uint8_t {
  kOverflow,       // a result beyond the double or single range
  kLogOfZero,      // logarithm of +0 or -0
  kLogOfNegative,  // logarithm of a negative number or NaN
};

// Must not return: it abandons the computation (by throwing).
using ArithmeticFaultHandler = void (*)(ArithmeticFault fault);

// Takes effect for every later fault; null restores the default, which ends
// the process at once (no layer above is there to report it).
void set_arithmetic_fault_handler(ArithmeticFaultHandler handler) noexcept;

[[noreturn]] void raise_arithmetic_fault(ArithmeticFault fault);

}  // namespace fpshow
