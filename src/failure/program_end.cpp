/*
 * Ends a run: the reports noted along the way settle the exit status, then close_down flushes
 * standard output, gives the signals back and clears the notes. The status must therefore be
 * worked out before close_down is called, and is passed in. A failed start-up check takes a
 * shorter way out, with no flush.
 */
#include "failure/program_end.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "console/console_output.hpp"
#include "console/system_io.hpp"
#include "failure/failure_code.hpp"
#include "failure/failure_system.hpp"
#include "failure/recovery.hpp"
#include "failure/report_failure.hpp"

namespace fpshow {
namespace {

bool other_failure_reported = false;
bool any_failure_reported = false;

}  // namespace

void note_reported_failure(bool end_of_input) noexcept {
  any_failure_reported = true;
  if (!end_of_input) other_failure_reported = true;
}

int exit_status_after_reports() noexcept {
  return (any_failure_reported && !other_failure_reported) ? kExitEndOfInput : kExitFailure;
}

int close_down(int status) noexcept {
  // The unit on standard output is closed under a recovery point of its
  // own: a write failure is reported there and the end goes on.
  const int closing_failed = run_guarded([] { standard_output().flush(); });
  if (closing_failed != 0 && status == kExitEndOfInput) status = kExitFailure;
  give_back_failure_system();
  other_failure_reported = false;
  any_failure_reported = false;
  return status;
}

void end_program(int status) noexcept {
  // _Exit runs no atexit handlers or static destructors, so output still buffered must go out in
  // close_down.
  std::_Exit(close_down(status));
}

void fail_startup_check(const char* message) noexcept {
  int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  const bool own_fd = fd >= 0;
  if (!own_fd) fd = 2;
  write_request(fd, message, std::strlen(message));
  write_request(fd, "\r\n", 2);
  // Descriptor 2 was not opened here and stays open.
  if (own_fd) ::close(fd);
  give_back_failure_system();
  std::_Exit(kExitFailure);
}

}  // namespace fpshow
