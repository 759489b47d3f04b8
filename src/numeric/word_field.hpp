// SPDX-License-Identifier: MIT
#pragma once
// The text of a word to decode: 8 or 16 hexadecimal digits, either case,
// with or without a leading "0x" or "0X". Eight digits are a single-
// precision word (IEEE or PIC, as asked), sixteen an IEEE double.
#include <cstddef>
#include <cstdint>

#include "numeric/word_decoding.hpp"

namespace fpshow {

struct WordField {
  std::uint64_t word = 0;
  WordLayout layout = WordLayout::kIeee;
};

// False when field[0..length) is not such a word; then `out` is unchanged.
bool scan_word_field(const char* field, std::size_t length, WordLayout eight_digits,
                     WordField& out) noexcept;

}  // namespace fpshow
