// SPDX-License-Identifier: MIT
#pragma once
// 32 values that should be binary digits, tested and made into their text
// at once with SSE2 where it is part of the target (every x86-64, the i686
// build); other targets go four values at a time.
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

// Whether values[0 .. 31] are all the integer 0 or 1; if so, text[k] is
// '0' or '1' for values[k]. Nothing is written otherwise.
inline bool binary_digit_text(const OutputValue* values, char* text) noexcept {
  // A value is eight bytes: the word, least significant byte first, then
  // the kind (0 for an integer) and three zero bytes. On x86 a 16-byte load
  // holds two values as 32-bit lanes word, kind, word, kind.
  static_assert(sizeof(OutputValue) == 8 && offsetof(OutputValue, word) == 0);
  static_assert(static_cast<std::uint8_t>(OutputValue::Kind::kInteger4) == 0);
  // Eight values to the bytes word, kind, word, kind, ... by two packings
  // with saturation, which keep 0 and 1 and make any other lane a byte
  // that is neither.
  __m128i pairs[4];
  for (std::size_t k = 0; k < 4; ++k) {
    const auto* at = reinterpret_cast<const __m128i*>(values + 8 * k);
    pairs[k] = _mm_packs_epi16(_mm_packs_epi32(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)),
                               _mm_packs_epi32(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3)));
  }
  // A third packing takes each word byte with its kind byte above it as
  // one 16-bit lane: the word byte where the kind byte is 0, and a byte
  // of 127 or less than 0 otherwise. Byte k is then 0 or 1 exactly where
  // value k is the integer 0 or 1.
  const __m128i low = _mm_packs_epi16(pairs[0], pairs[1]);
  const __m128i high = _mm_packs_epi16(pairs[2], pairs[3]);
  // A byte above 1 reaches the sign bit when 126 is added with unsigned
  // saturation; 0 and 1 do not.
  const __m128i above_one = _mm_adds_epu8(_mm_or_si128(low, high), _mm_set1_epi8(126));
  if (_mm_movemask_epi8(above_one) != 0) return false;
  const __m128i zero_digit = _mm_set1_epi8('0');
  _mm_storeu_si128(reinterpret_cast<__m128i*>(text), _mm_or_si128(low, zero_digit));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(text + 16), _mm_or_si128(high, zero_digit));
  return true;
}
#else
inline constexpr bool kBinaryDigitWordAtOnce = false;
#endif

}  // namespace fpshow
