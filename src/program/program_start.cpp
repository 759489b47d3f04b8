// SPDX-License-Identifier: MIT
#include "program/program_start.hpp"

#include "console/console_input.hpp"
#include "console/console_output.hpp"
#include "failure/failure_system.hpp"
#include "failure/recovery.hpp"
#include "program/conversion_cycle.hpp"
#include "program/program_end.hpp"

namespace fpshow {

int run_program() {
  standard_input().reset(0);
  standard_output().reset(1);
  start_failure_system();
  // The program guard: the cycle never returns, so every end passes here
  // after a failure report.
  (void)run_guarded([] { run_conversion_cycle(); });
  return close_down(exit_status_after_reports());
}

}  // namespace fpshow
