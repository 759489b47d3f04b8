// SPDX-License-Identifier: MIT
// The program's entry in the web build: the page calls fpshow_run with the
// command line's arguments and standard input, once for every run, and
// then reads the run's standard output and error. Each run is the command
// line's run from its start: the program resets its state at the start of
// every run, as it does when it starts.
#include <cstddef>
#include <exception>
#include <new>
#include <string_view>
#include <vector>

#include "failure/failure_reserve.hpp"
#include "platform/break_signals.hpp"
#include "platform/memory_streams.hpp"
#include "program/program_end.hpp"
#include "program/program_start.hpp"
#include "program/terminate_handler.hpp"

namespace {

std::vector<char> argument_text;
std::vector<char*> argument_pointers;

}  // namespace

extern "C" {

// arguments: argument_count texts, each ended by a NUL byte, the program's
// name not among them. Returns the exit status.
int fpshow_run(const char* arguments, std::size_t arguments_size, int argument_count,
               const char* input, std::size_t input_size) {
  fpshow::memory_streams::start_run(input, input_size);
  argument_text.assign(arguments, arguments + arguments_size);
  argument_text.push_back('\0');
  static char program_name[] = "fpshow";
  argument_pointers.assign(1, program_name);
  std::size_t at = 0;
  for (int k = 0; k < argument_count && at < argument_text.size(); ++k) {
    argument_pointers.push_back(argument_text.data() + at);
    while (at < argument_text.size() && argument_text[at] != '\0') ++at;
    ++at;
  }
  const int argc = static_cast<int>(argument_pointers.size());
  argument_pointers.push_back(nullptr);

  fpshow::settle_process_signals();
  std::set_terminate(fpshow::on_terminate);
  if (!fpshow::reserve_failure_path()) fpshow::fail_startup_check("Not enough memory");
  int status = 0;
  try {
    status = fpshow::run_command(argc, argument_pointers.data());
  } catch (const std::bad_alloc&) {
    fpshow::fail_startup_check("Not enough memory");
  }
  return fpshow::close_standard_output(status);
}

const char* fpshow_output() { return fpshow::memory_streams::output().data(); }
std::size_t fpshow_output_size() { return fpshow::memory_streams::output().size(); }
const char* fpshow_error() { return fpshow::memory_streams::error().data(); }
std::size_t fpshow_error_size() { return fpshow::memory_streams::error().size(); }

}  // extern "C"
