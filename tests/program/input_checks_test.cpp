// SPDX-License-Identifier: MIT
// Input that would quietly mislead, end to end: text the reader drops,
// values with no number, bad words, operands that name files, '-' as
// standard input, the copies of operand failures on standard error and a
// layout name after -d. Standard output and error and the status, exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "command_case.hpp"
#include "program_runner.hpp"

namespace fpshow::testing {
namespace {

// The exponent comes as text already padded to the width of its field: "   0" gives " e =    0",
// four characters after the blank that follows the equals sign. The digits come grouped as the
// record shows them, and each of the three records ends in CR LF.
std::string records(const char* e, const char* digits, const char* ieee, const char* pic) {
  return std::string(" e = ") + e + "   f = " + digits + "\r\n IEEE FORMAT: " + ieee +
         "\r\n PIC  FORMAT: " + pic + "\r\n";
}

const std::string kOne =
    records("   0", "1.000 0000 0000 0000 0000 0000 0000 0000", "3F800000", "7F000000");
// The digits are binary: 1.100... is 1 + 1/2, and the exponent 0 leaves it unscaled, so this is
// 1.5.
const std::string kOneAndHalf =
    records("   0", "1.100 0000 0000 0000 0000 0000 0000 0000", "3FC00000", "7F400000");
const std::string kTwo =
    records("   1", "1.000 0000 0000 0000 0000 0000 0000 0000", "40000000", "80000000");
// This is the report as it stands on standard output, ended by CR LF. Its copy on standard error
// names the operand and ends in a bare LF, so that text is built separately.
const std::string kNoNumber = "*ERR* IO-08 no number given\r\n";
const std::string kTry = "Try 'fpshow --help' for more information.\n";

// The line number and the exponent go in as bare numbers, the rest as quoted strings. The input is
// inserted without any escaping, so a case must pass text that JSON can hold as it is, with no
// quote, backslash or control character. The object ends in a bare LF, unlike the records.
std::string json_value(int line, const std::string& input, const char* e, const char* digits,
                       const char* ieee, const char* pic) {
  return std::string(R"({"type":"value","line":)") + std::to_string(line) + R"(,"input":")" +
         input + R"(","e":)" + e + R"(,"digits":")" + digits + R"(","ieee":")" + ieee +
         R"(","pic":")" + pic + "\"}\n";
}
// The label and the message are separate fields here and the "*ERR*" mark is left out: the report
// "*ERR* LI-04 logarithm of zero" becomes the label "LI-04" and the message "logarithm of zero".
// The input is again not escaped.
std::string json_error(int line, const char* input, const char* label, const char* message) {
  return std::string(R"({"type":"error","line":)") + std::to_string(line) + R"(,"input":")" +
         input + R"(","label":")" + label + R"(","message":")" + message + "\"}\n";
}
// The same 32 binary digits as in the records, without the point and the blanks: the leading 1 and
// 31 fraction digits. JSON and TSV both write them this way.
constexpr const char* kOneDigits = "10000000000000000000000000000000";
constexpr const char* kOneAndHalfDigits = "11000000000000000000000000000000";

