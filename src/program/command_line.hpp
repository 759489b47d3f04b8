// SPDX-License-Identifier: MIT
#pragma once
// The command line, `fpshow [OPTION]... [NUMBER]...`, read into what the
// program is asked to do.
#include <span>
#include <string>
#include <vector>

#include "program/option_scanner.hpp"
#include "program/output_format.hpp"
#include "program/value_options.hpp"

namespace fpshow {

struct CommandLine {
  enum class Request : unsigned char { kRun, kShowHelp, kShowVersion, kUsageError };

  Request request = Request::kRun;
  OutputFormat format = OutputFormat::kRecords;
  ValueOptions values;
  std::vector<const char*> operands;  // the NUMBER operands, in order
  // kUsageError: the message, one or more lines each ending in LF; each is
  // shown after "fpshow: ", and the pointer to --help follows them.
  std::string error;
};

// The options of the program, in the order the help text lists them.
std::span<const OptionEntry> program_options() noexcept;

// Options take effect in order: the first --help, --version or error ends
// the reading, so `fpshow --help --frob` shows the help and
// `fpshow --frob --help` is a usage error. A repeated --format: the last wins.
CommandLine read_command_line(int argc, char* const* argv);

}  // namespace fpshow
