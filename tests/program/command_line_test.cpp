// SPDX-License-Identifier: MIT
// The command line end to end: arguments and standard input in, standard
// output, standard error and the exit status out, compared exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_case.hpp"
#include "program_runner.hpp"

namespace fpshow::testing {
namespace {

const std::string kTry = "Try 'fpshow --help' for more information.\n";

// The three records of a value, as the dialogue writes them.
std::string records(const char* e, const char* digits, const char* ieee, const char* pic) {
  // The exponent is not padded here, so callers pass it four characters wide: "  -4" gives " e =
  // -4". The records end in CR LF, unlike the messages on standard error, which end in a plain
  // newline.
  return std::string(" e = ") + e + "   f = " + digits + "\r\n IEEE FORMAT: " + ieee +
         "\r\n PIC  FORMAT: " + pic + "\r\n";
}

// 1.5 is binary 1.1 times 2^0, so the exponent byte is 127, or 7F. The IEEE word puts the sign bit
// ahead of that byte, the PIC word puts it just after, which is why the same fields read 3FC00000
// and 7F400000.
const std::string kOneAndHalf =
    records("   0", "1.100 0000 0000 0000 0000 0000 0000 0000", "3FC00000", "7F400000");
// The sign shows only in the two words, not in e or the digits. The digits run to 32 bits while a
// word keeps 24: the bits cut off begin with 1, so CCCCCC is rounded up to CCCCCD.
const std::string kMinusTenth =
    records("  -4", "1.100 1100 1100 1100 1100 1100 1100 1100", "BDCCCCCD", "7BCCCCCD");
// The exponent byte is 127 + 16 = 143, or 8F. In the PIC word it stands whole at the front, and
// the sign bit makes the next byte C3 instead of 43.
const std::string kMinus1e5 =
    records("  16", "1.100 0011 0101 0000 0000 0000 0000 0000", "C7C35000", "8FC35000");
const std::string kMinusHalf =
    records("  -1", "1.000 0000 0000 0000 0000 0000 0000 0000", "BF000000", "7E800000");
// The leading 8 of the PIC word is the exponent byte 127 + 1 = 80, not a sign: the value is
// positive.
const std::string kTwo =
    records("   1", "1.000 0000 0000 0000 0000 0000 0000 0000", "40000000", "80000000");
const std::string kMalformed = "*ERR* IO-07 value is not a valid number\r\n";

// A row has all nine columns whatever its type: a value leaves label and message empty, an error
// leaves e, digits, ieee and pic empty.
const std::string kTsvHeader = "type\tline\tinput\te\tdigits\tieee\tpic\tlabel\tmessage\n";
const std::string kTsvOneAndHalf =
    "value\t1\t1.5\t0\t11000000000000000000000000000000\t3FC00000\t7F400000\t\t\n";
// Unlike a TSV row, a JSON object leaves out the fields that do not apply. The digits come without
// the point and spaces of the dialogue's record.
const std::string kJsonOneAndHalf =
    R"({"type":"value","line":1,"input":"1.5","e":0,"digits":"11000000000000000000000000000000",)"
    R"("ieee":"3FC00000","pic":"7F400000"})"
    "\n";

// A usage error gives status 2 and leaves standard output empty, even with a good number ahead of
// it: "1.5 --frob" writes no records. The first wrong argument is the one reported, so --frob wins
// over a later --help. Abbreviations match by prefix: the empty name in "--=x" begins all seven
// long options, and an empty format name all three formats, so both are ambiguous, not unknown.
TEST(CommandLine, UsageErrors) {
  const auto usage = [](const std::string& message) { return "fpshow: " + message + "\n" + kTry; };
  const std::string bad_format = "\nfpshow: valid arguments are 'records', 'tsv' and 'json'";
  expect_runs({
      {"unknown long option", {"--frob"}, "", "", usage("unrecognized option '--frob'"), 2},
      {"unknown long option with a value",
       {"--frob=1"},
       "",
       "",
       usage("unrecognized option '--frob=1'"),
       2},
      {"unknown short option", {"-q"}, "", "", usage("invalid option -- 'q'"), 2},
      {"unknown short option ahead of -h", {"-qh"}, "", "", usage("invalid option -- 'q'"), 2},
      {"unknown option after a number",
       {"1.5", "--frob"},
       "",
       "",
       usage("unrecognized option '--frob'"),
       2},
      {"error before --help",
       {"--frob", "--help"},
       "",
       "",
       usage("unrecognized option '--frob'"),
       2},
      {"missing format", {"--format"}, "", "", usage("option '--format' requires an argument"), 2},
      {"missing format, abbreviated",
       {"--fo"},
       "",
       "",
       usage("option '--format' requires an argument"),
       2},
      {"bad format name",
       {"--format=xml", "1.5"},
       "",
       "",
       usage("invalid argument 'xml' for '--format'" + bad_format),
       2},
      {"format names are case-sensitive",
       {"--format", "JSON"},
       "",
       "",
       usage("invalid argument 'JSON' for '--format'" + bad_format),
       2},
      {"empty format name",
       {"--format="},
       "",
       "",
       usage("ambiguous argument '' for '--format'" + bad_format),
       2},
      {"argument to --help",
       {"--help=1"},
       "",
       "",
       usage("option '--help' doesn't allow an argument"),
       2},
      {"argument to --version, abbreviated",
       {"--vers=2"},
       "",
       "",
       usage("option '--version' doesn't allow an argument"),
       2},
      {"ambiguous abbreviation",
       {"--=x"},
       "",
       "",
       usage("option '--=x' is ambiguous; possibilities: '--decode' '--explain' '--layout' "
             "'--byte-order' '--format' '--help' '--version'"),
       2},
  });
}

TEST(CommandLine, Operands) {
  expect_runs({
      {"one number", {"1.5"}, "", kOneAndHalf, "", 0},
      {"negative numbers are not options",
       {"-0.1", "-1e5", "-.5"},
       "",
       kMinusTenth + kMinus1e5 + kMinusHalf,
       "",
       0},
      {"standard input is not read", {"1.5"}, "2\n", kOneAndHalf, "", 0},
      {"failures between numbers",
       {"1.5", "abc", "0", "2"},
       "",
       kOneAndHalf + kMalformed + "*ERR* LI-04 logarithm of zero\r\n" + kTwo,
       "fpshow: 'abc': *ERR* IO-07 value is not a valid number\n"
       "fpshow: '0': *ERR* LI-04 logarithm of zero\n",
       1},
      {"options after -- are numbers",
       {"--", "-h", "1.5"},
       "",
       kMalformed + kOneAndHalf,
       "fpshow: '-h': *ERR* IO-07 value is not a valid number\n",
       1},
      {"an option after the numbers", {"1.5", "--format=records"}, "", kOneAndHalf, "", 0},
      {"an operand read as a line, but a null value repeats no number before it",
       {"1.5", ",", " 3*2 "},
       "",
       kOneAndHalf + "*ERR* IO-08 no number given\r\n" + kTwo,
       "fpshow: ',': *ERR* IO-08 no number given\n",
       1},
      {"an empty operand holds no number",
       {"", "1.5"},
       "",
       "*ERR* IO-08 no number given\r\n" + kOneAndHalf,
       "fpshow: '': *ERR* IO-08 no number given\n",
       1},
      {"tsv",
       {"--format=tsv", "1.5", "abc"},
       "",
       kTsvHeader + kTsvOneAndHalf + "error\t2\tabc\t\t\t\t\tIO-07\tvalue is not a valid number\n",
       "fpshow: 'abc': *ERR* IO-07 value is not a valid number\n",
       1},
      {"json, the format as the next argument, abbreviated",
       {"--format", "j", "1.5", "1e39"},
       "",
       kJsonOneAndHalf +
           R"({"type":"error","line":2,"input":"1e39","label":"KO-02","message":"floating-point overflow"})"
           "\n",
       "fpshow: '1e39': *ERR* KO-02 floating-point overflow\n",
       1},
      {"the last --format wins",
       {"--format=tsv", "--form=json", "1.5"},
       "",
       kJsonOneAndHalf,
       "",
       0},
      {"json escapes",
       {"--format=json", "\"\\\t\x01\xC3\xA9\xC3\xBF"},
       "",
       R"({"type":"error","line":1,"input":"\"\\\t\u0001)"
       "\xC3\xA9\xC3\xBF"
       R"(","label":"IO-07","message":"value is not a valid number"})"
       "\n",
       // Control characters escaped in the copy, so that it stays one line.
       "fpshow: '\"\\\\\\t\\x01\xC3\xA9\xC3\xBF': *ERR* IO-07 value is not a valid number\n",
       1},
      // Each byte that is not UTF-8 (a lone FF, a cut three-byte sequence)
      // is one replacement character; the bytes follow, exactly.
      {"json input that is not UTF-8",
       {"--format=json", "\xC3\xA9\xFF\xE2\x82"},
       "",
       R"({"type":"error","line":1,"input":")"
       "\xC3\xA9\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
       R"(","input_bytes":"C3A9FFE282","label":"IO-07","message":"value is not a valid number"})"
       "\n",
       "fpshow: '\xC3\xA9\xFF\xE2\x82': *ERR* IO-07 value is not a valid number\n",
       1},
      {"tsv escapes",
       {"--format=tsv", "\\\t\n\r\x01\xC3\xA9\xFF"},
       "",
       kTsvHeader + "error\t1\t\\\\\\t\\n\\r\\x01\xC3\xA9\\xFF\t\t\t\t\tIO-07\tvalue is not a "
                    "valid number\n",
       "fpshow: '\\\\\\t\\n\\r\\x01\xC3\xA9\xFF': *ERR* IO-07 value is not a valid number\n",
       1},
  });
}

