// SPDX-License-Identifier: MIT
#include "program/analysis_texts.hpp"

#include <cstddef>

#include "numeric/digit_texts.hpp"

namespace fpshow {
// Writes the word of each requested extra layout as hexadecimal digits, highest first: a
// four-digit word is shifted by 12, 8, 4 and 0. A layout left out of `held` keeps stale characters
// in `words`, so `held` is asked first.
void compose_analysis_texts(const TurnAnalysis& analysis, AnalysisTexts& texts) noexcept {
  texts.held = LayoutSet{};
  if (analysis.extra.empty()) return;
  for (const WordLayoutEntry& entry : kWordLayouts) {
    if (!analysis.extra.has(entry.layout)) continue;
    const LayoutWord& word = analysis.word(entry.layout);
    if (!word.held) continue;
    texts.held.add(entry.layout);
    char* out = texts.words[static_cast<std::size_t>(entry.layout)];
    for (int i = 0; i < entry.hex_digits; ++i) {
      out[i] = kHexDigits[word.word >> (4 * (entry.hex_digits - 1 - i)) & 0xFu];
    }
  }
}

}  // namespace fpshow
