// SPDX-License-Identifier: MIT
#include "program/usage.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "fpshow_version.hpp"
#include "platform/system_conventions.hpp"
#include "platform/system_io.hpp"
#include "program/command_line.hpp"
#include "program/program_messages.hpp"

namespace fpshow {
namespace {

// Composes the program's texts about itself and writes each in a single request straight to
// descriptor 1 or 2, not through the console output object. The help text is this head, one line
// for each entry of the option table, the fixed tail and a pointer to the documentation. Help and
// version share one writer, whose status tells whether the write succeeded; a usage error keeps
// its own status whatever becomes of its write.
constexpr const char* kHelpHead =
    "Usage: fpshow [OPTION]... [NUMBER]...\n"
    "Show how each decimal NUMBER is held in binary floating point: its binary\n"
    "exponent and the first 32 binary digits of its fraction, its IEEE 754\n"
    "single-precision word, and the same value in the 32-bit PIC layout.\n"
    "With no NUMBER, read the numbers from standard input, one a line; in the\n"
    "records format without -d or -x the program then asks for each with\n"
    "\" ENTER Y: \".\n"
    "\n";

// Fixed text, unlike the option lines: a change to the layouts, their digits or the exit statuses
// must be made here by hand.
constexpr const char* kHelpTail =
    "\n"
    "Layouts (--layout=NAME[,NAME]..., --decode=NAME or -dNAME, the name\n"
    "attached; the first of the words of each width is the one --decode reads\n"
    "by default):\n"
    "  half      IEEE binary16, 4 digits: GPU and sensor data, float16\n"
    "  bfloat16  the top half of a single, 4 digits: machine learning\n"
    "  ieee      IEEE single, 8 digits (the IEEE FORMAT line)\n"
    "  pic       the 32-bit PIC layout, 8 digits (the PIC  FORMAT line)\n"
    "  ieee24    the truncated IEEE 24-bit word, 6 digits: the default float\n"
    "            of the 8-bit PIC C compilers\n"
    "  pic24     the 24-bit PIC word, 6 digits: exponent byte, sign, 15 bits\n"
    "  double    IEEE binary64, 16 digits: the word of Y itself\n"
    "  all       (--layout) every layout above but ieee and pic\n"
    "Bytes in -x: the IEEE words in the --byte-order, the PIC words always\n"
    "exponent byte first, as the compilers that use them store them.\n"
    "\n"
    "A NUMBER may begin with '-': -0.1 and -1e5 are numbers, not options.\n"
    "Every argument after '--' is a NUMBER; a NUMBER '-' reads standard input\n"
    "there. Text after a number that is not read is named on standard error.\n"
    "\n"
    "Exit status:\n"
    " 0  if every number was shown (with no NUMBER in the records format:\n"
    "    if the input ended),\n"
    " 1  if a number could not be shown, or reading or writing failed,\n"
    " 2  if the command line was wrong.\n"
    "\n";

// "      --format=FORMAT" or "  -h, --help": the option's names as the help
// text shows them.
std::string option_names(const OptionEntry& option) {
  std::string names = "  ";
  // Four blanks take the place of "-h, ", so that long names line up whether or not there is a
  // short one.
  names += option.short_name != '\0' ? std::string("-") + option.short_name + ", " : "    ";
  if (option.long_name != nullptr) names += std::string("--") + option.long_name;
  switch (option.argument) {
    case OptionArgument::kNone:
      break;
    case OptionArgument::kRequired:
      names += option.long_name != nullptr ? "=" : " ";
      names += option.argument_name;
      break;
    case OptionArgument::kOptional:
      // The brackets take in the '=' too: short name d, long name decode and argument NAME give "
      // -d, --decode[=NAME]", 21 characters.
      names += option.long_name != nullptr ? "[=" : "[";
      names += option.argument_name;
      names += "]";
      break;
  }
  return names;
}

int show_on_output(const std::string& text) {
  // A null result means success; otherwise it is the text of the failure.
  if (const char* failure = write_request(1, text.data(), text.size())) {
    // A reader that has gone ends the program quietly, as it ends a run.
    if (!reader_has_gone(failure)) write_program_message({"write error: ", failure});
    // The status is 1 even when the reader has gone and no message was written.
    return 1;
  }
  return 0;
}

}  // namespace

std::string help_text() {
  // A first pass finds the widest names, since the help column depends on all of them.
  std::size_t width = 0;
  for (const OptionEntry& option : program_options()) {
    width = std::max(width, option_names(option).size());
  }
  std::string text = kHelpHead;
  for (const OptionEntry& option : program_options()) {
    const std::string names = option_names(option);
    // At least two blanks follow the names, and the subtraction cannot wrap because width is the
    // largest size. With width 21, "  -h, --help" has 12 characters and gets 21 + 2 - 12 = 11
    // blanks.
    text += names + std::string(width + 2 - names.size(), ' ') + option.help + "\n";
  }
  return text + kHelpTail + documentation_pointer();
}

std::string version_text() {
  // Starting from a std::string makes each + a concatenation; two plain character pointers could
  // not be added.
  return std::string("fpshow ") + kVersion +
         "\n"
         "Copyright (c) 2026 The fpshow authors.\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

int show_help() { return show_on_output(help_text()); }

int show_version() { return show_on_output(version_text()); }

int show_usage_error(const std::string& message) {
  std::string_view rest(message);
  std::string text;
  // An empty message skips the loop and leaves only the pointer to --help.
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    text += "fpshow: ";
    text += rest.substr(0, end);
    text += "\n";
    // Without a further LF the rest becomes empty and the loop ends. An LF at the very end also
    // leaves nothing, so it adds no bare "fpshow: " line.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  text += "Try 'fpshow --help' for more information.\n";
  (void)write_request(2, text.data(), text.size());
  return kExitUsage;
}

}  // namespace fpshow
