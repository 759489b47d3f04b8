// SPDX-License-Identifier: MIT
#include <exception>
#include <new>

#include "failure/failure_reserve.hpp"
#include "platform/break_signals.hpp"
#include "program/program_end.hpp"
#include "program/program_start.hpp"
#include "program/terminate_handler.hpp"

// Runs one command between a fixed start and end: signals and the terminate handler come before
// the memory reserve, and standard output is closed last because closing can still change the exit
// status.
int main(int argc, char** argv) {
  fpshow::settle_process_signals();
  std::set_terminate(fpshow::on_terminate);
  if (!fpshow::reserve_failure_path()) fpshow::fail_startup_check("Not enough memory");
  int status = 0;
  try {
    status = fpshow::run_command(argc, argv);
  } catch (const std::bad_alloc&) {
    fpshow::fail_startup_check("Not enough memory");
  }
  return fpshow::close_standard_output(status);
}