// Dropped text brings a message on standard error but changes neither the value nor the status.
// The line "0,5" ends with 1 because its value is read as 0, whose logarithm fails; its dropped
// ",5" is still named.
TEST(InputChecks, DroppedTextIsNamed) {
  // Each row gives a name, the arguments, standard input, the expected standard output and error,
  // and the exit status. In the cut line, "1.5" and 1021 blanks fill the 1024 characters exactly,
  // so "xyz" is lost and the input field ends with the blanks. In the TSV row the empty fields
  // must keep their tabs, or the later values would slip under the wrong headings.
  expect_runs({
      {"a decimal comma", {"1,5"}, "", kOne, "fpshow: '1,5': ignored after the number: ',5'\n", 0},
      {"words after the number, blanks around them not named",
       {"1.5  abc  "},
       "",
       kOneAndHalf,
       "fpshow: '1.5  abc  ': ignored after the number: 'abc'\n",
       0},
      {"blanks alone are nothing dropped", {" 1.5\t "}, "", kOneAndHalf, "", 0},
      {"a second value, in json",
       {"--format=json", "1.5 2"},
       "",
       json_value(1, "1.5 2", "0", kOneAndHalfDigits, "3FC00000", "7F400000"),
       "fpshow: '1.5 2': ignored after the number: '2'\n",
       0},
      {"standard input names the line; the value still fails where it fails",
       {"--format=json"},
       "1.5\n0,5\n",
       json_value(1, "1.5", "0", kOneAndHalfDigits, "3FC00000", "7F400000") +
           json_error(2, "0,5", "LI-04", "logarithm of zero"),
       "fpshow: line 2: ignored after the number: ',5'\n",
       1},
      {"after a word",
       {"-d", "--format=tsv"},
       "3F800000 3F800000\n",
       std::string(
           "type\tline\tinput\te\tdigits\tieee\tpic\tlabel\tmessage\tword\tlayout\tclass"
           "\tsign\tbiased_exponent\texponent\tfraction\tpayload\tshortest\texact\tas_single"
           "\tas_pic\tpic_reading\n"
           "value\t1\t3F800000 3F800000\t0\t") +
           kOneDigits +
           "\t3F800000\t7F000000\t\t\t3F800000\tieee\tnormal\t0\t127\t0"
           "\t00000000000000000000000\t\t1\t1\t3F800000\t7F000000\tsingle\n",
       "fpshow: line 1: ignored after the word: '3F800000'\n",
       0},
      {"the end of a line cut at 1024 characters",
       {"--format=json"},
       "1.5" + std::string(1021, ' ') + "xyz\n",
       json_value(1, "1.5" + std::string(1021, ' '), "0", kOneAndHalfDigits, "3FC00000",
                  "7F400000"),
       "fpshow: line 1: line longer than 1024 characters: its end is not read\n",
       0},
      {"control characters escaped in the message",
       {"1.5 \x1b[2J"},
       "",
       kOneAndHalf,
       "fpshow: '1.5 \\x1B[2J': ignored after the number: '\\x1B[2J'\n",
       0},
  });
}

// Each value stands on its own: a null value or slash repeats no number
// before it, as it does in the dialogue.
TEST(InputChecks, ValuesWithNoNumber) {
  // The operand is given as the message shows it, with control characters already escaped: the
  // operand of a blank and a tab is passed as " \\t", a backslash and a letter t.
  const auto copy = [](const std::string& operand) {
    return "fpshow: '" + operand + "': *ERR* IO-08 no number given\n";
  };
  // A failed operand does not stop the run: the values after it are still written, and the status
  // is 1 at the end. In JSON from standard input the failure appears in the output alone, with
  // nothing on standard error. The last two rows hold the contrast: the dialogue repeats 1.5 for
  // the comma, and with no earlier number it analyses zero and fails with LI-04 instead of IO-08.
  expect_runs({
      {"a slash", {"1.5", "/"}, "", kOneAndHalf + kNoNumber, copy("/"), 1},
      {"a slash and a question mark", {"/?"}, "", kNoNumber, copy("/?"), 1},
      {"a comma", {","}, "", kNoNumber, copy(","), 1},
      {"a repeat count alone", {"3*"}, "", kNoNumber, copy("3*"), 1},
      {"empty and blank operands, the next goes on",
       {"", " \t", "1.5"},
       "",
       kNoNumber + kNoNumber + kOneAndHalf,
       copy("") + copy(" \\t"),
       1},
      {"-d: an empty word", {"-d", ","}, "", kNoNumber, copy(","), 1},
      {"json from standard input: a null value is an error line, not the value before",
       {"--format=json"},
       "1.5\n,\n",
       json_value(1, "1.5", "0", kOneAndHalfDigits, "3FC00000", "7F400000") +
           json_error(2, ",", "IO-08", "no number given"),
       "",
       1},
      {"the dialogue keeps the number before a null value",
       {},
       "1.5\n,\n",
       " ENTER Y: " + kOneAndHalf + " ENTER Y: " + kOneAndHalf +
           " ENTER Y: *ERR* IO-09 end of file\r\n",
       "",
       0},
      {"--format=records from standard input is the dialogue",
       {"--format=records"},
       ",\n",
       " ENTER Y: *ERR* LI-04 logarithm of zero\r\n",
       "fpshow: line 1: *ERR* LI-04 logarithm of zero\n",
       1},
  });
}

