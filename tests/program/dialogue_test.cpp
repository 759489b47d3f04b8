// SPDX-License-Identifier: MIT
// The dialogue end to end: the built program fed from a file, its standard
// output, standard error and exit status compared exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "program_runner.hpp"

namespace fpshow::testing {
namespace {

const std::string kPrompt = " ENTER Y: ";
const std::string kEnd = "*ERR* IO-09 end of file\r\n";

// The three result records of one turn, from the exponent, the 32 digits
// written as the digits record groups them, and the two words.
std::string records(int e, const std::string& digits, const char* ieee, const char* pic) {
  char exponent[16];
  if (e <= -1000) {
    std::snprintf(exponent, sizeof exponent, "****");
  } else {
    std::snprintf(exponent, sizeof exponent, "%4d", e);
  }
  return " e = " + std::string(exponent) + "   f = " + digits + "\r\n" + " IEEE FORMAT: " + ieee +
         "\r\n" + " PIC  FORMAT: " + pic + "\r\n";
}

std::string turn(int e, const std::string& digits, const char* ieee, const char* pic) {
  return kPrompt + records(e, digits, ieee, pic);
}

const std::string kOne = "1.000 0000 0000 0000 0000 0000 0000 0000";
const std::string kOneAndHalf = "1.100 0000 0000 0000 0000 0000 0000 0000";
const std::string kTenth = "1.100 1100 1100 1100 1100 1100 1100 1100";

TEST(Dialogue, ScreenExampleRedirected) {
  const ProgramRun run = run_program("1.5\n-0.1\n");
  EXPECT_EQ(run.out, turn(0, kOneAndHalf, "3FC00000", "7F400000") +
                         turn(-4, kTenth, "BDCCCCCD", "7BCCCCCD") + kPrompt + kEnd);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_status, 0);
}

// The worked turns: each typed alone, then all of them in one run. Digits
// not given in the worked tables were computed with exact rational
// arithmetic from the double nearest to the typed text.
struct WorkedTurn {
  const char* typed;
  int e;
  const char* digits;
  const char* ieee;
  const char* pic;
};

const WorkedTurn kWorkedTurns[] = {
    {"1", 0, "1.000 0000 0000 0000 0000 0000 0000 0000", "3F800000", "7F000000"},
    {"-1", 0, "1.000 0000 0000 0000 0000 0000 0000 0000", "BF800000", "7F800000"},
    {"0.1", -4, "1.100 1100 1100 1100 1100 1100 1100 1100", "3DCCCCCD", "7B4CCCCD"},
    {"2.5", 1, "1.010 0000 0000 0000 0000 0000 0000 0000", "40200000", "80200000"},
    {"-2.5", 1, "1.010 0000 0000 0000 0000 0000 0000 0000", "C0200000", "80A00000"},
    {"123.456", 6, "1.111 0110 1110 1001 0111 1000 1101 0100", "42F6E979", "8576E979"},
    {"100.0", 6, "1.100 1000 0000 0000 0000 0000 0000 0000", "42C80000", "85480000"},
    {"0.5", -1, "1.000 0000 0000 0000 0000 0000 0000 0000", "3F000000", "7E000000"},
    // The largest double below 8: one exponent too many, so the fraction starts 0.
    {"7.999999999999999", 3, "0.111 1111 1111 1111 1111 1111 1111 1111", "41000000", "82000000"},
    // The largest single, and a double just above it that still rounds to it.
    {"3.4028234663852886e38", 127, "1.111 1111 1111 1111 1111 1111 0000 0000", "7F7FFFFF",
     "FE7FFFFF"},
    {"3.4028235e38", 127, "1.111 1111 1111 1111 1111 1111 0010 1010", "7F7FFFFF", "FE7FFFFF"},
    // Single denormals and values below the single range.
    {"1e-40", -133, "1.000 1011 0110 0001 0011 0001 0011 1011", "000116C2", "000116C2"},
    {"-1e-50", -167, "1.110 1111 0111 0011 1101 0010 0101 0110", "80000000", "00800000"},
    // Halfway between two singles: ties to even.
    {"1.0000000596046447762", 0, "1.000 0000 0000 0000 0000 0000 1000 0000", "3F800000",
     "7F000000"},
};

TEST(Dialogue, WorkedTurns) {
  std::string all_input;
  std::string all_output;
  for (const WorkedTurn& t : kWorkedTurns) {
    const ProgramRun run = run_program(std::string(t.typed) + "\n");
    const std::string expected = turn(t.e, t.digits, t.ieee, t.pic);
    EXPECT_EQ(run.out, expected + kPrompt + kEnd) << "typed " << t.typed;
    EXPECT_EQ(run.exit_status, 0) << "typed " << t.typed;
    all_input += std::string(t.typed) + "\n";
    all_output += expected;
  }
  // Nothing but Y carries over from one turn to the next.
  const ProgramRun run = run_program(all_input);
  EXPECT_EQ(run.out, all_output + kPrompt + kEnd);
}

TEST(Dialogue, ExponentsTooWideForTheirFieldShowAsterisks) {
  // The texts of 1.5 * 2^-1000 and 1.5 * 2^-999: scaled by two divisions,
  // they become the double two units below (0x1.7fffffffffffep-1000, worked
  // out with exact rationals), so E = -1000 and -999 with the digits of
  // 1.0111...; 2^-1023 is the smallest magnitude that completes its turn.
  const std::string below_one_and_half = "1.011 1111 1111 1111 1111 1111 1111 1111";
  const ProgramRun run =
      run_program("1.3998954277548283e-301\n2.7997908555096566e-301\n1.1125369292536007e-308\n");
  EXPECT_EQ(run.out, turn(-1000, below_one_and_half, "00000000", "00000000") +
                         turn(-999, below_one_and_half, "00000000", "00000000") +
                         turn(-1023, kOne, "00000000", "00000000") + kPrompt + kEnd);
}

// The lines of the value-input table, each followed by a line "2" so that
// the null values show the earlier number again.
TEST(Dialogue, TypedLines) {
  const std::string two = turn(1, kOne, "40000000", "80000000");
  const std::string m2500 =
      turn(11, "1.001 1100 0100 0000 0000 0000 0000 0000", "C51C4000", "8A9C4000");
  const std::string seven =
      turn(2, "1.110 0000 0000 0000 0000 0000 0000 0000", "40E00000", "81600000");
  const std::string half = turn(0, kOneAndHalf, "3FC00000", "7F400000");
  const std::string one = turn(0, kOne, "3F800000", "7F000000");
  const struct {
    const char* line;
    std::string second_turn;  // what the line's own turn writes after "2\n"
  } cases[] = {
      {"1.5", half},   {"  -2.5E3", m2500}, {"1,2", one},    {"1 2", one},    {",", two},
      {", 1.5", two},  {"/", two},          {"3*7", seven},  {"3*", two},     {"3* 7", two},
      {"1.5D0", half}, {"1.5/2", half},     {"\t1.5", half}, {"1.5\r", half},
  };
  for (const auto& c : cases) {
    const ProgramRun run = run_program(std::string("2\n") + c.line + "\n");
    EXPECT_EQ(run.out, two + c.second_turn + kPrompt + kEnd) << "line [" << c.line << "]";
    EXPECT_EQ(run.exit_status, 0) << "line [" << c.line << "]";
  }
}

TEST(Dialogue, ThreeLineFile) {
  const ProgramRun run = run_program("1.5\n2\n-0.1\n");
  EXPECT_EQ(run.out, turn(0, kOneAndHalf, "3FC00000", "7F400000") +
                         turn(1, kOne, "40000000", "80000000") +
                         turn(-4, kTenth, "BDCCCCCD", "7BCCCCCD") + kPrompt + kEnd);
  EXPECT_EQ(run.exit_status, 0);
}

TEST(Dialogue, NullValueInTheFirstTurnAnalysesZero) {
  const ProgramRun run = run_program(",\n");
  EXPECT_EQ(run.out, kPrompt + "*ERR* LI-04 logarithm of zero\r\n");
  EXPECT_EQ(run.exit_status, 1);
}

TEST(Dialogue, EmptyAndBlankLinesArePassedOver) {
  const ProgramRun run = run_program("\n   \n\t\n\n1.5\n");
  EXPECT_EQ(run.out, turn(0, kOneAndHalf, "3FC00000", "7F400000") + kPrompt + kEnd);
}

TEST(Dialogue, LineEnds) {
  const std::string half = turn(0, kOneAndHalf, "3FC00000", "7F400000");
  const struct {
    const char* name;
    std::string input;
    std::string output;
  } cases[] = {
      {"last line without LF", "1.5\n2.5",
       half + turn(1, "1.010 0000 0000 0000 0000 0000 0000 0000", "40200000", "80200000") +
           kPrompt + kEnd},
      {"CR LF", "1.5\r\n", half + kPrompt + kEnd},
      {"Ctrl-Z after a value", std::string("1.5\x1A\n2\n"), half + kPrompt + kEnd},
      {"Ctrl-Z at the start of a line", std::string("1.5\n\x1A\n2\n"), half + kPrompt + kEnd},
      {"empty input", "", kPrompt + kEnd},
      {"CR inside a line starts no value", "\r1.5\n",
       kPrompt + "*ERR* IO-07 value is not a valid number\r\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = run_program(c.input);
    EXPECT_EQ(run.out, c.output) << c.name;
  }
}

TEST(Dialogue, LongLineIsCutTo1024Characters) {
  // The value stands in the first 1024 characters; what follows (a letter
  // that would be malformed) is never seen.
  std::string line = "1.5" + std::string(1021, ' ') + "xyz";
  ASSERT_EQ(line.size(), 1027u);
  line += std::string(1100 - line.size(), 'q');
  const ProgramRun run = run_program(line + "\n2\n");
  EXPECT_EQ(run.out, turn(0, kOneAndHalf, "3FC00000", "7F400000") +
                         turn(1, kOne, "40000000", "80000000") + kPrompt + kEnd);
}

// Every failure the dialogue can meet from its input, with its report, its
// copy on standard error and the exit status; records before the failure
// stand ahead of the report.
TEST(Dialogue, FailureReports) {
  const struct {
    const char* line;
    const char* report;
    int status;
  } cases[] = {
      {"abc", "*ERR* IO-07 value is not a valid number", 1},
      {"1.5abc", "*ERR* IO-07 value is not a valid number", 1},
      {"0*5", "*ERR* IO-07 value is not a valid number", 1},
      {"(1;2)", "*ERR* IO-07 value is not a valid number", 1},
      {"T", "*ERR* IO-11 logical, character or complex value where a real number is expected", 1},
      {".TRUE.", "*ERR* IO-11 logical, character or complex value where a real number is expected",
       1},
      {"'text'", "*ERR* IO-11 logical, character or complex value where a real number is expected",
       1},
      {"(1,2)", "*ERR* IO-11 logical, character or complex value where a real number is expected",
       1},
      {"1E400", "*ERR* IO-38 number out of range", 1},
      {"1.7976931348623156E308", "*ERR* IO-38 number out of range", 1},
      {"0", "*ERR* LI-04 logarithm of zero", 1},
      {"-0", "*ERR* LI-04 logarithm of zero", 1},
      {"1e39", "*ERR* KO-02 floating-point overflow", 1},
      {"-3.4028236e38", "*ERR* KO-02 floating-point overflow", 1},
      {"1e-308", "*ERR* KO-02 floating-point overflow", 1},
      {"1.8E308", "*ERR* KO-02 floating-point overflow", 1},
  };
  const std::string half = turn(0, kOneAndHalf, "3FC00000", "7F400000");
  for (const auto& c : cases) {
    const ProgramRun run = run_program(std::string("1.5\n") + c.line + "\n2\n");
    EXPECT_EQ(run.out, half + kPrompt + c.report + "\r\n") << "line " << c.line;
    EXPECT_EQ(run.exit_status, c.status) << "line " << c.line;
    // Standard output is a file here: the report is copied to standard
    // error with the number of the line that failed.
    EXPECT_EQ(run.err, std::string("fpshow: line 2: ") + c.report + "\n") << "line " << c.line;
  }
}

TEST(Dialogue, InputThroughAPipe) {
  const ProgramRun run = run_program("1.5\n-0.1\n", RunOptions{.stdin_pipe = true});
  EXPECT_EQ(run.out, turn(0, kOneAndHalf, "3FC00000", "7F400000") +
                         turn(-4, kTenth, "BDCCCCCD", "7BCCCCCD") + kPrompt + kEnd);
  EXPECT_EQ(run.exit_status, 0);
}

}  // namespace
}  // namespace fpshow::testing
