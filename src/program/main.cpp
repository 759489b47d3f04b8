// SPDX-License-Identifier: MIT
#include <exception>
#include <new>

#include "failure/failure_reserve.hpp"
#include "platform/break_signals.hpp"
#include "program/program_end.hpp"
#include "program/program_start.hpp"

namespace {

// The C++ run-time ends the program here when it cannot allocate an
// exception. That shows in the start-up check below, before anything has
// been read or written; the reserve it keeps is what the failure entry
// throws in later. Should a throw fail all the same, its report has been
// written by then (the failure entry writes before it throws), and the
// program still ends with a message and status 1 rather than an abort.
[[noreturn]] void on_terminate() noexcept { fpshow::fail_startup_check("Not enough memory"); }

}  // namespace

int main(int argc, char** argv) {
  fpshow::settle_process_signals();
  std::set_terminate(on_terminate);
  if (!fpshow::reserve_failure_path()) fpshow::fail_startup_check("Not enough memory");
  int status = 0;
  try {
    status = fpshow::run_command(argc, argv);
  } catch (const std::bad_alloc&) {
    fpshow::fail_startup_check("Not enough memory");
  }
  return fpshow::close_standard_output(status);
}
