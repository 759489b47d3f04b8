// SPDX-License-Identifier: MIT
#include "numeric/arithmetic_fault.hpp"

#include <cstdlib>

namespace fpshow {
namespace {

ArithmeticFaultHandler fault_handler = nullptr;

}  // namespace

void set_arithmetic_fault_handler(ArithmeticFaultHandler handler) noexcept {
  fault_handler = handler;
}

void raise_arithmetic_fault(ArithmeticFault fault) {
  if (fault_handler != nullptr) fault_handler(fault);
  // Reached when no handler is registered or when one returns, so the [[noreturn]] promise holds
  // either way.
  std::abort();
}

}  // namespace fpshow
