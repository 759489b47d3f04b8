// SPDX-License-Identifier: MIT
#pragma once
// Up to eight decimal digits read from one 64-bit word of text at once: how
// many of its bytes, from the first, are digits, and the value of the first
// ones, in a word of byte_lanes: little-endian 64-bit targets only;
// elsewhere the digits are read one at a time.
#include <bit>
#include <cstdint>

#include "numeric/byte_lanes.hpp"

namespace fpshow {

inline constexpr bool kEightDigitsAtOnce = byte_lanes::kTextByWords;

namespace eight_digits {

using byte_lanes::kOnes;

// The word with '0' taken from every byte: digits become 0 to 9, no other
// byte does (an exclusive or, so no borrow crosses between bytes).
constexpr std::uint64_t digit_values(std::uint64_t word) noexcept { return word ^ (kOnes * '0'); }

// How many bytes of the word, from the first, are digits: 0 to 8. Only the
// first byte of 10 or more is sought, so the bytes need no mask against the
// carries of the addition: a carry leaves only a byte of 0x8A or more, which
// its own high bit marks, and enters only the bytes after it.
constexpr int digit_run(std::uint64_t values) noexcept {
  const std::uint64_t others = ((values + (0x80 - 10) * kOnes) | values) & byte_lanes::kHighBits;
  return others == 0 ? 8 : std::countr_zero(others) / 8;
}

// The number that the first count digit values (1 ≤ count ≤ 8) make, the
// first the most significant.
constexpr std::uint32_t value_of(std::uint64_t values, int count) noexcept {
  // Shifted to the top, the digits have count − 8 zeros before them.
  std::uint64_t v = values << (8 * (8 - count));
  // Each byte 10·d(i) + d(i+1): the even ones hold the four pairs.
  v = v * 10 + (v >> 8);
  // Each 16-bit lane 100·pair(i) + pair(i+1): the even ones hold two quads.
  v = ((v & 0x00FF00FF00FF00FFu) * (1 + (std::uint64_t{100} << 16))) >> 16;
  // 10^4 · quad 0 + quad 1, in the upper half.
  v = ((v & 0x0000FFFF0000FFFFu) * (1 + (std::uint64_t{10000} << 32))) >> 32;
  return static_cast<std::uint32_t>(v);
}

}  // namespace eight_digits
}  // namespace fpshow