TEST(InputChecks, BadWordsSayWhatIsWrong) {
  const auto bad = [](const std::string& what) {
    return "*ERR* IO-12 not a word to decode: " + what + "\r\n";
  };
  // The operand is passed in its escaped form, so the byte 0x01 is written as "\\x01" here while
  // the argument holds the real byte.
  const auto copied = [](const std::string& operand, const std::string& what) {
    return "fpshow: '" + operand + "': *ERR* IO-12 not a word to decode: " + what + "\n";
  };
  // The shared end of the digit count messages; the words before it change between "1 hexadecimal
  // digit" and the plural.
  const std::string counts = ", where a word has 4, 6, 8 or 16";
  // A word ends at the first blank, so "3F 80 00 00" counts 2 digits, and the prefix 0x is not
  // counted, so "0x12345" has 5. Positions start at 1 and include leading blanks: in "  3F80000G",
  // two blanks and seven digits put the G at 10. They count bytes, so a two-byte character is
  // reported by its first byte, 0xC3 at 7.
  expect_runs({
      {"blanks inside a word",
       {"-d", "3F 80 00 00"},
       "",
       bad("2 hexadecimal digits" + counts),
       copied("3F 80 00 00", "2 hexadecimal digits" + counts),
       1},
      {"a count no layout has, with its prefix",
       {"-d", "0x12345"},
       "",
       bad("5 hexadecimal digits" + counts),
       copied("0x12345", "5 hexadecimal digits" + counts),
       1},
      {"one digit",
       {"-dpic", "7"},
       "",
       bad("1 hexadecimal digit" + counts),
       copied("7", "1 hexadecimal digit" + counts),
       1},
      {"a character that is no digit, at its position after blanks",
       {"-d", "  3F80000G"},
       "",
       bad("'G' at position 10 is not a hexadecimal digit"),
       copied("  3F80000G", "'G' at position 10 is not a hexadecimal digit"),
       1},
      {"a byte that is no printable character",
       {"-d", "3F\x01"},
       "",
       bad("byte 0x01 at position 3 is not a hexadecimal digit"),
       copied("3F\\x01", "byte 0x01 at position 3 is not a hexadecimal digit"),
       1},
      {"json from standard input, not copied",
       {"-d", "--format=json"},
       "3F8000\xC3\xA9\n",
       json_error(1, "3F8000\xC3\xA9", "IO-12",
                  "not a word to decode: byte 0xC3 at position 7 is not a hexadecimal digit"),
       "",
       1},
  });
}

TEST(InputChecks, StandardInputAsAnOperand) {
  expect_runs({
      {"read where it stands, its failures as in a run from standard input",
       {"1", "-", "2"},
       "1.5\n\nabc\n",
       kOne + kOneAndHalf + "*ERR* IO-07 value is not a valid number\r\n" + kTwo,
       "",
       1},
      {"json: lines of standard input numbered as its lines, operands by their place",
       {"--format=json", "1", "-", "1.5"},
       "\n1.5\n",
       json_value(1, "1", "0", kOneDigits, "3F800000", "7F000000") +
           json_value(2, "1.5", "0", kOneAndHalfDigits, "3FC00000", "7F400000") +
           json_value(3, "1.5", "0", kOneAndHalfDigits, "3FC00000", "7F400000"),
       "",
       0},
      {"read once: a second '-' finds its end", {"-", "-"}, "1.5\n", kOneAndHalf, "", 0},
      {"with -d",
       {"-d", "-"},
       "zz\n",
       "*ERR* IO-12 not a word to decode: 'z' at position 1 is "
       "not a hexadecimal digit\r\n",
       "",
       1},
      {"an open value at its end",
       {"-", "1"},
       "(1,\n",
       "*ERR* IO-09 end of file\r\n" + kOne,
       "",
       1},
      {"after --, still standard input", {"--", "-"}, "1\n", kOne, "", 0},
  });
}

