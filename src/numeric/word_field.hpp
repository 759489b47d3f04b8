// SPDX-License-Identifier: MIT
#pragma once
// The text of a word to decode: 4, 6, 8 or 16 hexadecimal digits, either
// case, with or without a leading "0x" or "0X". A word as wide as the
// chosen layout's is in that layout; any other width is in the default
// layout of its width: 4 digits an IEEE half, 6 a truncated IEEE 24-bit
// word, 8 an IEEE single, 16 an IEEE double.
#include <cstddef>
#include <cstdint>

#include "numeric/word_decoding.hpp"

namespace fpshow {

struct WordField {
  std::uint64_t word = 0;
  WordLayout layout = WordLayout::kIeee;
};

// What a scan found wrong with a field, so that its message can say so.
struct WordFieldFault {
  enum class Kind : std::uint8_t {
    kNone,
    kEmpty,            // no character at all
    kNotHexDigit,      // `at`: the offset in the field of the first such character
    kWrongDigitCount,  // `digits`: how many there are, a count no layout has
  };
  Kind kind = Kind::kNone;
  std::size_t at = 0;
  std::size_t digits = 0;
};

// Scans field[0..length) into `out`; on a fault `out` is unchanged. A
// character that is no hexadecimal digit is found before a wrong count.
WordFieldFault scan_word_field(const char* field, std::size_t length, WordLayout chosen,
                               WordField& out) noexcept;

}  // namespace fpshow