TEST(CommandLine, StandardInput) {
  expect_runs({
      {"--format=records is the dialogue",
       {"--format=records"},
       "1.5\n",
       " ENTER Y: " + kOneAndHalf + " ENTER Y: *ERR* IO-09 end of file\r\n",
       "",
       0},
      {"the dialogue's failure on standard error with its line number",
       {},
       "1.5\n\n   \nabc\n2\n",
       " ENTER Y: " + kOneAndHalf + " ENTER Y: " + kMalformed,
       "fpshow: line 4: *ERR* IO-07 value is not a valid number\n",
       1},
      {"json lines numbered as the input, blank lines passed over, going on after failures",
       {"--format=json"},
       "1.5\nabc\n\n (1,2) \n",
       kJsonOneAndHalf +
           R"({"type":"error","line":2,"input":"abc","label":"IO-07","message":"value is not a valid number"})"
           "\n"
           R"({"type":"error","line":4,"input":" (1,2) ","label":"IO-11","message":"logical, character or complex value where a real number is expected"})"
           "\n",
       "",
       1},
      {"tsv, the end of input is no failure",
       {"--format=tsv"},
       "1.5",
       kTsvHeader + kTsvOneAndHalf,
       "",
       0},
      {"tsv of no input is its header", {"--format=tsv"}, "", kTsvHeader, "", 0},
      {"json of no input is nothing", {"--format=json"}, "\n\n", "", "", 0},
  });
}

