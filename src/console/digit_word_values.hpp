// SPDX-License-Identifier: MIT
#pragma once
// 32 binary digits held in one word, as a record's values: where they stand
// among the values, and made into those values (4-byte integers 0 and 1,
// eight at a time from a table) for the writers that take them one by one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/output_value.hpp"

namespace fpshow {

// Values first .. first + 31 of a record: the bits of word from bit 31 down.
struct DigitWord {
  std::size_t first;
  std::uint32_t word;
};

namespace detail {
using EightDigitValues = std::array<OutputValue, 8>;

// The digits of every byte as values, most significant first (16 KB).
inline constexpr std::array<EightDigitValues, 256> kByteDigitValues = [] {
  std::array<EightDigitValues, 256> table{};
  for (std::size_t n = 0; n < 256; ++n) {
    for (std::size_t b = 0; b < 8; ++b)
      table[n][b] = OutputValue::integer(static_cast<std::int32_t>((n >> (7 - b)) & 1u));
  }
  return table;
}();
}  // namespace detail

// values[0 .. 31] = OutputValue::integer(digit) for the bits of word from
// bit 31 down: what setting each one from its digit gives, all eight bytes.
// The four bytes written out, not looped over: a loop costs a third more.
inline void spread_digit_word(std::uint32_t word, OutputValue* values) noexcept {
  constexpr std::size_t kSize = sizeof(detail::EightDigitValues);
  static_assert(kSize == 8 * sizeof(OutputValue));
  const auto& table = detail::kByteDigitValues;
  std::memcpy(static_cast<void*>(values), table[word >> 24].data(), kSize);
  std::memcpy(static_cast<void*>(values + 8), table[(word >> 16) & 0xFFu].data(), kSize);
  std::memcpy(static_cast<void*>(values + 16), table[(word >> 8) & 0xFFu].data(), kSize);
  std::memcpy(static_cast<void*>(values + 24), table[word & 0xFFu].data(), kSize);
}

}  // namespace fpshow