// A layout name standing alone after the option is refused before anything is written to standard
// output, with status 2 rather than the 1 of a failed value. The advice gives the spelling that
// was typed first, short or long, and puts the name in lower case: "PIC24" becomes "pic24". After
// "--" the same kind of name is an ordinary word, so "half" fails at its first letter with status
// 1.
TEST(InputChecks, LayoutNameAfterDecodeIsAUsageError) {
  expect_runs({
      {"-d pic",
       {"-d", "pic", "80490FDB"},
       "",
       "",
       "fpshow: option '-d' takes its layout attached: '-dpic' or '--decode=pic', not 'pic' "
       "after it\n" +
           kTry,
       2},
      {"--decode in capitals",
       {"--decode", "PIC24", "7B4CCD"},
       "",
       "",
       "fpshow: option '--decode' takes its layout attached: '--decode=pic24' or '-dpic24', not "
       "'PIC24' after it\n" +
           kTry,
       2},
      {"at the end of a cluster",
       {"-xd", "double"},
       "",
       "",
       "fpshow: option '-d' takes its layout attached: '-ddouble' or '--decode=double', not "
       "'double' after it\n" +
           kTry,
       2},
      {"after --, a word as asked",
       {"-d", "--", "half"},
       "",
       "*ERR* IO-12 not a word to decode: 'h' at position 1 is not a hexadecimal digit\r\n",
       "fpshow: 'half': *ERR* IO-12 not a word to decode: 'h' at position 1 is not a hexadecimal "
       "digit\n",
       1},
  });
}

// A file in the working directory, removed at the end.
class FileOperand : public ::testing::Test {
 protected:
  // The temporary stream is destroyed at the end of the statement, which closes the file, so its
  // contents are written before the program starts.
  void SetUp() override { std::ofstream(kName) << "1.5\n"; }
  void TearDown() override { std::remove(kName); }
  // The name is relative, so the program must run in the test's own directory to find the file. It
  // does not start like a number, which gives the IO-07 report that the hint follows, and its
  // blanks show why the suggested command quotes it.
  static constexpr const char* kName = "numbers for the hint.txt";
};

TEST_F(FileOperand, GetsAHintAfterItsReport) {
  // The name is spelled out a second time in the suggested command, so a change of kName must be
  // made there too.
  const std::string hint = std::string("fpshow: '") + kName +
                           "' is a file: operands are read as values; to read the file, redirect "
                           "it: fpshow < 'numbers for the hint.txt'\n";
  // The file holds 1.5, but that value must not appear for it: the records in the first row come
  // from the second operand. On standard error the hint follows the copy of the report, in JSON as
  // well. The directory "." exists too, yet gets the report alone.
  expect_runs({
      {"after the copy of the report",
       {kName, "1.5"},
       "",
       "*ERR* IO-07 value is not a valid number\r\n" + kOneAndHalf,
       std::string("fpshow: '") + kName + "': *ERR* IO-07 value is not a valid number\n" + hint,
       1},
      {"in json",
       {"--format=json", kName},
       "",
       json_error(1, kName, "IO-07", "value is not a valid number"),
       std::string("fpshow: '") + kName + "': *ERR* IO-07 value is not a valid number\n" + hint,
       1},
      {"not for a directory",
       {"."},
       "",
       "*ERR* IO-07 value is not a valid number\r\n",
       "fpshow: '.': *ERR* IO-07 value is not a valid number\n",
       1},
  });
}

}  // namespace
}  // namespace fpshow::testing
