// SPDX-License-Identifier: MIT
#pragma once
// Up to eight decimal digits read from one 64-bit word of text at once: how
// many of its bytes, from the first, are digits, and the value of the first
// ones. The word holds the bytes as a little-endian load gives them (the
// first byte lowest), so these serve only little-endian 64-bit targets;
// elsewhere the digits are read one at a time.
#include <bit>
#include <cstdint>

namespace fpshow {

inline constexpr bool kEightDigitsAtOnce =
    std::endian::native == std::endian::little && sizeof(std::uintptr_t) == 8;

namespace eight_digits {

inline constexpr std::uint64_t kOnes = 0x0101010101010101u;

// The word with '0' taken from every byte: digits become 0 to 9, no other
// byte does (an exclusive or, so no borrow crosses between bytes).
constexpr std::uint64_t digit_values(std::uint64_t word) noexcept { return word ^ (kOnes * '0'); }

// How many bytes of the word, from the first, are digits: 0 to 8.
constexpr int digit_run(std::uint64_t values) noexcept {
  // The high bit of every byte that is 10 or more: (b & 0x7F) + 0x76 stays
  // below 0x100, so no carry crosses into the next byte.
  const std::uint64_t others =
      (((values & (kOnes * 0x7F)) + kOnes * 0x76) | values) & (kOnes * 0x80);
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
