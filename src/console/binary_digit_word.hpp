// SPDX-License-Identifier: MIT
#pragma once
// 32 values that should be binary digits, tested and made into their text
// at once with SSE2 where it is part of the target (every x86-64, the i686
// build); other targets go four values at a time. Where the processor has
// SSSE3 as well, found when the program runs, the text is gathered into
// its columns by byte shuffles, and 32 digits held in one word are made
// into their text directly.
#include <cstddef>
#include <cstdint>

#include "console/output_value.hpp"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#include <tmmintrin.h>
#define FPSHOW_BINARY_DIGIT_WORD_SSE2 1
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
// The compiler takes SSSE3 instructions in any function.
#define FPSHOW_TARGET_SSSE3
#else
#define FPSHOW_TARGET_SSSE3 [[gnu::target("ssse3")]]
#endif
#endif

namespace fpshow {

#ifdef FPSHOW_BINARY_DIGIT_WORD_SSE2
inline constexpr bool kBinaryDigitWordAtOnce = true;

// Whether values[0 .. 31] are all the integer 0 or 1; if so, byte k of
// low (k < 16) or high (k >= 16) is the text '0' or '1' of value k.
inline bool binary_digit_bytes(const OutputValue* values, __m128i& low, __m128i& high) noexcept {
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
  const __m128i first = _mm_packs_epi16(pairs[0], pairs[1]);
  const __m128i second = _mm_packs_epi16(pairs[2], pairs[3]);
  // A byte above 1 reaches the sign bit when 126 is added with unsigned
  // saturation; 0 and 1 do not.
  const __m128i above_one = _mm_adds_epu8(_mm_or_si128(first, second), _mm_set1_epi8(126));
  if (_mm_movemask_epi8(above_one) != 0) return false;
  const __m128i zero_digit = _mm_set1_epi8('0');
  low = _mm_or_si128(first, zero_digit);
  high = _mm_or_si128(second, zero_digit);
  return true;
}

// Whether values[0 .. 31] are all the integer 0 or 1; if so, text[k] is
// '0' or '1' for values[k]. Nothing is written otherwise.
inline bool binary_digit_text(const OutputValue* values, char* text) noexcept {
  __m128i low;
  __m128i high;
  if (!binary_digit_bytes(values, low, high)) return false;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(text), low);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(text + 16), high);
  return true;
}

// Sixteen columns of a record from the digits' text of binary_digit_bytes
// and the text around them: column j takes byte from_low[j] of low or
// byte from_high[j] of high where that index is below 16, else text[j];
// text is 0 where a digit goes, and an index that does not pick is 0x80.
FPSHOW_TARGET_SSSE3 inline __m128i gather_digit_columns(__m128i low, __m128i high,
                                                        const std::uint8_t* from_low,
                                                        const std::uint8_t* from_high,
                                                        const char* text) noexcept {
  const __m128i picked = _mm_or_si128(
      _mm_shuffle_epi8(low, _mm_load_si128(reinterpret_cast<const __m128i*>(from_low))),
      _mm_shuffle_epi8(high, _mm_load_si128(reinterpret_cast<const __m128i*>(from_high))));
  return _mm_or_si128(picked, _mm_load_si128(reinterpret_cast<const __m128i*>(text)));
}

// binary_digit_bytes for the 32 digits held in word, most significant bit
// first: each byte takes the word's byte that holds its bit, and the bit
// picks '1', or '0' where it is clear.
FPSHOW_TARGET_SSSE3 inline void binary_digit_bytes_of_word(std::uint32_t word, __m128i& low,
                                                           __m128i& high) noexcept {
  const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(word));
  // Digits 0 to 15 are bits 31 to 16, in bytes 3 and 2; digits 16 to 31 in
  // bytes 1 and 0.
  const __m128i low_bytes =
      _mm_shuffle_epi8(bytes, _mm_setr_epi8(3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2));
  const __m128i high_bytes =
      _mm_shuffle_epi8(bytes, _mm_setr_epi8(1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0));
  const __m128i bit = _mm_setr_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
  // A clear bit compares equal to zero: all ones, which takes '1' to '0'.
  const __m128i one_digit = _mm_set1_epi8('1');
  const __m128i zero = _mm_setzero_si128();
  low = _mm_add_epi8(one_digit, _mm_cmpeq_epi8(_mm_and_si128(low_bytes, bit), zero));
  high = _mm_add_epi8(one_digit, _mm_cmpeq_epi8(_mm_and_si128(high_bytes, bit), zero));
}

// Whether the processor running the program has SSSE3.
inline bool byte_shuffle_available() noexcept {
#if defined(_MSC_VER) && !defined(__clang__)
  int info[4];
  __cpuid(info, 1);
  return (info[2] & (1 << 9)) != 0;
#else
  return __builtin_cpu_supports("ssse3");
#endif
}
#else
inline constexpr bool kBinaryDigitWordAtOnce = false;
#endif

}  // namespace fpshow
