// SPDX-License-Identifier: MIT
#include "failure/failure_state.hpp"

#include "failure/recovery.hpp"
#include "failure/report_failure.hpp"
#include "numeric/arithmetic_fault.hpp"

namespace fpshow {

namespace detail {
// Runs whenever the recovery depth leaves 0, so the handler is set before the guarded work starts.
void take_arithmetic_faults() noexcept { set_arithmetic_fault_handler(report_arithmetic_fault); }
}  // namespace detail

}  // namespace fpshow
