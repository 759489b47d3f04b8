// SPDX-License-Identifier: MIT
// Faults at the edges of a run: lines of any length, the input ending inside
// a value in every mode, signals that would end the program without its
// report, a small stack, closed descriptors, and state left over from one
// value to the next.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "command_case.hpp"
#include "console/large_requests.hpp"
#include "program_runner.hpp"

namespace fpshow::testing {
namespace {

const std::string kOneAndHalfJsonTail =
    R"(","e":0,"digits":"11000000000000000000000000000000","ieee":"3FC00000","pic":"7F400000"})"
    "\n";
const std::string kTwoJson =
    R"({"type":"value","line":2,"input":"2","e":1,"digits":"10000000000000000000000000000000",)"
    R"("ieee":"40000000","pic":"80000000"})"
    "\n";

std::string json_value_line(const std::string& input_field) {
  return R"({"type":"value","line":1,"input":")" + input_field + kOneAndHalfJsonTail;
}

std::string tsv_value_line(const std::string& input_field) {
  return "value\t1\t" + input_field +
         "\t0\t11000000000000000000000000000000\t3FC00000\t7F400000\t\t\n";
}

std::string repeated(const std::string& piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The longest argument the system passes, with its closing NUL.
std::size_t longest_argument() {
#ifdef __linux__
  return 32 * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) - 1;
#else
  return 4096;
#endif
}

// A line of the line formats is written whole and alone, however long the
// operand it shows: where the end of the area a line is composed in falls
// in the digits, the words or the input, far past it, and at the longest
// argument.
TEST(LongLines, OperandOfAnyLengthIsOneWholeLine) {
  std::vector<std::size_t> lengths;
  for (std::size_t n = 1940; n <= 2070; ++n) lengths.push_back(n);
  for (std::size_t n : {4093u, 4096u, 4100u, 16380u, 16384u, 16390u, 20000u, 65536u}) {
    lengths.push_back(n);
  }
  lengths.push_back(longest_argument() - 4);
  for (const std::size_t n : lengths) {
    const std::string operand = "1.5 " + std::string(n, 'x');
    const ProgramRun json =
        run_program("", RunOptions{.arguments = {"--format=json", operand, "2"}});
    EXPECT_EQ(json.out, json_value_line(operand) + kTwoJson) << n;
    EXPECT_EQ(json.exit_status, 0) << n;
    const ProgramRun tsv = run_program("", RunOptions{.arguments = {"--format=tsv", operand}});
    const std::string header = "type\tline\tinput\te\tdigits\tieee\tpic\tlabel\tmessage\n";
    EXPECT_EQ(tsv.out, header + tsv_value_line(operand)) << n;
  }
}

// Every control byte an argument can hold, escaped to several bytes each,
// so that the escapes alone pass every size the area might have.
TEST(LongLines, EscapedControlBytesOfAnyCount) {
  std::vector<unsigned char> controls;
  for (unsigned char c = 1; c < 0x20; ++c) controls.push_back(c);
  controls.push_back(0x7F);
  constexpr std::size_t kCount = 5000;
  for (const unsigned char c : controls) {
    const char hex[] = "0123456789ABCDEF";
    const std::string hex_pair{hex[c >> 4], hex[c & 0xF]};
    std::string json_escape = "\\u00" + hex_pair;
    std::string tsv_escape = "\\x" + hex_pair;
    switch (c) {
      case '\b':
        json_escape = "\\b";
        break;
      case '\f':
        json_escape = "\\f";
        break;
      case '\n':
        json_escape = "\\n";
        tsv_escape = "\\n";
        break;
      case '\r':
        json_escape = "\\r";
        tsv_escape = "\\r";
        break;
      case '\t':
        json_escape = "\\t";
        tsv_escape = "\\t";
        break;
      default:
        break;
    }
    const std::string operand = "1.5 " + std::string(kCount, static_cast<char>(c));
    const ProgramRun json = run_program("", RunOptions{.arguments = {"--format=json", operand}});
    EXPECT_EQ(json.out, json_value_line("1.5 " + repeated(json_escape, kCount))) << int{c};
    const ProgramRun tsv =
        run_program("", RunOptions{.arguments = {"-x", "--format=tsv", operand}});
    const std::string field = "\t1.5 " + repeated(tsv_escape, kCount) + "\t";
    EXPECT_NE(tsv.out.find(field), std::string::npos) << int{c};
    // The header and one value line, each with the header's tab count.
    std::size_t lines = 0;
    for (const char ch : tsv.out) lines += ch == '\n' ? 1 : 0;
    EXPECT_EQ(lines, 2u) << int{c};
    EXPECT_EQ(tsv.exit_status, 0) << int{c};
  }
}

