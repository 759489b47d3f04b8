// SPDX-License-Identifier: MIT
#pragma once
// An integer divided by a power of two and rounded to nearest, ties to
// even: the one rounding of every narrower word made from Y.
#include <cstdint>

namespace fpshow {

// value / 2^shift rounded to nearest, ties to even; a shift of 0 or less is
// exact (value < 2^53 then, so that the shift left keeps every bit).
inline std::uint64_t round_shifted(std::uint64_t value, int shift) noexcept {
  if (shift <= 0) return value << -shift;
  if (shift >= 64) return 0;  // value < 2^53 <= 2^(shift - 1): below half a unit
  const std::uint64_t kept = value >> shift;
  const std::uint64_t rest = value & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return (rest > half || (rest == half && (kept & 1u) != 0)) ? kept + 1 : kept;
}

}  // namespace fpshow
