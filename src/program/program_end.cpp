// SPDX-License-Identifier: MIT
#include "program/program_end.hpp"

#include <cstdlib>

#include "console/console_output.hpp"
#include "failure/diagnostic.hpp"
#include "failure/failure_code.hpp"
#include "failure/failure_system.hpp"
#include "failure/recovery.hpp"
#include "failure/report_failure.hpp"
#include "platform/console_window.hpp"
#include "platform/system_io.hpp"

namespace fpshow {

int close_down(int status) noexcept {
  // The unit on standard output is closed under a recovery point of its
  // own: a write failure is reported there and the end goes on.
  const bool closing_failed = run_guarded([] { standard_output().flush(); }).has_value();
  if (closing_failed && status == kExitEndOfInput) status = kExitFailure;
  give_back_failure_system();
  forget_reported_failures();
  return status;
}

int close_standard_output(int status) noexcept {
  const ConsoleOutput& output = standard_output();
  const char* failure = close_request(output.fd());
  if (failure != nullptr) {
    // A stream that failed before has been reported, and closing it can
    // only fail again.
    if (output.failure_text() == nullptr) {
      char area[kReportAreaSize];
      write_diagnostic(area, compose_failure_report(failures::kStreamCondition, failure, area));
    }
    status = kExitFailure;
  }
  // Every line is out: a window that closes with the program may now wait.
  hold_own_console_window();
  return status;
}

void end_program(int status) noexcept { std::_Exit(close_down(status)); }

void end_after_internal_error() noexcept {
  (void)standard_output().try_flush();
  give_back_failure_system();
  std::_Exit(kExitFailure);
}

void fail_startup_check(const char* message) noexcept {
  if (!write_startup_message(message)) write_diagnostic(message);
  hold_own_console_window();
  give_back_failure_system();
  std::_Exit(kExitFailure);
}

}  // namespace fpshow
