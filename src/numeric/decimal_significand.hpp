// SPDX-License-Identifier: MIT
#pragma once
// The kept digits' integer N as a double: below 2^53 exactly; above, cut to
// 53 bits and rounded by the first bit cut off alone (a tie rounds up, the
// bits after it are not looked at). This is not round-to-nearest-even:
// 2^53 + 1 becomes 2^53 + 2.
#include <bit>
#include <cstdint>

namespace fpshow {

// 1 ≤ n < 2^64 (the conversion passes n < 10^17 < 2^57).
constexpr double significand_to_double(std::uint64_t n) noexcept {
  constexpr std::uint64_t kTwoTo53 = std::uint64_t{1} << 53;
  if (n < kTwoTo53) return static_cast<double>(n);
  // n has 54 to 64 bits; shift leaves its leading 53.
  const int shift = 64 - 53 - std::countl_zero(n);
  std::uint64_t m = n >> shift;  // 2^52 ≤ m < 2^53
  m += (n >> (shift - 1)) & 1u;  // m ≤ 2^53; 2^53 is the carry into a 54th bit
  // m and 2^shift are doubles exactly, and so is their product m·2^shift
  // (at most 53 significant bits, or a power of two): no rounding here.
  return static_cast<double>(m) * static_cast<double>(std::uint64_t{1} << shift);
}

}  // namespace fpshow