// The input ending inside a value (an open complex constant) is a failure
// of that value in every mode, never the clean end of the input.
TEST(EndInsideValue, EveryModeReportsItAndFails) {
  const std::string tsv_header = "type\tline\tinput\te\tdigits\tieee\tpic\tlabel\tmessage\n";
  const std::string json_two_and_half =
      R"({"type":"value","line":1,"input":"2.5","e":1,"digits":"10100000000000000000000000000000",)"
      R"("ieee":"40200000","pic":"80200000"})"
      "\n";
  const std::string json_end_at_3 =
      R"({"type":"error","line":3,"input":"","label":"IO-09","message":"end of file"})"
      "\n";
  expect_runs({
      {"json", {"--format=json"}, "2.5\n(1,\n", json_two_and_half + json_end_at_3, "", 1},
      {"json, lone (",
       {"--format=json"},
       "(\n",
       R"({"type":"error","line":2,"input":"","label":"IO-09","message":"end of file"})"
       "\n",
       "",
       1},
      {"tsv",
       {"--format=tsv"},
       "2.5\n(1,\n",
       tsv_header + "value\t1\t2.5\t1\t10100000000000000000000000000000\t40200000\t80200000\t\t\n" +
           "error\t3\t\t\t\t\t\tIO-09\tend of file\n",
       "",
       1},
      {"explain", {"-x"}, "(1,", "*ERR* IO-09 end of file\r\n", "", 1},
      // Between two values the end of the input is still the clean end.
      {"json, clean end", {"--format=json"}, "2.5\n", json_two_and_half, "", 0},
      {"explain, clean end", {"-x"}, "", "", "", 0},
      // The dialogue copies that end to standard error, as every end but
      // the clean one.
      {"dialogue",
       {},
       "(1,\n",
       " ENTER Y: *ERR* IO-09 end of file\r\n",
       "fpshow: line 2: *ERR* IO-09 end of file\n",
       1},
  });
}

// A value without a single (a NaN, a double beyond the single range) has
// no note of its own, and none left from the value before it.
TEST(StaleState, ExplainedWordWithoutASingleHasNoNote) {
  const ProgramRun run =
      run_program("", RunOptions{.arguments = {"-d", "-x", "401FFFFFFFFFFFFF", "7FC00000"}});
  std::size_t notes = 0;
  for (std::size_t at = run.out.find("NOTE:"); at != std::string::npos;
       at = run.out.find("NOTE:", at + 1)) {
    ++notes;
  }
  EXPECT_EQ(notes, 1u) << run.out;
  EXPECT_EQ(run.exit_status, 0);
}

// Closed descriptors: a usage error writes nothing to standard output, so
// that closing it changes nothing; help into a pipe whose reader has gone
// ends quietly with status 1, as every run does.
TEST(ClosedOutput, UsageErrorAndHelp) {
  const ProgramRun usage =
      run_program("", RunOptions{.close_stdout = true, .arguments = {"--frob"}});
  EXPECT_EQ(usage.err,
            "fpshow: unrecognized option '--frob'\nTry 'fpshow --help' for more information.\n");
  EXPECT_EQ(usage.exit_status, 2);
  for (const char* option : {"--help", "--version"}) {
    const ProgramRun run =
        run_program("", RunOptions{.close_reader_after = 0, .arguments = {option}});
    EXPECT_EQ(run.signal, 0) << option;
    EXPECT_EQ(run.exit_status, 1) << option;
    EXPECT_EQ(run.err, "") << option;
  }
}

std::string numbers(int count) {
  std::string lines;
  for (int i = 1; i <= count; ++i) lines += std::to_string(i) + ".5\n";
  return lines;
}

// A file size limit with SIGXFSZ at its default action, as a shell leaves
// it: a write failure with its report, in the dialogue and in the modes.
// The limit falls at the end of a request in each (the large request size
// is a multiple of the dialogue's requests), so the request after it is
// refused whole; inside a request, the write is cut short (disk full).
TEST(Signals, FileSizeLimitIsAWriteFailure) {
  constexpr long kLargeRequest = static_cast<long>(LargeRequests::kRequestSize);
  const struct {
    long limit;
    std::string err;
  } cuts[] = {
      {kLargeRequest, "fpshow: *ERR* IO-09 File too large\n"},
      {kLargeRequest - 100, "fpshow: *ERR* IO-09 disk full\n"},
  };
  for (const auto& cut : cuts) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{}, {"--format=tsv"}, {"-x"}}) {
      const ProgramRun run = run_program(numbers(20000), RunOptions{.limit_resource = RLIMIT_FSIZE,
                                                                    .limit_bytes = cut.limit,
                                                                    .arguments = arguments});
      const std::string name =
          (arguments.empty() ? "dialogue" : arguments[0]) + " " + std::to_string(cut.limit);
      EXPECT_EQ(run.signal, 0) << name;
      EXPECT_EQ(run.exit_status, 1) << name;
      EXPECT_EQ(run.out.size(), static_cast<std::size_t>(cut.limit)) << name;
      EXPECT_EQ(run.err, cut.err) << name;
    }
  }
}

// Breaks sent over and over, through the report and the end of the
// program: the run ends by its report, with the copy on standard error,
// never by the signal.
TEST(Signals, RepeatedBreaksNeverEndTheProgramBySignal) {
  const std::string input = numbers(200000);
  for (int key : {SIGINT, SIGQUIT}) {
    for (int round = 0; round < 5; ++round) {
      const ProgramRun run = run_program(
          input, RunOptions{.break_signal = key, .break_after_ms = 20, .break_storm = true});
      EXPECT_EQ(run.signal, 0) << key;
      EXPECT_EQ(run.exit_status, 1) << key;
      const std::string report = "*ERR* KO-05 break requested\r\n";
      ASSERT_GE(run.out.size(), report.size()) << key;
      EXPECT_EQ(run.out.substr(run.out.size() - report.size()), report) << key;
      EXPECT_EQ(run.err.rfind("fpshow: line ", 0), 0u) << key << ": " << run.err;
      EXPECT_NE(run.err.find(": *ERR* KO-05 break requested\n"), std::string::npos) << key;
    }
  }
}

}  // namespace
}  // namespace fpshow::testing
