// SPDX-License-Identifier: MIT
#include "program/analysis_texts.hpp"

#include <cstddef>

namespace fpshow {
namespace {

void hex_digits(std::uint32_t word, char (&out)[8]) noexcept {
  constexpr char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < 8; ++i) out[i] = kHex[(word >> (28 - 4 * i)) & 0xFu];
}

}  // namespace

void compose_analysis_texts(const TurnAnalysis& analysis, AnalysisTexts& texts) noexcept {
  texts.E = analysis.E;
  for (std::size_t i = 0; i < static_cast<std::size_t>(kDigitCount); ++i) {
    texts.digits[i] = (analysis.digits >> (kDigitCount - 1 - i) & 1u) != 0 ? '1' : '0';
  }
  hex_digits(analysis.ieee.bits(), texts.ieee);
  hex_digits(analysis.pic.bits(), texts.pic);
}

}  // namespace fpshow
