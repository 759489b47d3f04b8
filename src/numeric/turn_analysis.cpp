// SPDX-License-Identifier: MIT
#include "numeric/turn_analysis.hpp"

#include <cstddef>

#include "numeric/digits_from_bit_pattern.hpp"
#include "numeric/exponent.hpp"
#include "numeric/fraction_digits.hpp"
#include "numeric/ieee_word.hpp"
#include "numeric/pic_word.hpp"

namespace fpshow {

void analyse_turn(CycleStorage& storage, TurnAnalysis& out, LayoutSet extra) {
  make_ieee_word(storage.Y, storage.ieee_word);
  out.ieee = storage.ieee_word;
  PatternDigits pattern;
  if (storage.N == kDigitCount && digits_from_bit_pattern(storage.Y, pattern)) {
    // The quotient, remainder and digit array are left as they were: no
    // one reads them after the turn.
    storage.E = pattern.E;
    out.digits = pattern.digits;
  } else {
    find_exponent(storage.Y, storage.L, storage.E);
    find_fraction_digits(storage.Y, storage.E, storage.N, storage.F, storage.B);
    std::uint32_t digits = 0;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(kDigitCount); ++i) {
      digits = digits << 1 | (storage.B[i] != 0 ? 1u : 0u);
    }
    out.digits = digits;
  }
  out.E = storage.E;
  // Building the PIC word rotates storage's IEEE word; out keeps it as made.
  make_pic_word(storage.Y, storage.ieee_word, storage.pic_word);
  out.pic = storage.pic_word;
  out.extra = extra;
  if (extra.empty()) return;
  for (const WordLayoutEntry& entry : kWordLayouts) {
    if (extra.has(entry.layout)) {
      out.words[static_cast<std::size_t>(entry.layout)] = make_layout_word(storage.Y, entry.layout);
    }
  }
}

}  // namespace fpshow
