// SPDX-License-Identifier: MIT
#pragma once
// What the IEEE word holds for Y and how far it is from Y: the single's
// fields, the error of the rounding, the neighbouring singles, the words
// and their bytes, and the two places where the dialogue's results are not
// what a reader might take them for (an exponent one too high, and a word
// one unit from the single nearest to the typed text).
#include <cstdint>
#include <string_view>

#include "numeric/decimal_field.hpp"
#include "numeric/word_decoding.hpp"

namespace fpshow {

struct ValueExplanation {
  double Y = 0.0;
  std::uint64_t double_word = 0;  // the bits of Y
  // Y rounded to single: its word, its fields and its PIC word. Without a
  // finite single (Y a NaN or beyond the single range) nothing below but
  // the text comparison is set.
  bool has_single = false;
  DecodedWord single;
  // single - Y, exact: both are multiples of the spacing of doubles at the
  // smaller of the two, and the difference is below half a unit of the
  // single, so it has at most 53 significant bits (and is -Y itself where Y
  // rounds to a zero).
  double error = 0.0;
  // The error in units of the single's last place, 2^(exponent - 23); exact,
  // since that unit is a power of two and the quotient stays normal.
  double error_ulps = 0.0;
  double unit = 0.0;  // that unit
  // The singles next below and next above the single: across zero the
  // other zero is passed over, and past the largest single is an infinity.
  std::uint32_t below = 0;
  std::uint32_t above = 0;
  // floor(log2 |Y|) from the bits of Y (Y not zero), and whether the
  // dialogue's E is one more: then |Y| / 2^E is below 1 and B(1) is 0.
  std::int32_t binary_exponent = 0;
  bool exponent_above = false;
  // The single nearest to the typed text, when a text was given and that
  // single could be found.
  bool has_text_single = false;
  std::uint32_t text_single = 0;
};

// For finite Y. `E` is the dialogue's exponent of Y, or null when Y was not
// analysed; `text` the numeric field Y was converted from, empty when Y came
// from a word; `scanned`, when not null, what scan_decimal_field found in
// the text, which it accepted, so that it is not scanned again.
ValueExplanation explain_value(double Y, const std::int32_t* E, std::string_view text,
                               const DecimalField* scanned = nullptr) noexcept;

}  // namespace fpshow
