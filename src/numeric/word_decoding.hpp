// SPDX-License-Identifier: MIT
#pragma once
// A word from a memory dump taken apart, in any layout of the table: its
// class, its fields and the value it holds.
#include <cstdint>

#include "numeric/word_layouts.hpp"

namespace fpshow {

enum class WordClass : std::uint8_t {
  kNormal,
  kSubnormal,
  kZero,
  kInfinity,
  kQuietNaN,       // the top fraction bit set
  kSignallingNaN,  // the top fraction bit clear, some other fraction bit set
};

// How PIC arithmetic reads the PIC form of a 32-bit word. The PIC layout has
// no subnormals, no infinities and no NaNs: its exponent byte 0 stands for
// zero whatever the fraction, and 255 is an ordinary exponent, 2^128.
enum class PicReading : std::uint8_t {
  kAsSingle,          // normal or zero: the same value as the single
  kZeroExponentByte,  // a subnormal single; PIC arithmetic reads zero
  kBeyondSingles,     // an infinity or NaN single; PIC reads +-1.f 2^128
};

struct DecodedWord {
  WordLayout layout = WordLayout::kIeee;
  std::uint64_t word = 0;  // as given
  WordClass word_class = WordClass::kZero;
  bool negative = false;
  // The exponent field, and the power of two of the leading fraction bit
  // it stands for: field - bias, or 1 - bias for subnormals and zeros (their
  // significand is 0.f). Infinities and NaNs carry field - bias as well.
  std::int32_t biased_exponent = 0;
  std::int32_t exponent = 0;
  std::uint64_t fraction = 0;     // the format's fraction bits
  std::uint64_t nan_payload = 0;  // the fraction without its top (quiet) bit
  // The value: exact for every word; a single NaN keeps its sign and its
  // fraction in the top fraction bits of the double.
  double value = 0.0;
  // The word as an IEEE single and as a PIC word. For a double word, the
  // double rounded to single when that is finite (has_single); the dialogue
  // refuses the others. The narrower formats are singles exactly (a NaN
  // with its payload on top), but for a 24-bit word of exponent field 255,
  // whose 2^128 no single holds.
  bool has_single = true;
  std::uint32_t ieee_word = 0;
  std::uint32_t pic_word = 0;
  PicReading pic_reading = PicReading::kAsSingle;
};

// Takes word apart in the given layout, of which it uses the low bits of
// the layout's width. Without IEEE specials (the 24-bit words), exponent
// field 0 is a zero whatever the fraction and the largest field an ordinary
// exponent. Cannot fail: every bit pattern is some class.
DecodedWord decode_word(std::uint64_t word, WordLayout layout) noexcept;

// The value of an IEEE single word: decode_word(ieee, WordLayout::kIeee).value
// without the rest of the decoding.
double single_word_value(std::uint32_t ieee) noexcept;
// A double's single word, as decode_word of its bits in WordLayout::kDouble
// gives it (ieee_word when has_single): false, `ieee` untouched, for a NaN
// and a finite value beyond the single range.
bool double_as_single(double value, std::uint32_t& ieee) noexcept;

// Why the dialogue cannot analyse Y, if it cannot: the analysis needs a
// finite Y other than zero, below the single overflow threshold
// 2^128 - 2^103, with an exponent E (find_exponent) of -1023 or above, so
// that 2^-E is a double.
enum class AnalysisRefusal : std::uint8_t {
  kNone,
  kNotFinite,
  kZero,
  kBeyondSingles,
  kExponentBelowRange,
};

AnalysisRefusal analysis_refusal(double Y) noexcept;

}  // namespace fpshow
