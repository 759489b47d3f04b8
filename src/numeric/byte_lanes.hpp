// SPDX-License-Identifier: MIT
#pragma once
// Eight bytes of text in one 64-bit word, tested all at once. The word holds
// the bytes as a little-endian load gives them (the first byte lowest), so
// reading text by words serves little-endian 64-bit targets only; elsewhere
// the text is read one byte at a time.
#include <bit>
#include <cstdint>

namespace fpshow::byte_lanes {

inline constexpr bool kTextByWords =
    std::endian::native == std::endian::little && sizeof(std::uintptr_t) == 8;

inline constexpr std::uint64_t kOnes = 0x0101010101010101u;
inline constexpr std::uint64_t kHighBits = 0x80 * kOnes;

// The high bit of every byte of x that is `least` or more (1 <= least <=
// 0x80), and of no other: (b & 0x7F) + 0x80 - least stays below 0x100, so no
// carry crosses into the next byte.
constexpr std::uint64_t bytes_at_least(std::uint64_t x, unsigned least) noexcept {
  return (((x & (0x7F * kOnes)) + (0x80u - least) * kOnes) | x) & kHighBits;
}

}  // namespace fpshow::byte_lanes
