// SPDX-License-Identifier: MIT
#include "numeric/pic_word.hpp"

#include <bit>

namespace fpshow {

std::uint32_t rotate_word(std::uint32_t word, std::int32_t count) {
  // |count| taken in unsigned arithmetic, so that INT32_MIN has one.
  const std::uint32_t magnitude =
      count > 0 ? static_cast<std::uint32_t>(count) : 0u - static_cast<std::uint32_t>(count);
  const int places = static_cast<int>(magnitude % 32u);
  return count > 0 ? std::rotl(word, places) : std::rotr(word, places);
}

void make_pic_word(double Y, Word32& ieee_word, Word32& pic_word) {
  // Fraction bits and, in bit 7 of byte 2, the lowest exponent bit.
  for (int k = 0; k < 3; ++k) pic_word.set_byte(k, ieee_word.byte(k));
  ieee_word.set_bits(rotate_word(ieee_word.bits(), 1));
  // Byte 3 of the rotated word holds the eight exponent bits.
  pic_word.set_byte(3, ieee_word.byte(3));
  // The sign comes from Y and replaces the lowest exponent bit.
  const std::uint8_t middle = pic_word.byte(2);
  pic_word.set_byte(2, 0.0 > Y ? static_cast<std::uint8_t>(middle | 0x80u)
                               : static_cast<std::uint8_t>(middle & 0x7Fu));
}

}  // namespace fpshow
