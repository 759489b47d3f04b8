// SPDX-License-Identifier: MIT
#include "numeric/word_field.hpp"

namespace fpshow {
namespace {

int hex_digit_value(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

WordFieldFault scan_word_field(const char* field, std::size_t length, WordLayout chosen,
                               WordField& out) noexcept {
  using Kind = WordFieldFault::Kind;
  if (length == 0) return {Kind::kEmpty};
  std::size_t prefix = 0;
  if (length >= 2 && field[0] == '0' && (field[1] == 'x' || field[1] == 'X')) prefix = 2;
  std::uint64_t word = 0;
  for (std::size_t k = prefix; k < length; ++k) {
    const int digit = hex_digit_value(field[k]);
    if (digit < 0) return {Kind::kNotHexDigit, k};
    word = word << 4 | static_cast<std::uint64_t>(digit);
  }
  const std::size_t digits = length - prefix;
  const WordLayoutEntry* layout = &word_layout(chosen);
  if (static_cast<std::size_t>(layout->hex_digits) != digits) {
    layout = nullptr;
    for (const WordLayoutEntry& entry : kWordLayouts) {
      if (static_cast<std::size_t>(entry.hex_digits) == digits && entry.default_for_width) {
        layout = &entry;
      }
    }
    if (layout == nullptr) return {Kind::kWrongDigitCount, 0, digits};
  }
  out.word = word;
  out.layout = layout->layout;
  return {};
}

}  // namespace fpshow
