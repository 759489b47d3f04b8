// SPDX-License-Identifier: MIT
#include "failure/failure_state.hpp"

#include "failure/recovery.hpp"
#include "failure/report_failure.hpp"
#include "numeric/arithmetic_fault.hpp"

namespace fpshow {

FailureState& failure_state() noexcept {
  static FailureState state;
  return state;
}

namespace detail {
int& recovery_depth() noexcept {
  static int depth = 0;
  return depth;
}

void enter_recovery_level() noexcept {
  if (recovery_depth()++ == 0) set_arithmetic_fault_handler(report_arithmetic_fault);
}
}  // namespace detail

}  // namespace fpshow