// Failures of the streams end a line-format run: a failed read is an error
// line for the line it was to read; a failed write cannot be one, so the
// report is on standard error only.
TEST(CommandLine, StreamFailuresInLineFormats) {
  // A directory can be opened for reading, but reading from it fails, so the error comes from the
  // first read and not from the opening.
  const ProgramRun unreadable =
      run_program("", RunOptions{.stdin_path = "/", .arguments = {"--format=json"}});
  // Nothing was read, so the input is empty, and the line is 1, the one that was being waited for.
  EXPECT_EQ(unreadable.out,
            R"({"type":"error","line":1,"input":"","label":"IO-09","message":"Is a directory"})"
            "\n");
  EXPECT_EQ(unreadable.err, "");
  EXPECT_EQ(unreadable.exit_status, 1);

  // /dev/full accepts the opening and refuses the writes with "No space left on device".
  for (const char* format : {"--format=json", "--format=tsv"}) {
    const ProgramRun full =
        run_program("", RunOptions{.stdout_path = "/dev/full", .arguments = {format, "1", "2"}});
    // Only this part of the message is required; the text around it is left open.
    EXPECT_NE(full.err.find("*ERR* IO-09 No space left on device"), std::string::npos) << full.err;
    EXPECT_EQ(full.exit_status, 1) << format;
  }
}

