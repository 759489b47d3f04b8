// SPDX-License-Identifier: MIT
// The command-line scanner over a table with every kind of option, shown as
// the sequence of what it returns for each command line.
#include "program/option_scanner.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fpshow {
namespace {

constexpr OptionEntry kTable[] = {
    {1, 'a', "all", OptionArgument::kNone, nullptr, ""},
    {2, 'f', "file", OptionArgument::kRequired, "FILE", ""},
    {3, 'd', "decode", OptionArgument::kOptional, "KIND", ""},
    {4, '\0', "form", OptionArgument::kNone, nullptr, ""},
    {5, '\0', "format", OptionArgument::kRequired, "FORMAT", ""},
};

// "option 2=x", "option 1", "operand -0.1", "unrecognized --frob", ...
std::string scan(std::vector<std::string> arguments) {
  static char program[] = "prog";
  std::vector<char*> argv{program};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  OptionScanner scanner(kTable, static_cast<int>(argv.size()), argv.data());
  std::ostringstream shown;
  const char* separator = "";
  for (;;) {
    const ScannedArgument s = scanner.next();
    if (s.kind == ScannedArgument::Kind::kEnd) return shown.str();
    shown << separator;
    separator = ", ";
    const std::string_view text(s.text != nullptr ? s.text : "", s.text_length);
    switch (s.kind) {
      case ScannedArgument::Kind::kEnd:
        break;
      case ScannedArgument::Kind::kOption:
        shown << "option " << s.option->id;
        if (s.value != nullptr) shown << "=" << s.value;
        break;
      case ScannedArgument::Kind::kOperand:
        shown << "operand " << s.value;
        break;
      case ScannedArgument::Kind::kUnrecognizedLong:
        shown << "unrecognized " << text;
        break;
      case ScannedArgument::Kind::kInvalidShort:
        shown << "invalid " << text;
        break;
      case ScannedArgument::Kind::kAmbiguousLong:
        shown << "ambiguous " << text;
        break;
      case ScannedArgument::Kind::kUnexpectedValue:
        shown << "unexpected value for " << s.option->id;
        break;
      case ScannedArgument::Kind::kMissingValue:
        shown << "missing value for " << s.option->id << (s.given_long ? " long" : "");
        break;
    }
  }
}

TEST(OptionScanner, CommandLines) {
  const struct {
    std::vector<std::string> arguments;
    const char* scanned;
  } cases[] = {
      {{}, ""},
      {{"-a", "x", "--all"}, "option 1, operand x, option 1"},
      // Numbers and the lone hyphen are operands; "--" ends the options.
      {{"-0.1", "-.5", "-", "-e5"}, "operand -0.1, operand -.5, operand -, invalid e, invalid 5"},
      {{"--", "-a", "--all", "--"}, "operand -a, operand --all, operand --"},
      // Short options: clustered, the argument attached or next.
      {{"-aa"}, "option 1, option 1"},
      {{"-afx", "y"}, "option 1, option 2=x, operand y"},
      {{"-af", "-a"}, "option 1, option 2=-a"},
      {{"-f"}, "missing value for 2"},
      {{"-aq", "-a"}, "option 1, invalid q, option 1"},
      // An optional argument is attached or absent.
      {{"-dpic", "-d", "pic"}, "option 3=pic, option 3, operand pic"},
      {{"--decode=pic", "--decode", "pic"}, "option 3=pic, option 3, operand pic"},
      {{"--decode="}, "option 3="},
      // Long options: abbreviated, the argument after '=' or next.
      {{"--fi=x", "--fil", "y", "--file"}, "option 2=x, option 2=y, missing value for 2 long"},
      {{"--a", "--al=1"}, "option 1, unexpected value for 1"},
      {{"--file", "--all"}, "option 2=--all"},
      // An exact name wins over the longer names it begins.
      {{"--form", "--forma=json"}, "option 4, option 5=json"},
      {{"--for", "--fo=x", "--frob"}, "ambiguous --for, ambiguous --fo=x, unrecognized --frob"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scan(c.arguments), c.scanned) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace fpshow
