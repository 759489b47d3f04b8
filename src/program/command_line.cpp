// SPDX-License-Identifier: MIT
#include "program/command_line.hpp"

#include <cstring>
#include <iterator>
#include <string_view>

#include "program/program_messages.hpp"

namespace fpshow {
namespace {

enum OptionId : int { kFormatOption, kHelpOption, kVersionOption };

constexpr OptionSpec kOptions[] = {
    {kFormatOption, '\0', "format", OptionArgument::kRequired, "FORMAT",
     "write FORMAT: records (the default), tsv or json"},
    {kHelpOption, 'h', "help", OptionArgument::kNone, nullptr, "display this help and exit"},
    {kVersionOption, '\0', "version", OptionArgument::kNone, nullptr,
     "output version information and exit"},
};

struct FormatName {
  const char* name;
  OutputFormat format;
};

constexpr FormatName kFormatNames[] = {
    {"records", OutputFormat::kRecords},
    {"tsv", OutputFormat::kTsv},
    {"json", OutputFormat::kJson},
};

std::string quoted(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 2);
  result += '\'';
  result += text;
  result += '\'';
  return result;
}

// How the option was named on the command line: "--format" or "-f".
std::string option_as_given(const ScannedArgument& scanned) {
  if (scanned.given_long) return "--" + std::string(scanned.option->long_name);
  return std::string("-") + scanned.option->short_name;
}

std::string scan_error(const OptionScanner& scanner, const ScannedArgument& scanned) {
  using Kind = ScannedArgument::Kind;
  const std::string_view text(scanned.text, scanned.text_length);
  switch (scanned.kind) {
    case Kind::kUnrecognizedLong:
      return join_text({"unrecognized option ", quoted(text), "\n"});
    case Kind::kInvalidShort:
      return join_text({"invalid option -- ", quoted(text), "\n"});
    case Kind::kAmbiguousLong: {
      std::string message = join_text({"option ", quoted(text), " is ambiguous; possibilities:"});
      const char* name = scanned.text + 2;
      const char* equals = std::strchr(name, '=');
      const std::size_t length =
          equals != nullptr ? static_cast<std::size_t>(equals - name) : std::strlen(name);
      scanner.for_each_match(name, length, [&](const OptionSpec& option) {
        message += " '--" + std::string(option.long_name) + "'";
      });
      return message + "\n";
    }
    case Kind::kUnexpectedValue:
      return join_text(
          {"option ", quoted(option_as_given(scanned)), " doesn't allow an argument\n"});
    case Kind::kMissingValue:
      if (scanned.given_long) {
        return join_text({"option ", quoted(option_as_given(scanned)), " requires an argument\n"});
      }
      return std::string("option requires an argument -- '") + scanned.option->short_name + "'\n";
    case Kind::kOption:
    case Kind::kOperand:
    case Kind::kEnd:
      break;
  }
  return {};
}

// A format name, or an unambiguous prefix of one, as the GNU tools take the
// arguments of their keyword options.
bool read_format(const ScannedArgument& scanned, OutputFormat& format, std::string& error) {
  const std::string_view given(scanned.value);
  const FormatName* found = nullptr;
  int matches = 0;
  for (const FormatName& entry : kFormatNames) {
    const std::string_view name(entry.name);
    if (name.substr(0, given.size()) != given) continue;
    found = &entry;
    ++matches;
    if (name.size() == given.size()) {
      matches = 1;
      break;
    }
  }
  if (matches == 1) {
    format = found->format;
    return true;
  }
  error = (matches == 0 ? "invalid argument " : "ambiguous argument ") + quoted(given) + " for " +
          quoted(option_as_given(scanned)) + "\nvalid arguments are";
  const char* separator = " ";
  for (const FormatName& entry : kFormatNames) {
    error += separator + quoted(entry.name);
    separator = &entry == &kFormatNames[std::size(kFormatNames) - 2] ? " and " : ", ";
  }
  error += "\n";
  return false;
}

}  // namespace

std::span<const OptionSpec> program_options() noexcept { return kOptions; }

CommandLine read_command_line(int argc, char* const* argv) {
  CommandLine line;
  OptionScanner scanner(kOptions, argc, argv);
  for (;;) {
    const ScannedArgument scanned = scanner.next();
    switch (scanned.kind) {
      case ScannedArgument::Kind::kEnd:
        return line;
      case ScannedArgument::Kind::kOperand:
        line.operands.push_back(scanned.value);
        continue;
      case ScannedArgument::Kind::kOption:
        break;
      default:
        line.request = CommandLine::Request::kUsageError;
        line.error = scan_error(scanner, scanned);
        return line;
    }
    switch (scanned.option->id) {
      case kFormatOption:
        if (!read_format(scanned, line.format, line.error)) {
          line.request = CommandLine::Request::kUsageError;
          return line;
        }
        break;
      case kHelpOption:
        line.request = CommandLine::Request::kShowHelp;
        return line;
      case kVersionOption:
        line.request = CommandLine::Request::kShowVersion;
        return line;
    }
  }
}

}  // namespace fpshow
