// SPDX-License-Identifier: MIT
#pragma once
// The analysis of one value, as a turn of the dialogue makes it and every
// other mode shows it: the exponent E, the first 32 binary digits of the
// fraction, the IEEE word and the PIC word, and the words of the other
// layouts asked for.
#include <cstdint>

#include "numeric/cycle_storage.hpp"
#include "numeric/layout_word.hpp"
#include "numeric/word32.hpp"
#include "numeric/word_layouts.hpp"

namespace fpshow {

struct TurnAnalysis {
  std::int32_t E = 0;
  std::uint32_t digits = 0;            // B(1) in bit 31 down to B(32) in bit 0
  Word32 ieee;                         // the IEEE word of Y
  Word32 pic;                          // the PIC word of Y
  LayoutSet extra;                     // the other layouts made
  LayoutWord words[kWordLayoutCount];  // their words, by layout

  const LayoutWord& word(WordLayout layout) const noexcept {
    return words[static_cast<std::size_t>(layout)];
  }
};

// Analyses storage.Y in the order of a turn: the IEEE word first (a
// magnitude beyond the single range fails before the rest), then E and the
// digits, then the PIC word, storage's fields updated as each step leaves
// them. Away from the powers of two E and the digits are read off the bit
// pattern of Y; next to them, and for N other than 32, the logarithm step
// and the digit search decide. Failures (zero, a magnitude beyond the
// single range, E below -1023) go to the failure entry and do not return.
// Last, the words of the layouts in `extra`, each rounded once from Y.
void analyse_turn(CycleStorage& storage, TurnAnalysis& out, LayoutSet extra = {});

}  // namespace fpshow
