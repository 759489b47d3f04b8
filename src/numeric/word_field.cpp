// SPDX-License-Identifier: MIT
#include "numeric/word_field.hpp"

#include <array>

namespace fpshow {
namespace {

// The value of each byte as a hexadecimal digit of either case, 0xFF for
// the others: looked up, since the digits of a word mix the two runs
// 0-9 and A-F as no branch predicts.
constexpr std::array<std::uint8_t, 256> kHexDigitValues = [] {
  std::array<std::uint8_t, 256> values{};
  for (std::size_t c = 0; c < 256; ++c) {
    values[c] = c >= '0' && c <= '9'   ? static_cast<std::uint8_t>(c - '0')
                : c >= 'A' && c <= 'F' ? static_cast<std::uint8_t>(c - 'A' + 10)
                : c >= 'a' && c <= 'f' ? static_cast<std::uint8_t>(c - 'a' + 10)
                                       : std::uint8_t{0xFF};
  }
  return values;
}();

}  // namespace

WordFieldFault scan_word_field(const char* field, std::size_t length, WordLayout chosen,
                               WordField& out) noexcept {
  using Kind = WordFieldFault::Kind;
  if (length == 0) return {Kind::kEmpty};
  std::size_t prefix = 0;
  if (length >= 2 && field[0] == '0' && (field[1] == 'x' || field[1] == 'X')) prefix = 2;
  std::uint64_t word = 0;
  for (std::size_t k = prefix; k < length; ++k) {
    const std::uint8_t digit = kHexDigitValues[static_cast<unsigned char>(field[k])];
    if (digit == 0xFF) return {Kind::kNotHexDigit, k};
    word = word << 4 | digit;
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
