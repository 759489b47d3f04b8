// SPDX-License-Identifier: MIT
#pragma once
// What a layout's word holds for Y and how far it is from Y, as the value
// explanation tells it for the single: the word's exact value, the error of
// the one rounding and the layout's neighbouring words.
#include <cstdint>

#include "numeric/word_decoding.hpp"
#include "numeric/word_layouts.hpp"

namespace fpshow {

struct LayoutExplanation {
  WordLayout layout = WordLayout::kHalf;
  // False when the layout has no word for Y (make_layout_word); nothing
  // below is set then.
  bool held = false;
  DecodedWord word;  // the word, in the layout's arrangement, taken apart
  // word - Y, exact: both are multiples of the spacing of doubles at the
  // smaller of the two, and the difference is below half a unit of the word
  // or is -Y itself, so it has at most 53 significant bits.
  double error = 0.0;
  // The error in units of the word's last place, 2^(exponent - fraction
  // bits), with the unit of the smallest exponent for a zero; exact, a
  // power of two dividing a double and the quotient normal.
  double error_ulps = 0.0;
  double unit = 0.0;
  // The words next below and next above, in the layout's arrangement:
  // across zero the other zero is passed over; past the largest finite
  // word is the infinity, or, without IEEE specials, no word.
  bool has_below = false, has_above = false;
  std::uint64_t below = 0, above = 0;
};

// For finite Y. Cannot fail.
LayoutExplanation explain_layout(double Y, WordLayout layout) noexcept;

}  // namespace fpshow
