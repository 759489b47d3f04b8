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

// Whether values[0 .. 31] are all the integer 0 or 1; if so, take(q, bits)
// for q = 0 to 7, digit 4q + k in bit k of bits. Nothing is taken otherwise.
template <class Take>
inline bool take_binary_digit_word(const OutputValue* values, Take take) noexcept {
  // A value is eight bytes: the word, least significant byte first, then
  // the kind (0 for an integer) and three zero bytes. On x86 a 16-byte load
  // holds two values as 32-bit lanes word, kind, word, kind.
  static_assert(sizeof(OutputValue) == 8 && offsetof(OutputValue, word) == 0);
  static_assert(static_cast<std::uint8_t>(OutputValue::Kind::kInteger4) == 0);
  __m128i pairs[16];
  __m128i other = _mm_setzero_si128();
  for (std::size_t k = 0; k < 16; ++k) {
    pairs[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + 2 * k));
    other = _mm_or_si128(other, pairs[k]);
  }
  // Every bit but bit 0 of the words, and every bit of the kinds, is zero.
  other = _mm_andnot_si128(_mm_set_epi32(0, 1, 0, 1), other);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(other, _mm_setzero_si128())) != 0xFFFF) return false;
  for (std::size_t q = 0; q < 8; ++q) {
    // The four words of two loads, their bit 0 moved to the sign bit.
    const __m128 words =
        _mm_shuffle_ps(_mm_castsi128_ps(pairs[2 * q]), _mm_castsi128_ps(pairs[2 * q + 1]),
                       _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 signs = _mm_castsi128_ps(_mm_slli_epi32(_mm_castps_si128(words), 31));
    take(q, static_cast<std::uint32_t>(_mm_movemask_ps(signs)));
  }
  return true;
}
#else
inline constexpr bool kBinaryDigitWordAtOnce = false;
#endif

}  // namespace fpshow
