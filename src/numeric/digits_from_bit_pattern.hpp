// SPDX-License-Identifier: MIT
#pragma once
// The exponent and the 32 fraction digits read off the bit pattern of Y, for
// the values whose logarithm is far enough from an integer that the
// logarithm step cannot move its floor.
#include <bit>
#include <cstdint>

namespace fpshow {

// E = floor(q) and the first 32 binary digits of |Y| / 2^E, B(1) in bit 31.
struct PatternDigits {
  std::int32_t E;
  std::uint32_t digits;
};

// True, with `pattern` set, when |Y| = m 2^e is a normal double with m at
// least 2^-40 away from 1 and from 2; false, and nothing set, otherwise.
//
// Why E = e there: q is lambda / ln2_64 rounded to 53 bits, lambda the
// 64-bit rounding of ln2_64 log2 |Y|, so |q - log2 |Y|| is at most
// |log2 |Y|| (2^-64 + 2^-53 + 2^-117) < 1075 2^-52.99 < 2^-42.9. With
// m in [1 + 2^-40, 2 - 2^-40], log2 m lies in (2^-40, 1 - 2^-41), so q lies
// strictly between e and e + 1. Then |Y| / 2^E = m, whose first 32 digits
// are the top 32 bits of the 53-bit significand. Next to the powers of two
// (within about 2^-42.9 relative) the quotient can round to the power
// above, and only the logarithm step tells.
inline bool digits_from_bit_pattern(double Y, PatternDigits& pattern) noexcept {
  constexpr int kFractionBits = 52;
  constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
  constexpr std::uint64_t kFractionMask = kHiddenBit - 1;
  constexpr std::uint64_t kInfinity = std::uint64_t{0x7FF} << kFractionBits;
  // The fraction field f = (m - 1) 2^52 in [2^12, 2^52 - 2^12].
  constexpr std::uint64_t kMargin = std::uint64_t{1} << 12;
  const std::uint64_t magnitude = std::bit_cast<std::uint64_t>(Y) & ~(std::uint64_t{1} << 63);
  // Both ranges as one unsigned comparison each: biased exponent 1 to 2046,
  // and f - 2^12 (mod 2^52) at most 2^52 - 2^13.
  const bool normal = magnitude - kHiddenBit < kInfinity - kHiddenBit;
  const bool away = ((magnitude - kMargin) & kFractionMask) <= kHiddenBit - 2 * kMargin;
  if (!(normal & away)) return false;
  pattern.E = static_cast<std::int32_t>(magnitude >> kFractionBits) - 1023;
  const std::uint64_t significand = (magnitude & kFractionMask) | kHiddenBit;
  pattern.digits = static_cast<std::uint32_t>(significand >> (kFractionBits + 1 - 32));
  return true;
}

}  // namespace fpshow
