// SPDX-License-Identifier: MIT
// The program under hostile surroundings: output that cannot be written,
// readers that go away, input that is not a file of lines.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "program_runner.hpp"

namespace fpshow::testing {
namespace {

const std::string kPrompt = " ENTER Y: ";
const std::string kOneAndHalfTurn =
    " ENTER Y:  e =    0   f = 1.100 0000 0000 0000 0000 0000 0000 0000\r\n"
    " IEEE FORMAT: 3FC00000\r\n PIC  FORMAT: 7F400000\r\n";
const std::string kTwoTurn =
    " ENTER Y:  e =    1   f = 1.000 0000 0000 0000 0000 0000 0000 0000\r\n"
    " IEEE FORMAT: 40000000\r\n PIC  FORMAT: 80000000\r\n";
const std::string kEnd = " ENTER Y: *ERR* IO-09 end of file\r\n";

// A failure to write standard output cannot be seen there: the report goes
// to standard error as well, and the exit status says the run failed.
TEST(Faults, OutputToAFullDevice) {
  const ProgramRun run = run_program("1.5\n", RunOptions{.stdout_path = "/dev/full"});
  EXPECT_EQ(run.err, "*ERR* IO-09 No space left on device\r\n");
  EXPECT_EQ(run.exit_status, 1);
}

TEST(Faults, OutputClosed) {
  const ProgramRun run = run_program("1.5\n", RunOptions{.close_stdout = true});
  EXPECT_EQ(run.err, "*ERR* IO-09 Bad file descriptor\r\n");
  EXPECT_EQ(run.exit_status, 1);
}

TEST(Faults, ReaderClosesThePipeEarly) {
  std::string input;
  for (int i = 0; i < 20000; ++i) input += "1.5\n";
  for (long keep : {0L, 300L}) {
    const ProgramRun run = run_program(input, RunOptions{.close_reader_after = keep});
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal;
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "*ERR* IO-09 Broken pipe\r\n");
    // What the reader took is whole 128-byte blocks of the dialogue.
    EXPECT_EQ(run.out.size() % 128, 0u);
    std::string dialogue;
    while (dialogue.size() < run.out.size()) dialogue += kOneAndHalfTurn;
    EXPECT_EQ(run.out, dialogue.substr(0, run.out.size()));
  }
}

TEST(Faults, InputIsADirectory) {
  const ProgramRun run = run_program("", RunOptions{.stdin_path = "/"});
  EXPECT_EQ(run.out, kPrompt + "*ERR* IO-09 Is a directory\r\n");
  // The copy on standard error names the line that could not be read.
  EXPECT_EQ(run.err, "fpshow: line 1: *ERR* IO-09 Is a directory\n");
  EXPECT_EQ(run.exit_status, 1);
}

TEST(Faults, TenMegabyteLine) {
  const std::string line = "1.5" + std::string(2000, ' ') + std::string(10 * 1024 * 1024, 'x');
  const ProgramRun run = run_program(line + "\n2\n");
  EXPECT_EQ(run.out, kOneAndHalfTurn + kTwoTurn + kEnd);
  EXPECT_EQ(run.exit_status, 0);
}

TEST(Faults, NulAndHighBytes) {
  const std::string malformed = kPrompt + "*ERR* IO-07 value is not a valid number\r\n";
  const struct {
    const char* name;
    std::string line;
  } cases[] = {
      {"NUL first", std::string("\0"
                                "1.5",
                                4)},
      {"NUL inside the field", std::string("1.5\0", 4)},
      {"0xFF first", "\xFF"},
      {"0xFF inside the field", "1.5\xFF"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = run_program(c.line + "\n");
    EXPECT_EQ(run.out, malformed) << c.name;
    EXPECT_EQ(run.exit_status, 1) << c.name;
  }
  // After the field's end a NUL is never looked at.
  const ProgramRun run = run_program(std::string("1.5 \0\xFF\n", 7));
  EXPECT_EQ(run.out, kOneAndHalfTurn + kEnd);
}

}  // namespace
}  // namespace fpshow::testing
