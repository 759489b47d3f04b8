// SPDX-License-Identifier: MIT
#include "program/analysis_texts.hpp"

#include <array>
#include <cstddef>
#include <cstring>

namespace fpshow {
namespace {

// The two upper-case hexadecimal digits of each byte.
constexpr std::array<std::array<char, 2>, 256> kByteDigits = [] {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::array<std::array<char, 2>, 256> digits{};
  for (std::size_t v = 0; v < 256; ++v) digits[v] = {kHex[v >> 4], kHex[v & 0xFu]};
  return digits;
}();

void hex_digits(std::uint32_t word, char (&out)[8]) noexcept {
  for (std::size_t i = 0; i < 4; ++i) {
    std::memcpy(out + 2 * i, kByteDigits[(word >> (24 - 8 * i)) & 0xFFu].data(), 2);
  }
}

// The four binary digits of each nibble, its top bit first.
constexpr std::array<std::array<char, 4>, 16> kNibbleDigits = [] {
  std::array<std::array<char, 4>, 16> digits{};
  for (std::size_t v = 0; v < 16; ++v) {
    for (std::size_t k = 0; k < 4; ++k) digits[v][k] = (v >> (3 - k) & 1u) != 0 ? '1' : '0';
  }
  return digits;
}();

}  // namespace

void compose_analysis_texts(const TurnAnalysis& analysis, AnalysisTexts& texts) noexcept {
  texts.E = analysis.E;
  static_assert(kDigitCount == 32);
  for (std::size_t q = 0; q < 8; ++q) {
    std::memcpy(texts.digits + 4 * q, kNibbleDigits[analysis.digits >> (28 - 4 * q) & 0xFu].data(),
                4);
  }
  hex_digits(analysis.ieee.bits(), texts.ieee);
  hex_digits(analysis.pic.bits(), texts.pic);
  texts.extra = analysis.extra;
  texts.held = LayoutSet{};
  if (analysis.extra.empty()) return;
  constexpr char kHex[] = "0123456789ABCDEF";
  for (const WordLayoutEntry& entry : kWordLayouts) {
    if (!analysis.extra.has(entry.layout)) continue;
    const LayoutWord& word = analysis.word(entry.layout);
    if (!word.held) continue;
    texts.held.add(entry.layout);
    char* out = texts.words[static_cast<std::size_t>(entry.layout)];
    for (int i = 0; i < entry.hex_digits; ++i) {
      out[i] = kHex[word.word >> (4 * (entry.hex_digits - 1 - i)) & 0xFu];
    }
  }
}

}  // namespace fpshow
