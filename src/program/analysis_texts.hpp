// SPDX-License-Identifier: MIT
#pragma once
// The words of the extra layouts an analysis made, as texts, for the
// formats that show a value's fields one by one; its other fields they take
// from the analysis itself.
#include <cstdint>
#include <string_view>

#include "numeric/turn_analysis.hpp"
#include "numeric/word_layouts.hpp"

namespace fpshow {

struct AnalysisTexts {
  // The words in upper-case hexadecimal, in as many digits as the layout's
  // word has; none where the layout has no word for the value.
  LayoutSet held;
  char words[kWordLayoutCount][16] = {};

  std::string_view word(WordLayout layout) const noexcept {
    return {words[static_cast<std::size_t>(layout)],
            static_cast<std::size_t>(word_layout(layout).hex_digits)};
  }
};

void compose_analysis_texts(const TurnAnalysis& analysis, AnalysisTexts& texts) noexcept;

}  // namespace fpshow
