// SPDX-License-Identifier: MIT
#pragma once
// One value handed to write_record: its kind and its four bytes as stored,
// least significant first.
#include <cstdint>

#include "numeric/word32.hpp"

namespace fpshow {

struct OutputValue {
  enum class Kind : std::uint8_t { kInteger4, kReal4 };

  Kind kind;
  Word32 word;  // the four bytes as stored, least significant first

  // A signed 32-bit integer in two's complement.
  static constexpr OutputValue integer(std::int32_t v) noexcept {
    return {Kind::kInteger4, Word32(static_cast<std::uint32_t>(v))};
  }

  // The IEEE word as a 4-byte real: its stored single-precision bits.
  static constexpr OutputValue real(const Word32& word) noexcept { return {Kind::kReal4, word}; }

  // The four bytes read back as a signed 32-bit integer.
  constexpr std::int32_t as_integer() const noexcept { return word.as_integer(); }
};

}  // namespace fpshow
