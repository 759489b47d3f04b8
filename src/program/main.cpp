// SPDX-License-Identifier: MIT
#include <exception>
#include <new>

#include "failure/failure_reserve.hpp"
#include "program/program_end.hpp"
#include "program/program_start.hpp"

namespace {

// The C++ run-time ends the program here when it cannot allocate an
// exception. The start-up check below makes sure that this cannot happen
// once the dialogue runs, and if it happens in that check nothing has been
// read or written yet.
[[noreturn]] void on_terminate() noexcept { fpshow::fail_startup_check("Not enough memory"); }

}  // namespace

int main() {
  std::set_terminate(on_terminate);
  if (!fpshow::reserve_failure_path()) fpshow::fail_startup_check("Not enough memory");
  int status = 0;
  try {
    status = fpshow::run_program();
  } catch (const std::bad_alloc&) {
    fpshow::fail_startup_check("Not enough memory");
  }
  return fpshow::close_standard_output(status);
}
