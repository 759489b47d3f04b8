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
  const std::uint32_t ieee = ieee_word.bits();
  const std::uint32_t rotated = rotate_word(ieee, 1);
  // The fraction bits from the IEEE word, the exponent byte from the
  // rotated word's top byte, and in bit 23, in place of the lowest exponent
  // bit, the sign of Y.
  const std::uint32_t negative = 0.0 > Y ? 0x00800000u : 0u;
  pic_word.set_bits((ieee & 0x007FFFFFu) | (rotated & 0xFF000000u) | negative);
  ieee_word.set_bits(rotated);
}

}  // namespace fpshow
