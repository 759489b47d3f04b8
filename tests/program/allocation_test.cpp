// SPDX-License-Identifier: MIT
// A turn of the dialogue allocates nothing, nor does a line of the line
// formats: the whole run in this process over 10 and over 10,000 values
// takes the same number of heap allocations (those of starting and ending
// only).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "program/output_format.hpp"
#include "program/program_start.hpp"
#include "program/value_run.hpp"
#include "support/allocation_counter.hpp"

namespace {

// Runs the program in this process with standard input from a file of the
// given lines and standard output to /dev/null; returns the allocations.
// Without a format it is the dialogue, otherwise a run in that line format.
long allocations_for(int turns, std::optional<fpshow::OutputFormat> format = std::nullopt) {
  std::string input;
  const char* lines[] = {"1.5\n", "-0.1\n", "  3*7\n", "123.456e-300\n", ",\n", "2.5D10\n"};
  for (int i = 0; i < turns; ++i) input += lines[i % 6];
  if (format) input += "abc\n0\n\xFF\t\n";
  char path[] = "/tmp/fpshow-alloc-XXXXXX";
  const int in = ::mkstemp(path);
  EXPECT_GE(in, 0);
  EXPECT_EQ(::write(in, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::lseek(in, 0, SEEK_SET);
  ::unlink(path);
  const int out = ::open("/dev/null", O_WRONLY);
  const int saved_in = ::dup(0);
  const int saved_out = ::dup(1);
  ::dup2(in, 0);
  ::dup2(out, 1);

  const long before = fpshow::testing::allocations_so_far();
  const int status = format ? fpshow::run_input_lines(*format) : fpshow::run_program();
  const long taken = fpshow::testing::allocations_so_far() - before;

  ::dup2(saved_in, 0);
  ::dup2(saved_out, 1);
  ::close(saved_in);
  ::close(saved_out);
  ::close(in);
  ::close(out);
  // The line formats go on after the failures among the lines: only the
  // dialogue ends at the first.
  EXPECT_EQ(status, format ? 1 : 0);
  return taken;
}

TEST(Allocation, NonePerTurn) {
  const long for_ten = allocations_for(10);
  const long for_ten_thousand = allocations_for(10000);
  EXPECT_EQ(for_ten, for_ten_thousand);
}

TEST(Allocation, NonePerLineInTheLineFormats) {
  for (const fpshow::OutputFormat format :
       {fpshow::OutputFormat::kTsv, fpshow::OutputFormat::kJson}) {
    EXPECT_EQ(allocations_for(10, format), allocations_for(10000, format));
  }
}

}  // namespace
