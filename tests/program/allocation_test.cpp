// SPDX-License-Identifier: MIT
// A turn of the dialogue, a line of the line formats and a decoded or
// explained value allocate nothing: the whole program run in this process
// over 10 and over 10,000 values takes the same number of heap allocations
// (those of starting and ending only).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "program/program_start.hpp"
#include "support/allocation_counter.hpp"

namespace {

const std::vector<const char*> kNumbers = {"1.5\n",          "-0.1\n", "  3*7\n",
                                           "123.456e-300\n", ",\n",    "2.5D10\n"};

// Runs the program in this process with standard input from a file of the
// given lines and standard output to /dev/null; returns the allocations.
// Without arguments it is the dialogue; with them, the command line.
long allocations_for(int turns, const std::vector<const char*>& arguments = {},
                     const std::vector<const char*>& lines = kNumbers, int expected_status = 0) {
  std::string input;
  for (int i = 0; i < turns; ++i) input += lines[static_cast<std::size_t>(i) % lines.size()];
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

  char program[] = "fpshow";
  char* argv[8] = {program};
  int argc = 1;
  for (const char* a : arguments) argv[argc++] = const_cast<char*>(a);
  const long before = fpshow::testing::allocations_so_far();
  const int status = argc == 1 ? fpshow::run_program() : fpshow::run_command(argc, argv);
  const long taken = fpshow::testing::allocations_so_far() - before;

  ::dup2(saved_in, 0);
  ::dup2(saved_out, 1);
  ::close(saved_in);
  ::close(saved_out);
  ::close(in);
  ::close(out);
  EXPECT_EQ(status, expected_status);
  return taken;
}

TEST(Allocation, NonePerTurn) {
  const long for_ten = allocations_for(10);
  const long for_ten_thousand = allocations_for(10000);
  EXPECT_EQ(for_ten, for_ten_thousand);
}

// The line formats go on after the failures among the lines: only the
// dialogue ends at the first.
TEST(Allocation, NonePerLineInTheLineFormats) {
  std::vector<const char*> lines = kNumbers;
  lines.insert(lines.end(), {"abc\n", "0\n", "\xFF\t\n"});
  for (const char* format : {"--format=tsv", "--format=json"}) {
    EXPECT_EQ(allocations_for(10, {format}, lines, 1), allocations_for(10000, {format}, lines, 1))
        << format;
  }
}

// Decoding and explaining compose their texts in fixed storage.
TEST(Allocation, NonePerDecodedOrExplainedValue) {
  const std::vector<const char*> words = {"3DCCCCCD\n", "0x7FC00001\n", "3FB999999999999A\n",
                                          "00000001\n", "80000000\n",   "zz\n"};
  const std::vector<std::vector<const char*>> runs = {
      {"-x"}, {"-d", "-x"}, {"--decode=pic", "--format=json", "-x"}, {"-d", "--format=tsv"}};
  for (const auto& arguments : runs) {
    const bool numbers = arguments[0] == std::string("-x");
    const auto& lines = numbers ? kNumbers : words;
    const int status = 1;  // "," holds no number, "zz" is no word
    EXPECT_EQ(allocations_for(10, arguments, lines, status),
              allocations_for(10000, arguments, lines, status))
        << arguments[0] << " " << arguments.size();
  }
}

}  // namespace
