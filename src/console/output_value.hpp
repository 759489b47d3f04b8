// SPDX-License-Identifier: MIT
#pragma once
// One value handed to write_record: its four bytes as stored, least
// significant first, and its kind.
#include <bit>
#include <cstdint>
#include <cstring>

#include "numeric/word32.hpp"

namespace fpshow {

struct OutputValue {
  enum class Kind : std::uint8_t { kInteger4, kReal4 };

  Word32 word;  // the four bytes as stored, least significant first
  Kind kind = Kind::kInteger4;
  // Zero: the value has no padding, so that all eight of its bytes are
  // known and a value can be stored and tested as one word.
  std::uint8_t unused[3] = {};

  // A signed 32-bit integer in two's complement.
  static constexpr OutputValue integer(std::int32_t v) noexcept {
    return {Word32(static_cast<std::uint32_t>(v)), Kind::kInteger4};
  }

  // The IEEE word as a 4-byte real: its stored single-precision bits.
  static constexpr OutputValue real(const Word32& word) noexcept { return {word, Kind::kReal4}; }

  // Makes this integer(v), all eight bytes. Where the host stores least
  // significant first that is one 8-byte store, which a loop over values
  // can do several at a time.
  void set_integer(std::int32_t v) noexcept {
    if constexpr (std::endian::native == std::endian::little && sizeof(OutputValue) == 8) {
      static_assert(static_cast<std::uint8_t>(Kind::kInteger4) == 0);
      const std::uint64_t bytes = static_cast<std::uint32_t>(v);
      std::memcpy(static_cast<void*>(this), &bytes, sizeof bytes);
    } else {
      *this = integer(v);
    }
  }

  // The four bytes read back as a signed 32-bit integer.
  constexpr std::int32_t as_integer() const noexcept { return word.as_integer(); }
};

}  // namespace fpshow
