// SPDX-License-Identifier: MIT
#pragma once
// The analysis of a value as the formats that show its fields one by one
// take it: its words, and as texts the words of the extra layouts.
#include <cstdint>
#include <string_view>

#include "numeric/turn_analysis.hpp"
#include "numeric/word_layouts.hpp"

namespace fpshow {

struct AnalysisTexts {
  std::int32_t E = 0;
  // B(1) to B(32), the IEEE word and the PIC word, which the lines write
  // out themselves.
  std::uint32_t digits = 0;
  std::uint32_t ieee = 0;
  std::uint32_t pic = 0;
  // The words of the extra layouts the analysis made, likewise, in as many
  // digits as the layout's word has; none where the layout has no word.
  LayoutSet extra;
  LayoutSet held;
  char words[kWordLayoutCount][16] = {};

  std::string_view word(WordLayout layout) const noexcept {
    return {words[static_cast<std::size_t>(layout)],
            static_cast<std::size_t>(word_layout(layout).hex_digits)};
  }
};

void compose_analysis_texts(const TurnAnalysis& analysis, AnalysisTexts& texts) noexcept;

}  // namespace fpshow
