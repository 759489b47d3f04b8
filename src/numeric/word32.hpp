// SPDX-License-Identifier: MIT
#pragma once
// A 32-bit storage cell held as four bytes, least significant first, seen
// also as a single-precision real or a signed integer. A byte written
// through one view changes the others; the views are bit casts, so no view
// aliases another object.
#include <array>
#include <bit>
#include <cstdint>

namespace fpshow {

class Word32 {
 public:
  constexpr Word32() = default;
  constexpr explicit Word32(std::uint32_t bits) noexcept { set_bits(bits); }

  constexpr std::uint32_t bits() const noexcept {
    // One 4-byte load where the host stores least significant first.
    if constexpr (std::endian::native == std::endian::little) {
      return std::bit_cast<std::uint32_t>(bytes_);
    }
    return static_cast<std::uint32_t>(bytes_[0]) | static_cast<std::uint32_t>(bytes_[1]) << 8 |
           static_cast<std::uint32_t>(bytes_[2]) << 16 |
           static_cast<std::uint32_t>(bytes_[3]) << 24;
  }
  constexpr void set_bits(std::uint32_t bits) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
      bytes_ = std::bit_cast<std::array<std::uint8_t, 4>>(bits);
      return;
    }
    for (int i = 0; i < 4; ++i)
      bytes_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
  }

  // Byte 0 holds bits 7..0, byte 3 bits 31..24.
  constexpr std::uint8_t byte(int index) const noexcept {
    return bytes_[static_cast<std::size_t>(index)];
  }
  constexpr void set_byte(int index, std::uint8_t value) noexcept {
    bytes_[static_cast<std::size_t>(index)] = value;
  }

  float as_single() const noexcept { return std::bit_cast<float>(bits()); }
  void set_single(float value) noexcept { set_bits(std::bit_cast<std::uint32_t>(value)); }
  constexpr std::int32_t as_integer() const noexcept { return static_cast<std::int32_t>(bits()); }

  constexpr const std::array<std::uint8_t, 4>& bytes() const noexcept { return bytes_; }

 private:
  // Aligned, so that the views load and store as one 32-bit word.
  alignas(4) std::array<std::uint8_t, 4> bytes_{};
};

}  // namespace fpshow
