#include "failure/program_start.hpp"

#include "console/console_input.hpp"
#include "console/console_output.hpp"
#include "conversion/conversion_cycle.hpp"
#include "failure/failure_system.hpp"
#include "failure/program_end.hpp"
#include "failure/recovery.hpp"

namespace fpshow {

int run_program() {
  standard_input().reset(0);
  standard_output().reset(1);
  start_failure_system();
  // The program guard: the cycle never returns, so every end passes here
  // after a failure report.
  run_guarded([] { run_conversion_cycle(); });
  return close_down(exit_status_after_reports());
}

}  // namespace fpshow
