// SPDX-License-Identifier: MIT
#include "program/command_line.hpp"

#include <array>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>

#include "numeric/word_layouts.hpp"
#include "platform/system_conventions.hpp"
#include "program/program_messages.hpp"

namespace fpshow {
namespace {

// Takes the arguments one at a time from an OptionScanner over kOptions and fills a CommandLine.
// Operands are collected as they come, an option is dispatched on its id, and keyword values are
// looked up in name tables by exact name or prefix. An error leaves a message in `error`, sets
// kUsageError and returns at once, so nothing after the bad argument is looked at. The layout
// tables are built at compile time from kWordLayouts, so a layout added there is accepted here as
// well.
enum OptionId : int {
  kDecodeOption,
  kExplainOption,
  kLayoutOption,
  kByteOrderOption,
  kFormatOption,
  kHelpOption,
  kVersionOption
};

// The id ties an entry to its case in read_command_line: an entry added here without a case there
// would be accepted and have no effect. Only -d has an optional value, so its case must expect a
// null one.
constexpr OptionEntry kOptions[] = {
    {kDecodeOption, 'd', "decode", OptionArgument::kOptional, "LAYOUT",
     "read hex words, not numbers (LAYOUT: see below)"},
    {kExplainOption, 'x', "explain", OptionArgument::kNone, nullptr,
     "also show exact values, the error and the bytes"},
    {kLayoutOption, '\0', "layout", OptionArgument::kRequired, "NAMES",
     "also show the word in each layout named (see below)"},
    {kByteOrderOption, '\0', "byte-order", OptionArgument::kRequired, "ORDER",
     "bytes of the IEEE words in -x: little (default) or big"},
    {kFormatOption, '\0', "format", OptionArgument::kRequired, "FORMAT",
     "write FORMAT: records (the default), tsv or json"},
    {kHelpOption, 'h', "help", OptionArgument::kNone, nullptr, "display this help and exit"},
    {kVersionOption, '\0', "version", OptionArgument::kNone, nullptr,
     "output version information and exit"},
};

template <class Value>
struct KeywordName {
  const char* name;
  Value value;
};

// The error text lists the valid arguments in the order of the table.
constexpr KeywordName<OutputFormat> kFormatNames[] = {
    {"records", OutputFormat::kRecords},
    {"tsv", OutputFormat::kTsv},
    {"json", OutputFormat::kJson},
};

constexpr KeywordName<ByteOrder> kByteOrderNames[] = {
    {"little", ByteOrder::kLittle},
    {"big", ByteOrder::kBig},
};

// The layouts a word may be read in: every one of the table.
constexpr auto kLayoutNames = [] {
  std::array<KeywordName<WordLayout>, std::size(kWordLayouts)> names{};
  std::size_t next = 0;
  // The names are literals: their text ends in a zero byte.
  for (const WordLayoutEntry& entry : kWordLayouts)
    names[next++] = {entry.name.data(), entry.layout};
  return names;
}();

// The layouts --layout may name, and `all` of them; kCount stands for all.
constexpr std::size_t kExtraLayouts = [] {
  std::size_t count = 0;
  for (const WordLayoutEntry& entry : kWordLayouts)
    count += is_extra_layout(entry.layout) ? 1u : 0u;
  return count;
}();
// One past the layouts, which index arrays of kWordLayoutCount elements. It must be expanded to
// real layouts before it reaches a LayoutSet or an array.
constexpr WordLayout kAllLayouts = static_cast<WordLayout>(kWordLayoutCount);
constexpr auto kExtraLayoutNames = [] {
  // One place more than there are extra layouts, for `all`; after the loop `next` is the index of
  // that last place.
  std::array<KeywordName<WordLayout>, kExtraLayouts + 1> names{};
  std::size_t next = 0;
  for (const WordLayoutEntry& entry : kWordLayouts) {
    if (is_extra_layout(entry.layout)) names[next++] = {entry.name.data(), entry.layout};
  }
  names[next] = {"all", kAllLayouts};
  return names;
}();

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
  // `option` must be set, so this serves only the kinds for which the scanner found an entry.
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
      // Cuts the bare name out of the argument: for "--ab=c" it starts at "ab" and has length 2,
      // so the value takes no part in the matching.
      const char* name = scanned.text + 2;
      const char* equals = std::strchr(name, '=');
      const std::size_t length =
          equals != nullptr ? static_cast<std::size_t>(equals - name) : std::strlen(name);
      scanner.for_each_match(name, length, [&](const OptionEntry& option) {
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
  // Reached only for the three kinds that are no error, which read_command_line handles itself.
  return {};
}

// A keyword, or an unambiguous prefix of one, as the GNU tools take the
// arguments of their keyword options.
template <class Value>
bool read_keyword(const ScannedArgument& scanned, std::string_view given,
                  std::span<const KeywordName<Value>> names, Value& value, std::string& error) {
  // A prefix of several names that are all longer forms of the shortest
  // of them is that one: "p" is pic, as it was before pic24 came.
  const KeywordName<Value>* found = nullptr;
  // Counts the names that begin with the given text, while `found` keeps the shortest of them.
  int matches = 0;
  for (const KeywordName<Value>& entry : names) {
    const std::string_view name(entry.name);
    if (name.substr(0, given.size()) != given) continue;
    ++matches;
    if (found == nullptr || name.size() < std::string_view(found->name).size()) found = &entry;
    // An exact name wins over longer ones, whatever was counted before it. No match is shorter
    // than the given text, so `found` already points to this entry.
    if (name.size() == given.size()) {
      matches = 1;
      break;
    }
  }
  // Several matches are still one choice when each begins with the shortest. An empty value shows
  // the other case: "--format=" matches all three names, the shortest is "tsv", and "records" does
  // not begin with it, so the argument stays ambiguous.
  if (matches > 1) {
    const std::string_view shortest(found->name);
    bool all_longer_forms = true;
    for (const KeywordName<Value>& entry : names) {
      const std::string_view name(entry.name);
      if (name.substr(0, given.size()) == given && name.substr(0, shortest.size()) != shortest) {
        all_longer_forms = false;
      }
    }
    if (all_longer_forms) matches = 1;
  }
  if (matches == 1) {
    value = found->value;
    return true;
  }
  error = (matches == 0 ? "invalid argument " : "ambiguous argument ") + quoted(given) + " for " +
          quoted(option_as_given(scanned)) + "\nvalid arguments are";
  // The separator is written before each name and chosen after the one preceding it: a space
  // first, then commas, and " and " once the last but one is written, as in 'records', 'tsv' and
  // 'json'. The index needs a table of two names or more.
  const char* separator = " ";
  for (const KeywordName<Value>& entry : names) {
    error += separator + quoted(entry.name);
    separator = &entry == &names[names.size() - 2] ? " and " : ", ";
  }
  error += "\n";
  return false;
}

// For a value that is present: a null one cannot be made into a string_view, so the case of -d
// checks for it before calling.
template <class Value>
bool read_keyword(const ScannedArgument& scanned, std::span<const KeywordName<Value>> names,
                  Value& value, std::string& error) {
  return read_keyword(scanned, std::string_view(scanned.value), names, value, error);
}

// NAME[,NAME]...: each a layout or `all`, in any order, repeats allowed.
bool read_layout_list(const ScannedArgument& scanned, LayoutSet& layouts, std::string& error) {
  // Names are only added to `layouts`, so a second --layout extends the first. On an error the
  // names before the bad one stay added, which does no harm as the caller then stops with a usage
  // error.
  std::string_view rest(scanned.value);
  for (;;) {
    const std::size_t comma = rest.find(',');
    WordLayout layout = WordLayout::kIeee;
    // Without a comma `comma` is npos, and substr takes all that is left. An empty name, as
    // between two commas, goes to read_keyword too, where it is a prefix of every entry.
    if (!read_keyword<WordLayout>(scanned, rest.substr(0, comma), kExtraLayoutNames, layout,
                                  error)) {
      return false;
    }
    // `all` is no layout of its own: it is replaced here by each extra layout of the table.
    if (layout == kAllLayouts) {
      for (const WordLayoutEntry& entry : kWordLayouts) {
        if (is_extra_layout(entry.layout)) layouts.add(entry.layout);
      }
    } else {
      layouts.add(layout);
    }
    if (comma == std::string_view::npos) return true;
    // After a trailing comma the rest is empty and is still read as one more name.
    rest.remove_prefix(comma + 1);
  }
}

// Whether the argument is a layout's name, in any case, as the next
// argument after -d would be, when it was meant as the option's: the
// option takes its value attached only, and no name is a hexadecimal word.
// `name` receives the name as the table spells it.
bool names_layout(const char* argument, std::string& name) {
  // Null when no argument follows the option.
  if (argument == nullptr) return false;
  const std::string_view given(argument);
  for (const WordLayoutEntry& entry : kWordLayouts) {
    if (entry.name.size() != given.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < given.size() && same; ++i) {
      const char c = given[i];
      // Only the argument is folded to lower case, and only its ASCII letters, so the table's
      // names must be in lower case to be found. A prefix does not count here, unlike in
      // read_keyword.
      same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == entry.name[i];
    }
    if (same) {
      name = std::string(entry.name);
      return true;
    }
  }
  return false;
}

// "-d pic": the value of -d must be attached, or pic is read as a word.
std::string detached_layout_error(const ScannedArgument& scanned, const std::string& name,
                                  const char* given) {
  const std::string short_form = "-d" + name;
  const std::string long_form = "--decode=" + name;
  // Puts the form the user chose first: `-d PIC` is answered with '-dpic' or '--decode=pic',
  // `--decode PIC` with the two the other way round. The last part repeats the argument as it was
  // typed.
  return join_text({"option ", quoted(option_as_given(scanned)), " takes its layout attached: ",
                    quoted(scanned.given_long ? long_form : short_form), " or ",
                    quoted(scanned.given_long ? short_form : long_form), ", not ", quoted(given),
                    " after it\n"});
}

}  // namespace

std::span<const OptionEntry> program_options() noexcept { return kOptions; }

CommandLine read_command_line(int argc, char* const* argv) {
  CommandLine line;
  OptionScanner scanner(kOptions, argc, argv);
  for (;;) {
    const ScannedArgument scanned = scanner.next();
    switch (scanned.kind) {
      case ScannedArgument::Kind::kEnd:
        // The request is still kRun here, because every path that changes it returns at once.
        return line;
      case ScannedArgument::Kind::kOperand:
        // Once the options have ended, the system's help switch is an operand like any other.
        if (!scanner.options_ended() && is_system_help_switch(scanned.value)) {
          line.request = CommandLine::Request::kShowHelp;
          return line;
        }
        // Only the pointer is kept, so the argument texts must outlive the CommandLine.
        line.operands.push_back(scanned.value);
        continue;
      case ScannedArgument::Kind::kOption:
        break;
      // Every other kind is an error of the scanner, which scan_error puts into words.
      default:
        line.request = CommandLine::Request::kUsageError;
        line.error = scan_error(scanner, scanned);
        return line;
    }
    switch (scanned.option->id) {
      case kFormatOption:
        if (!read_keyword<OutputFormat>(scanned, kFormatNames, line.format, line.error)) {
          line.request = CommandLine::Request::kUsageError;
          return line;
        }
        break;
      case kDecodeOption:
        line.values.decode = true;
        // Set afresh each time, so that a later -d without a value does not keep the layout of an
        // earlier one: `-dpic -d` reads IEEE words.
        line.values.decode_layout = WordLayout::kIeee;
        // Looked at only when no value is attached; with `-dpic` the next argument is left to the
        // scanner.
        if (std::string name;
            scanned.value == nullptr && names_layout(scanner.next_argument(), name)) {
          line.error = detached_layout_error(scanned, name, scanner.next_argument());
          line.request = CommandLine::Request::kUsageError;
          return line;
        }
        // A bare -d keeps the IEEE layout set above.
        if (scanned.value != nullptr &&
            !read_keyword<WordLayout>(scanned, kLayoutNames, line.values.decode_layout,
                                      line.error)) {
          line.request = CommandLine::Request::kUsageError;
          return line;
        }
        break;
      case kExplainOption:
        line.values.explain = true;
        break;
      case kLayoutOption:
        if (!read_layout_list(scanned, line.values.layouts, line.error)) {
          line.request = CommandLine::Request::kUsageError;
          return line;
        }
        break;
      case kByteOrderOption:
        if (!read_keyword<ByteOrder>(scanned, kByteOrderNames, line.values.byte_order,
                                     line.error)) {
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
