// SPDX-License-Identifier: MIT
#pragma once
// The PIC layout of a single-precision word: exponent byte first, then the
// sign, then the 23 fraction bits.
#include <cstdint>

#include "numeric/word32.hpp"

namespace fpshow {

// Builds pic_word from ieee_word (as make_ieee_word left it) and the sign of
// Y, and leaves ieee_word rotated left by one bit. Cannot fail.
void make_pic_word(double Y, Word32& ieee_word, Word32& pic_word);

// Rotates word circularly: a positive count to the left by count mod 32, a
// zero or negative count to the right by |count| mod 32.
std::uint32_t rotate_word(std::uint32_t word, std::int32_t count);

}  // namespace fpshow
