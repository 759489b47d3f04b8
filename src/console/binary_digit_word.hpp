// SPDX-License-Identifier: MIT
#pragma once
// 32 values that should be binary digits, tested and read at once with
// SSE2 where it is part of the target (every x86-64, the i686 build); other
// targets go four values at a time.
#include <cstddef>
#include <cstdint>

#include "console/output_value.hpp"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define FPSHOW_BINARY_DIGIT_WORD_SSE2 1
#endif

namespace fpshow {

#ifdef FPSHOW_BINARY_DIGIT_WORD_SSE2
inline constexpr bool kBinaryDigitWordAtOnce = true;

// Whether values[0 .. 31] are all the integer 0 or 1; if so, take(q, r, pair)
// for the quads (q, r) = (0, 2), (1, 3), (4, 6) and (5, 7), digit 4q + k in
// bit 2k of pair and digit 4r + k in bit 2k + 1. Nothing is taken otherwise.
template <class Take>
inline bool take_binary_digit_word(const OutputValue* values, Take take) noexcept {
  // A value is eight bytes: the word, least significant byte first, then
  // the kind (0 for an integer) and three zero bytes. On x86 a 16-byte load
  // holds two values as 32-bit lanes word, kind, word, kind.
  static_assert(sizeof(OutputValue) == 8 && offsetof(OutputValue, word) == 0);
  static_assert(static_cast<std::uint8_t>(OutputValue::Kind::kInteger4) == 0);
  // Eight values to the bytes word, kind, word, kind, ... by two packings
  // with saturation, which keep 0 and 1 and make any other lane a byte
  // that is neither.
  __m128i bytes[4];
  for (std::size_t k = 0; k < 4; ++k) {
    const auto* at = reinterpret_cast<const __m128i*>(values + 8 * k);
    bytes[k] = _mm_packs_epi16(_mm_packs_epi32(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)),
                               _mm_packs_epi32(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3)));
  }
  // Every bit but bit 0 of the words, and every bit of the kinds, is zero.
  const __m128i any =
      _mm_or_si128(_mm_or_si128(bytes[0], bytes[1]), _mm_or_si128(bytes[2], bytes[3]));
  const __m128i other = _mm_andnot_si128(_mm_set1_epi16(1), any);
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(other, _mm_setzero_si128())) != 0xFFFF) return false;
  // Values 0 to 15 (and 16 to 31): digit i in byte 2i, digit 8 + i in
  // byte 2i + 1, each moved to its byte's sign bit for the byte mask.
  const auto mask = [](__m128i first, __m128i second) {
    const __m128i pairs = _mm_or_si128(first, _mm_slli_epi16(second, 8));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(pairs, 7)));
  };
  const std::uint32_t low = mask(bytes[0], bytes[1]);
  const std::uint32_t high = mask(bytes[2], bytes[3]);
  take(0, 2, low & 0xFFu);
  take(1, 3, low >> 8);
  take(4, 6, high & 0xFFu);
  take(5, 7, high >> 8);
  return true;
}
#else
inline constexpr bool kBinaryDigitWordAtOnce = false;
#endif

}  // namespace fpshow
