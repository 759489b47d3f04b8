// SPDX-License-Identifier: MIT
#pragma once
// One value handed to write_record: its kind and its four bytes as stored,
// least significant first.
#include <array>
#include <bit>
#include <cstdint>

#include "numeric/word32.hpp"

namespace fpshow {

struct OutputValue {
  enum class Kind : std::uint8_t { kInteger4, kReal4 };

  Kind kind;
  // As stored, least significant first; aligned, so that they load and
  // store as one 32-bit word.
  alignas(4) std::array<std::uint8_t, 4> bytes;

  // A signed 32-bit integer in two's complement.
  static constexpr OutputValue integer(std::int32_t v) noexcept {
    return {Kind::kInteger4, integer_bytes(v)};
  }

  // The stored bytes of a signed 32-bit integer, for refilling a value
  // that is already an integer.
  static constexpr std::array<std::uint8_t, 4> integer_bytes(std::int32_t v) noexcept {
    const auto bits = static_cast<std::uint32_t>(v);
    // One 4-byte store where the host stores least significant first.
    if constexpr (std::endian::native == std::endian::little) {
      return std::bit_cast<std::array<std::uint8_t, 4>>(bits);
    }
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  }

  // The IEEE word as a 4-byte real: its stored single-precision bits.
  static constexpr OutputValue real(const Word32& word) noexcept {
    return {Kind::kReal4, {word.byte(0), word.byte(1), word.byte(2), word.byte(3)}};
  }

  // The four bytes read back as a signed 32-bit integer.
  constexpr std::int32_t as_integer() const noexcept {
    if constexpr (std::endian::native == std::endian::little) {
      return std::bit_cast<std::int32_t>(bytes);
    }
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
  }
};

}  // namespace fpshow
