// SPDX-License-Identifier: MIT
#pragma once
// The texts of digits that the records, the line formats and the
// explanations compose: hexadecimal digits, four binary digits of a nibble,
// two hexadecimal digits of a byte. Made at compile time, looked up by
// value.
#include <array>
#include <cstddef>

namespace fpshow {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// The four binary digits of each nibble, its top bit first: 5 is "0101".
inline constexpr std::array<std::array<char, 4>, 16> kNibbleBinaryTexts = [] {
  std::array<std::array<char, 4>, 16> texts{};
  for (std::size_t v = 0; v < 16; ++v) {
    for (std::size_t k = 0; k < 4; ++k) texts[v][k] = (v >> (3 - k) & 1u) != 0 ? '1' : '0';
  }
  return texts;
}();

// The two upper-case hexadecimal digits of each byte: 205 is "CD".
inline constexpr std::array<std::array<char, 2>, 256> kByteHexTexts = [] {
  std::array<std::array<char, 2>, 256> texts{};
  for (std::size_t v = 0; v < 256; ++v) texts[v] = {kHexDigits[v >> 4], kHexDigits[v & 0xFu]};
  return texts;
}();

}  // namespace fpshow
