// SPDX-License-Identifier: MIT
#pragma once
// A command-line scanner with the conventions of getopt_long: short options
// clustered (-ab) with their argument attached or next (-fVALUE, -f VALUE),
// long options abbreviated to any unambiguous prefix with their argument
// after '=' or next (--opt=VALUE, --opt VALUE), options and operands in any
// order, "--" ending the options. An argument that is "-" alone, or starts
// with '-' followed by a digit or a point, is an operand: -0.1 is a number.
#include <cstddef>
#include <span>

namespace fpshow {

enum class OptionArgument : unsigned char {
  kNone,
  kRequired,  // attached or the next argument
  kOptional,  // attached only: -dVALUE, --decode=VALUE
};

struct OptionEntry {
  int id;
  char short_name;        // '\0' when the option has none
  const char* long_name;  // null when the option has none
  OptionArgument argument;
  const char* argument_name;  // shown in the help text: "FORMAT"
  const char* help;           // the option's line in the help text
};

struct ScannedArgument {
  enum class Kind : unsigned char {
    kOption,
    kOperand,
    kEnd,
    // Errors; `text` is what the message names.
    kUnrecognizedLong,  // text: the argument as given, "--frob=1"
    kInvalidShort,      // text: the option character
    kAmbiguousLong,     // text: the argument as given
    kUnexpectedValue,   // option: the long option given a value
    kMissingValue,      // option: the option, `text` "-f" or "--format" as given
  };

  Kind kind = Kind::kEnd;
  const OptionEntry* option = nullptr;  // kOption and the option errors
  const char* value = nullptr;          // kOption: its argument or null; kOperand: the operand
  const char* text = nullptr;
  std::size_t text_length = 0;
  bool given_long = false;  // kOption, kMissingValue: named by its long name
};

class OptionScanner {
 public:
  OptionScanner(std::span<const OptionEntry> options, int argc, char* const* argv) noexcept
      : options_(options), argc_(argc), argv_(argv) {}

  // The next option, operand, error or the end, in command-line order.
  ScannedArgument next() noexcept;

  // The argument the next call would scan, when it stands on its own (no
  // short-option cluster is left, the options have not ended); else null.
  const char* next_argument() const noexcept {
    if ((cluster_ != nullptr && *cluster_ != '\0') || options_ended_ || index_ >= argc_) {
      return nullptr;
    }
    return argv_[index_];
  }
  // Whether "--" has ended the options: every argument after it is an
  // operand.
  bool options_ended() const noexcept { return options_ended_; }

  // The long options that start with the prefix (for an ambiguity message),
  // in table order.
  template <class Visit>
  void for_each_match(const char* prefix, std::size_t length, Visit&& visit) const {
    for (const OptionEntry& option : options_) {
      if (matches_prefix(option, prefix, length)) visit(option);
    }
  }

 private:
  static bool matches_prefix(const OptionEntry& option, const char* prefix,
                             std::size_t length) noexcept;
  ScannedArgument scan_long(const char* argument) noexcept;
  ScannedArgument scan_short() noexcept;

  std::span<const OptionEntry> options_;
  int argc_;
  char* const* argv_;
  int index_ = 1;
  const char* cluster_ = nullptr;  // the rest of a short-option cluster
  bool options_ended_ = false;
};

}  // namespace fpshow
