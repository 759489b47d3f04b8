// SPDX-License-Identifier: MIT
#include "program/option_scanner.hpp"

#include <cstring>

namespace fpshow {
namespace {

// Walks argv once, handing back one item for each call of next(). The state between calls is the
// index of the next unread argument, the unread rest of a short-option cluster, and whether "--"
// has been seen. A pending cluster is finished before another argument is taken. Results point
// into argv and the option table, and nothing is copied.
bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// Not an option: an operand such as "-0.1", "-.5" or "-", or any argument
// not starting with '-'.
bool is_operand(const char* argument) noexcept {
  if (argument[0] != '-') return true;
  return argument[1] == '\0' || is_digit(argument[1]) || argument[1] == '.';
}

}  // namespace

bool OptionScanner::matches_prefix(const OptionEntry& option, const char* prefix,
                                   std::size_t length) noexcept {
  // The prefix holds no NUL within its length, so a match proves that long_name has at least that
  // many characters.
  return option.long_name != nullptr && std::strncmp(option.long_name, prefix, length) == 0;
}

ScannedArgument OptionScanner::next() noexcept {
  if (cluster_ != nullptr && *cluster_ != '\0') return scan_short();
  cluster_ = nullptr;
  // The default kind is kEnd, so further calls keep returning the end.
  if (index_ >= argc_) return {};
  const char* argument = argv_[index_++];
  ScannedArgument operand;
  operand.kind = ScannedArgument::Kind::kOperand;
  operand.value = argument;
  if (options_ended_ || is_operand(argument)) return operand;
  if (std::strcmp(argument, "--") == 0) {
    options_ended_ = true;
    // Recurs once at most: with options_ended_ set, the next argument returns as an operand, even
    // another "--".
    return next();
  }
  if (argument[1] == '-') return scan_long(argument);
  cluster_ = argument + 1;
  return scan_short();
}

ScannedArgument OptionScanner::scan_long(const char* argument) noexcept {
  using Kind = ScannedArgument::Kind;
  const char* name = argument + 2;
  const char* equals = std::strchr(name, '=');
  const std::size_t length =
      equals != nullptr ? static_cast<std::size_t>(equals - name) : std::strlen(name);

  // An exact name wins over the options it is a prefix of.
  const OptionEntry* found = nullptr;
  int matches = 0;
  for (const OptionEntry& option : options_) {
    if (!matches_prefix(option, name, length)) continue;
    // The character after the matched part is the terminator only when the whole name was given.
    if (option.long_name[length] == '\0') {
      found = &option;
      matches = 1;
      break;
    }
    found = &option;
    ++matches;
  }

  ScannedArgument result;
  result.text = argument;
  result.text_length = std::strlen(argument);
  if (matches == 0) {
    result.kind = Kind::kUnrecognizedLong;
    return result;
  }
  if (matches > 1) {
    result.kind = Kind::kAmbiguousLong;
    return result;
  }
  result.option = found;
  result.given_long = true;
  switch (found->argument) {
    case OptionArgument::kNone:
      result.kind = equals != nullptr ? Kind::kUnexpectedValue : Kind::kOption;
      return result;
    case OptionArgument::kOptional:
      result.kind = Kind::kOption;
      result.value = equals != nullptr ? equals + 1 : nullptr;
      return result;
    case OptionArgument::kRequired:
      if (equals != nullptr) {
        result.value = equals + 1;
      } else if (index_ < argc_) {
        // Taken whatever it looks like: in "--format --help" the value is "--help".
        result.value = argv_[index_++];
      } else {
        result.kind = Kind::kMissingValue;
        return result;
      }
      result.kind = Kind::kOption;
      return result;
  }
  return result;
}

ScannedArgument OptionScanner::scan_short() noexcept {
  using Kind = ScannedArgument::Kind;
  const char c = *cluster_++;
  ScannedArgument result;
  // Points at the option character itself, inside argv, with a length of 1 because the rest of the
  // cluster follows it.
  result.text = cluster_ - 1;
  result.text_length = 1;
  for (const OptionEntry& option : options_) {
    if (option.short_name == '\0' || option.short_name != c) continue;
    result.option = &option;
    result.kind = Kind::kOption;
    // cluster_ stays set, so the next call goes on with the following letter: "-xh" gives x, then
    // h.
    if (option.argument == OptionArgument::kNone) return result;
    // The rest of the cluster is the argument.
    if (*cluster_ != '\0') {
      // In "-dpic" the value is "pic"; in "-dx" it is "x", not a second option.
      result.value = cluster_;
    } else if (option.argument == OptionArgument::kRequired) {
      if (index_ >= argc_) {
        result.kind = Kind::kMissingValue;
        cluster_ = nullptr;
        return result;
      }
      result.value = argv_[index_++];
    }
    // The value used up the cluster, so its letters must not be scanned as options.
    cluster_ = nullptr;
    return result;
  }
  result.kind = Kind::kInvalidShort;
  return result;
}

}  // namespace fpshow
