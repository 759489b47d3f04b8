// SPDX-License-Identifier: MIT
#pragma once
// The storage of the conversion cycle. It lives for the whole run; nothing
// is allocated per turn.
#include <array>
#include <cstdint>

#include "numeric/word32.hpp"

namespace fpshow {

// B(1) to B(32); B(I) is the binary digit of weight 2^(1-I). Index 0 is unused
// so that the code reads like the digit numbering.
using DigitArray = std::array<std::int32_t, 33>;

inline constexpr std::int32_t kDigitCount = 32;

struct CycleStorage {
  double Y = 0.0;  // +0 before the first read: a null first value analyses zero
  std::int32_t E = 0;
  // The quotient, the remainder and the digits of the general analysis. A
  // dialogue turn that reads E and the digits off Y's bit pattern passes
  // its digits straight to the record and leaves these as they were: no
  // one reads them after the turn.
  double L = 0.0;
  double F = 0.0;
  DigitArray B{};
  std::int32_t N = kDigitCount;
  Word32 ieee_word;
  Word32 pic_word;
};

}  // namespace fpshow
