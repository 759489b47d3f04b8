// SPDX-License-Identifier: MIT
#pragma once
// The analysis of a value as texts, for the formats that show its fields
// one by one.
#include <cstdint>

#include "numeric/turn_analysis.hpp"

namespace fpshow {

struct AnalysisTexts {
  std::int32_t E = 0;
  char digits[kDigitCount] = {};  // B(1) to B(32) as '0' and '1'
  char ieee[8] = {};              // the IEEE word, upper-case hexadecimal
  char pic[8] = {};               // the PIC word, likewise
};

void compose_analysis_texts(const TurnAnalysis& analysis, AnalysisTexts& texts) noexcept;

}  // namespace fpshow
