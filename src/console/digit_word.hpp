// SPDX-License-Identifier: MIT
#pragma once
// 32 binary digits held in one word, as a record's values: where they stand
// among the values, and made into those values for the writers that take
// them one by one.
#include <cstddef>
#include <cstdint>

#include "console/output_value.hpp"

namespace fpshow {

// Values first .. first + 31 of a record: the bits of word from bit 31 down.
struct DigitWord {
  std::size_t first;
  std::uint32_t word;
};

// values[0 .. 31] = OutputValue::integer(digit) for the bits of word from
// bit 31 down, all eight bytes of each, a byte of the word at a time.
void spread_digit_word(std::uint32_t word, OutputValue* values) noexcept;

}  // namespace fpshow
