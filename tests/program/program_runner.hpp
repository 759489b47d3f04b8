// SPDX-License-Identifier: MIT
#pragma once
// Runs the built program as a user's shell would: every signal at its
// default action, standard input from a file (or any path), standard output
// and error captured, the exit status or the signal that ended it.
#include <string>
#include <vector>

namespace fpshow::testing {

struct ProgramRun {
  std::string out;
  std::string err;
  int exit_status = -1;  // -1 when ended by a signal
  int signal = 0;
};

struct RunOptions {
  const char* stdin_path = nullptr;   // a path to open as standard input instead of the input text
  const char* stdout_path = nullptr;  // a path to open as standard output instead of capturing it
  bool close_stdout = false;          // start with descriptor 1 closed
  bool stdin_pipe = false;            // feed the input through a pipe instead of a file
  long close_reader_after = -1;       // stdout is a pipe whose reader closes after this many bytes
  int limit_resource = -1;  // a setrlimit resource (RLIMIT_DATA, ...) to limit in the child
  long limit_bytes = 0;     // its limit
  int break_signal = 0;     // a signal sent to the program break_after_ms after its start
  int break_after_ms = 0;
  bool break_storm = false;       // then sent over and over, without pause, until the program ends
  const char* preload = nullptr;  // a shared library for LD_PRELOAD
  std::vector<std::string> arguments{};  // the command-line arguments after the program name
};

// How long a run may take before it is killed; the test then sees SIGKILL.
inline constexpr int kRunTimeLimitMs = 20000;

// The program under test: $FPSHOW_BIN, set by the build for every test.
const char* program_path();

ProgramRun run_program(const std::string& input, const RunOptions& options = {});

}  // namespace fpshow::testing
