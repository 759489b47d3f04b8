// SPDX-License-Identifier: MIT
// The program under hostile surroundings: output that cannot be written,
// readers that go away, input that is not a file of lines.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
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
  EXPECT_EQ(run.err, "fpshow: *ERR* IO-09 No space left on device\n");
  EXPECT_EQ(run.exit_status, 1);
}

TEST(Faults, OutputClosed) {
  const ProgramRun run = run_program("1.5\n", RunOptions{.close_stdout = true});
  EXPECT_EQ(run.err, "fpshow: *ERR* IO-09 Bad file descriptor\n");
  EXPECT_EQ(run.exit_status, 1);
}

TEST(Faults, ReaderClosesThePipeEarly) {
  std::string input;
  for (int i = 0; i < 20000; ++i) input += "1.5\n";
  for (long keep : {0L, 300L}) {
    const ProgramRun run = run_program(input, RunOptions{.close_reader_after = keep});
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal;
    // A reader that goes away ends the run quietly, but not as a success.
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "");
    // What the reader took is whole 128-byte blocks of the dialogue.
    EXPECT_EQ(run.out.size() % 128, 0u);
    std::string dialogue;
    while (dialogue.size() < run.out.size()) dialogue += kOneAndHalfTurn;
    EXPECT_EQ(run.out, dialogue.substr(0, run.out.size()));
  }
}

std::string numbers(int count) {
  std::string lines;
  for (int i = 1; i <= count; ++i) lines += std::to_string(i) + ".5\n";
  return lines;
}

// A file size limit cuts standard output short: wherever the cut falls, the
// run ends with status 1 and standard error tells what was lost. 44 turns
// take 5114 bytes, so at 5120 the end-of-file report itself is cut.
TEST(Faults, OutputCutShortByAFileSizeLimit) {
  const struct {
    long limit;
    std::string err;
  } cases[] = {
      {5120, "fpshow: *ERR* IO-09 end of file\nfpshow: *ERR* IO-09 disk full\n"},
      {1000, "fpshow: *ERR* IO-09 disk full\n"},      // inside a 128-byte write
      {896, "fpshow: *ERR* IO-09 File too large\n"},  // right after one
  };
  for (const auto& c : cases) {
    const ProgramRun run = run_program(
        numbers(44), RunOptions{.limit_resource = RLIMIT_FSIZE, .limit_bytes = c.limit});
    EXPECT_EQ(run.signal, 0) << c.limit;
    EXPECT_EQ(run.exit_status, 1) << c.limit;
    EXPECT_EQ(run.out.size(), static_cast<std::size_t>(c.limit));
    EXPECT_EQ(run.err, c.err) << c.limit;
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define FPSHOW_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FPSHOW_SANITIZED 1
#endif
#endif

// Closing standard output is the last chance for the system to report a
// lost write; the run then fails like any other write failure.
TEST(Faults, CloseOfStandardOutputFails) {
#ifdef FPSHOW_SANITIZED
  GTEST_SKIP() << "a preloaded library cannot come before the sanitizer run-time";
#else
  const ProgramRun run = run_program("1.5\n", RunOptions{.preload = FPSHOW_CLOSE_FAILS});
  EXPECT_EQ(run.out, kOneAndHalfTurn + kEnd);
  EXPECT_EQ(run.err, "fpshow: *ERR* IO-09 " + std::string(std::strerror(EIO)) + "\n");
  EXPECT_EQ(run.exit_status, 1);
#endif
}

// Under any limit on memory the program either runs normally or says at
// start that memory is short and ends with status 1; it is never killed.
// Below the smallest limits the system's loader itself cannot start the
// program (status 127, its own message).
TEST(Faults, MemoryLimits) {
#ifdef FPSHOW_SANITIZED
  GTEST_SKIP() << "the sanitizer run-time needs far more memory than the program";
#else
  const struct {
    int resource;
    const char* name;
    long from_kib, to_kib, step_kib;
  } sweeps[] = {
      {RLIMIT_DATA, "data", 64, 1024, 8},
      // Up to 8 MiB: a build with the shared C++ run-time maps it too.
      {RLIMIT_AS, "address space", 2048, 8192, 16},
  };
  int short_of_memory = 0;
  for (const auto& sweep : sweeps) {
    int normal = 0;
    for (long kib = sweep.from_kib; kib <= sweep.to_kib; kib += sweep.step_kib) {
      const ProgramRun run = run_program(
          "1.5\n", RunOptions{.limit_resource = sweep.resource, .limit_bytes = kib * 1024});
      const std::string where = std::string(sweep.name) + " " + std::to_string(kib) + " KiB";
      ASSERT_EQ(run.signal, 0) << where << ": " << run.err;
      if (run.exit_status == 0 && run.out == kOneAndHalfTurn + kEnd && run.err.empty()) {
        ++normal;
      } else if (run.exit_status == 1 && run.out.empty() &&
                 run.err == "fpshow: Not enough memory\n") {
        ++short_of_memory;
      } else if (!(run.exit_status == 127 && run.out.empty() && run.err.find("fpshow: ") != 0)) {
        ADD_FAILURE() << where << ": status " << run.exit_status << ", output "
                      << ::testing::PrintToString(run.out) << ", error " << run.err;
      }
    }
    EXPECT_GT(normal, 0) << sweep.name;
  }
  // The sweeps pass through limits under which only the start-up check fails.
  EXPECT_GT(short_of_memory, 0);
#endif
}

// A small stack limit, under which the dialogue runs: every mode runs too.
TEST(Faults, SmallStackInEveryMode) {
#ifdef FPSHOW_SANITIZED
  GTEST_SKIP() << "the sanitizer run-time needs far more stack than the program";
#else
  const std::vector<std::vector<std::string> > runs = {
      {}, {"--format=json", "-x"}, {"--format=tsv"}, {"-x"}, {"-d", "-x"}};
  for (const auto& arguments : runs) {
    const std::string input =
        arguments.size() == 2 && arguments[0] == "-d" ? "3FC00000\n" : "1.5\n";
    const ProgramRun run = run_program(input, RunOptions{.limit_resource = RLIMIT_STACK,
                                                         .limit_bytes = 32 * 1024,
                                                         .arguments = arguments});
    const std::string name = arguments.empty() ? "dialogue" : arguments[0];
    EXPECT_EQ(run.signal, 0) << name;
    EXPECT_EQ(run.exit_status, 0) << name;
    EXPECT_NE(run.out.find("3FC00000"), std::string::npos) << name;
  }
#endif
}

// The input ending inside an open complex constant: the report tells of the
// end of the input, the status that the run did not end cleanly.
TEST(Faults, EndOfInputInsideAValue) {
  for (const char* input : {"2.5\n(1,\n", "(\n", "( 1"}) {
    const ProgramRun run = run_program(input);
    EXPECT_EQ(run.out.substr(run.out.size() - kEnd.size()), kEnd) << input;
    EXPECT_EQ(run.exit_status, 1) << input;
  }
}

// A break key ends a read that would never end by itself: a line without
// end from /dev/zero.
TEST(Faults, BreakEndsAnEndlessLine) {
  for (int key : {SIGINT, SIGQUIT}) {
    const ProgramRun run = run_program(
        "", RunOptions{.stdin_path = "/dev/zero", .break_signal = key, .break_after_ms = 100});
    EXPECT_EQ(run.signal, 0) << key;
    EXPECT_EQ(run.out, kPrompt + "*ERR* KO-05 break requested\r\n") << key;
    EXPECT_EQ(run.exit_status, 1) << key;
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
