// SPDX-License-Identifier: MIT
#pragma once
// Y in any layout of the table, rounded once from Y in exact integer
// arithmetic on its bits.
#include <cstdint>

#include "numeric/word_layouts.hpp"

namespace fpshow {

struct LayoutWord {
  // False when the layout has no word for Y: a magnitude that rounds to
  // 2^(bias + 1) or more in a format without IEEE specials, or a Y that is
  // not finite there.
  bool held = false;
  std::uint64_t word = 0;  // in the layout's arrangement
};

// Y rounded to the format's precision, to nearest, ties to even, the sign
// kept. With IEEE specials: gradual underflow, overflow to an infinity, a
// NaN kept quiet with the top of its payload. Without: a result below
// 2^(1 - bias) is a zero, one of 2^(bias + 1) or more has no word. Cannot
// fail.
LayoutWord round_to_format(double Y, IeeeFormat format) noexcept;

// round_to_format in the layout's arrangement.
LayoutWord make_layout_word(double Y, WordLayout layout) noexcept;

}  // namespace fpshow
