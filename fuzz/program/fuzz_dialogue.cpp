// SPDX-License-Identifier: MIT
// The whole program in this process over arbitrary input bytes, standard
// input and output replaced by memory files. Every run must end, and its
// output must end with exactly one failure report line.
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "program/program_start.hpp"
#include "support/memory_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fpshow;
  const int input = fuzzing::memory_file_with(data, size);
  const int output = fuzzing::memory_file_with(nullptr, 0);
  const int saved_in = ::dup(0);
  const int saved_out = ::dup(1);
  ::dup2(input, 0);
  ::dup2(output, 1);

  const int status = run_program();

  ::dup2(saved_in, 0);
  ::dup2(saved_out, 1);
  ::close(saved_in);
  ::close(saved_out);
  const std::string written = fuzzing::contents_of(output);
  ::close(input);
  ::close(output);

  const std::size_t report = written.find("*ERR* ");
  if (report == std::string::npos) __builtin_trap();
  if (written.find("*ERR*", report + 1) != std::string::npos) __builtin_trap();
  // The report is the last line: nothing but its text follows it.
  const std::size_t line_end = written.find("\r\n", report);
  if (line_end == std::string::npos || line_end + 2 != written.size()) __builtin_trap();
  if (status != 0 && status != 1) __builtin_trap();
  // Status 0 only when the input ran out; it may also run out inside a
  // value (an open complex constant), which gives status 1.
  const bool end_of_input =
      written.compare(report, 23, "*ERR* IO-09 end of file") == 0 && line_end == report + 23;
  if (status == 0 && !end_of_input) __builtin_trap();
  if (status == 1 && end_of_input &&
      std::string_view(reinterpret_cast<const char*>(data), size).find('(') ==
          std::string_view::npos) {
    __builtin_trap();
  }
  return 0;
}
