// SPDX-License-Identifier: MIT
// The command line over arbitrary arguments (the input cut at zero bytes):
// reading it must end in one request, operands must be arguments in their
// order, and a run of the operands in a line format (with --decode and
// --explain where they are given), in this process with
// standard output a memory file, must write one line per operand but "-",
// which reads an empty standard input (and the
// TSV header), valid UTF-8 with no control character but the line ends and
// the tabs between TSV fields.
#include <unistd.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "program/command_line.hpp"
#include "program/output_format.hpp"
#include "program/text_escape.hpp"
#include "program/value_line.hpp"
#include "program/value_run.hpp"
#include "support/memory_file.hpp"

namespace {

// Valid UTF-8 of lines_expected lines, each ending with LF, holding no
// control character but, in TSV, the tabs between its fields.
void check_line_format_output(const std::string& written, std::size_t lines_expected,
                              std::size_t tabs_per_line) {
  std::size_t lines = 0;
  std::size_t tabs = 0;
  std::string_view rest(written);
  while (!rest.empty()) {
    const std::size_t length = fpshow::utf8_sequence_length(rest);
    if (length == 0) __builtin_trap();
    const auto c = static_cast<unsigned char>(rest[0]);
    if (c == '\n') {
      if (tabs != tabs_per_line) __builtin_trap();
      tabs = 0;
      ++lines;
    } else if (c == '\t') {
      ++tabs;
    } else if (c < 0x20 || c == 0x7F) {
      __builtin_trap();
    }
    rest.remove_prefix(length);
  }
  if (lines != lines_expected) __builtin_trap();
  if (!written.empty() && written.back() != '\n') __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fpshow;
  std::vector<std::string> arguments{"fpshow"};
  std::string current;
  for (std::size_t i = 0; i < size && arguments.size() < 64; ++i) {
    if (data[i] == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  arguments.push_back(current);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());

  const CommandLine line = read_command_line(argc, argv.data());
  if (line.request == CommandLine::Request::kUsageError) {
    if (line.error.empty() || line.error.back() != '\n') __builtin_trap();
    return 0;
  }
  std::size_t next = 1;
  for (const char* operand : line.operands) {
    while (next < arguments.size() && argv[next] != operand) ++next;
    if (next == arguments.size()) __builtin_trap();
    ++next;
  }
  if (line.request != CommandLine::Request::kRun) return 0;

  // Standard input is empty, so an operand "-" shows nothing; the
  // warnings and copies on standard error are not looked at.
  const int output = fuzzing::memory_file_with(nullptr, 0);
  const int input = fuzzing::memory_file_with(nullptr, 0);
  const int errors = fuzzing::memory_file_with(nullptr, 0);
  const int saved_in = ::dup(0);
  const int saved_out = ::dup(1);
  const int saved_err = ::dup(2);
  ::dup2(input, 0);
  ::dup2(output, 1);
  ::dup2(errors, 2);
  const OutputFormat format =
      line.format == OutputFormat::kRecords ? OutputFormat::kJson : line.format;
  const int status = run_operands(line.operands, format, line.values);
  for (const auto& [saved, fd] : {std::pair{saved_in, 0}, {saved_out, 1}, {saved_err, 2}}) {
    ::dup2(saved, fd);
    ::close(saved);
  }
  const std::string written = fuzzing::contents_of(output);
  ::close(output);
  ::close(input);
  ::close(errors);
  std::size_t values = 0;
  for (const char* operand : line.operands) values += std::string_view(operand) != "-" ? 1 : 0;

  if (status != 0 && status != 1) __builtin_trap();
  // TSV has the columns of the groups that the options show.
  const unsigned groups = field_groups(line.values);
  std::size_t columns = 0;
  for (const FieldColumn& column : kFieldColumns) columns += (column.group & groups) != 0 ? 1 : 0;
  const bool tsv = format == OutputFormat::kTsv;
  check_line_format_output(written, values + (tsv ? 1 : 0), tsv ? columns - 1 : 0);
  return 0;
}
