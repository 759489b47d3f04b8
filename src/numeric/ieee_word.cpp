// SPDX-License-Identifier: MIT
#include "numeric/ieee_word.hpp"

#include <bit>
#include <cstdint>

#include "numeric/arithmetic_fault.hpp"
#include "numeric/rounded_shift.hpp"

namespace fpshow {

void make_ieee_word(double Y, Word32& ieee_word) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(Y);
  const std::uint32_t sign = static_cast<std::uint32_t>(bits >> 32) & 0x80000000u;
  const std::uint64_t magnitude = bits & ~(std::uint64_t{1} << 63);
  // As unsigned integers, the bit patterns of non-negative doubles (and of
  // infinity and NaN above them) are ordered as their values.
  constexpr std::uint64_t kSmallestNormal = std::uint64_t{1023 - 126} << 52;  // 2^-126
  constexpr std::uint64_t kOverflowLimit = 0x47EFFFFFF0000000u;               // 2^128 - 2^103
  static_assert(kOverflowLimit == std::bit_cast<std::uint64_t>(0x1p128 - 0x1p103));
  if (magnitude >= kSmallestNormal) {
    if (magnitude >= kOverflowLimit) raise_arithmetic_fault(ArithmeticFault::kOverflow);
    // Normal range: the double's pattern cut to 24 significant bits,
    // rounded to nearest, ties to even: adding half a unit less one, plus
    // the kept lowest bit, carries exactly when the cut bits exceed the
    // half or equal it below an odd bit. A carry out of the fraction steps
    // the exponent, as rounding up to the next binade does. Then the
    // exponent bias goes from 1023 to 127.
    const std::uint64_t rounded =
        magnitude + ((std::uint64_t{1} << 28) - 1) + ((magnitude >> 29) & 1u);
    const std::uint64_t pattern = (rounded >> 29) - (std::uint64_t{1023 - 127} << 23);
    ieee_word.set_bits(sign | static_cast<std::uint32_t>(pattern));
    return;
  }
  const int biased = static_cast<int>(magnitude >> 52);
  if (biased == 0) {  // double denormals and zero are far below 2^-150
    ieee_word.set_bits(sign);
    return;
  }
  // Denormal range: units of 2^-149, |Y| / 2^-149 = M 2^(e + 97) with
  // |Y| = M 2^(e - 52), 2^52 <= M < 2^53. A rounding up to 2^23 is the
  // smallest normal, whose pattern is that same integer.
  const std::uint64_t M = (magnitude & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e = biased - 1023;
  ieee_word.set_bits(sign | static_cast<std::uint32_t>(round_shifted(M, -(e + 97))));
}

}  // namespace fpshow