// --help, -h and every abbreviation of --help write the same text, ahead of
// anything after them; --version its version and licence lines.
TEST(CommandLine, HelpAndVersion) {
  const ProgramRun help = run_program("", RunOptions{.arguments = {"--help"}});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_EQ(help.err, "");
  // Searching backwards from position 0 can match only at the very start, so 0 means that the help
  // begins with this line.
  EXPECT_EQ(help.out.rfind("Usage: fpshow [OPTION]... [NUMBER]...\n", 0), 0u) << help.out;
  // The leading newline ties each text to the start of a line, so the indentation of the options
  // is checked too.
  for (const char* needed : {"\n      --format=FORMAT  ", "\n  -h, --help  ", "\n      --version  ",
                             "\nExit status:\n", "\nFull documentation: man fpshow\n"}) {
    EXPECT_NE(help.out.find(needed), std::string::npos) << needed;
  }
  // Arguments are taken in order, and help ends the run at once: "-hq" never reaches the bad q,
  // whereas "-qh" is a usage error. The 1.5 ahead of -h writes no records, as the output must
  // equal the plain help.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"-h"}, {"--he"}, {"1.5", "-h", "--frob"}, {"-hq"}}) {
    const ProgramRun run = run_program("", RunOptions{.arguments = arguments});
    EXPECT_EQ(run.out, help.out) << arguments[0];
    EXPECT_EQ(run.exit_status, 0) << arguments[0];
  }
  // "/?" is the help on Windows alone: here it is an operand like any
  // other path, and the help text names the man page.
  const ProgramRun slash = run_program("", RunOptions{.arguments = {"/?"}});
  EXPECT_EQ(slash.out.find("Usage:"), std::string::npos) << slash.out;
  EXPECT_NE(slash.out.find("*ERR* "), std::string::npos) << slash.out;
  // Status 1 is that of an operand without a valid number; an unknown option would give 2.
  EXPECT_EQ(slash.exit_status, 1);
  // The text is 31 characters long with its newline, so this checks that the help ends with it;
  // the search above finds it anywhere.
  EXPECT_EQ(help.out.substr(help.out.size() - 31), "Full documentation: man fpshow\n");

  // The first of the two options decides: the --help behind --version adds nothing to the output.
  const ProgramRun version = run_program("", RunOptions{.arguments = {"--version", "--help"}});
  EXPECT_EQ(version.out, std::string("fpshow ") + FPSHOW_PROJECT_VERSION +
                             "\n"
                             "Copyright (c) 2026 The fpshow authors.\n"
                             "License MIT: <https://opensource.org/licenses/MIT>.\n"
                             "This is free software: you are free to change and redistribute it.\n"
                             "There is NO WARRANTY, to the extent permitted by law.\n");
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.exit_status, 0);

  // Output that cannot be written makes even --version fail. The status is 1, and the hint to try
  // --help is absent because the command line itself was right.
  const ProgramRun full =
      run_program("", RunOptions{.stdout_path = "/dev/full", .arguments = {"--version"}});
  EXPECT_EQ(full.err, "fpshow: write error: No space left on device\n");
  EXPECT_EQ(full.exit_status, 1);
}

}  // namespace
}  // namespace fpshow::testing
