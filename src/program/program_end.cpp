// SPDX-License-Identifier: MIT
#include "program/program_end.hpp"

#include <cstdlib>

#include "console/console_output.hpp"
#include "failure/failure_system.hpp"
#include "failure/recovery.hpp"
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

void end_program(int status) noexcept { std::_Exit(close_down(status)); }

void fail_startup_check(const char* message) noexcept {
  write_startup_message(message);
  give_back_failure_system();
  std::_Exit(kExitFailure);
}

}  // namespace fpshow
