// SPDX-License-Identifier: MIT
#include "program/analysis_texts.hpp"

#include <cstddef>
#include <cstring>

#include "numeric/digit_texts.hpp"

namespace fpshow {
namespace {

void hex_digits(std::uint32_t word, char (&out)[8]) noexcept {
  for (std::size_t i = 0; i < 4; ++i) {
    std::memcpy(out + 2 * i, kByteHexTexts[(word >> (24 - 8 * i)) & 0xFFu].data(), 2);
  }
}

}  // namespace

void compose_analysis_texts(const TurnAnalysis& analysis, AnalysisTexts& texts) noexcept {
  texts.E = analysis.E;
  static_assert(kDigitCount == 32);
  for (std::size_t q = 0; q < 8; ++q) {
    std::memcpy(texts.digits + 4 * q,
                kNibbleBinaryTexts[analysis.digits >> (28 - 4 * q) & 0xFu].data(), 4);
  }
  hex_digits(analysis.ieee.bits(), texts.ieee);
  hex_digits(analysis.pic.bits(), texts.pic);
  texts.extra = analysis.extra;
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
