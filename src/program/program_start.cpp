// SPDX-License-Identifier: MIT
#include "program/program_start.hpp"

#include <optional>

#include "console/console_input.hpp"
#include "console/console_output.hpp"
#include "failure/failure_outcome.hpp"
#include "failure/failure_system.hpp"
#include "failure/recovery.hpp"
#include "program/command_line.hpp"
#include "program/conversion_cycle.hpp"
#include "program/dialogue_diagnostic.hpp"
#include "program/program_end.hpp"
#include "program/report_keeper.hpp"
#include "program/usage.hpp"
#include "program/value_run.hpp"

namespace fpshow {

// Picks the way to run from the parsed command line and, for the dialogue, frames the endless
// cycle with set-up and closing. The streams are reset before the failure system starts and the
// keeper takes over the reports. The exit status is read before close_down forgets the reported
// failures, and the copy to standard error comes last, so that it can include a failure met while
// closing.
int run_program() {
  standard_input().reset(0);
  standard_output().reset(1);
  start_failure_system();
  const ReportKeeper keeper(ReportKeeper::Mode::kPassOn);
  // The program guard: the cycle never returns, so every end passes here
  // after a failure report.
  const std::optional<FailureCode> ended_by = run_guarded([] { run_conversion_cycle(); });
  const int status = close_down(exit_status_after_reports());
  copy_dialogue_end_to_error(keeper, ended_by);
  return status;
}

int run_command(int argc, char* const* argv) {
  const CommandLine line = read_command_line(argc, argv);
  switch (line.request) {
    case CommandLine::Request::kShowHelp:
      return show_help();
    case CommandLine::Request::kShowVersion:
      return show_version();
    case CommandLine::Request::kUsageError:
      return show_usage_error(line.error);
    case CommandLine::Request::kRun:
      break;
  }
  // Operands take precedence: standard input is read only when there are none.
  if (!line.operands.empty()) return run_operands(line.operands, line.format);
  if (line.format != OutputFormat::kRecords) return run_input_lines(line.format);
  return run_program();
}

}  // namespace fpshow
