// SPDX-License-Identifier: MIT
#include "numeric/layout_explanation.hpp"

#include <bit>

#include "numeric/layout_word.hpp"

namespace fpshow {
namespace {

// 2^n for -1074 <= n <= 1023, from its bits.
double power_of_two(int n) noexcept {
  if (n >= -1022) return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
  return std::bit_cast<double>(std::uint64_t{1} << (n + 1074));
}

// The neighbours of a finite word in the IEEE arrangement of the format:
// the magnitude one step up or down, the zero passed over.
struct Neighbour {
  bool held;
  std::uint64_t word;
};

Neighbour step(std::uint64_t ieee, IeeeFormat format, bool upward) noexcept {
  const int sign_shift = format.bits() - 1;
  const std::uint64_t sign_bit = std::uint64_t{1} << sign_shift;
  const std::uint64_t magnitude = ieee & (sign_bit - 1);
  const bool negative = (ieee & sign_bit) != 0;
  // The smallest magnitude other than zero: the least subnormal, or without
  // subnormals the least normal; the largest finite: below the infinity, or
  // the largest word made from a Y, of exponent field all ones less one.
  const std::uint64_t least = format.ieee_specials ? 1 : std::uint64_t{1} << format.fraction_bits;
  const std::uint64_t field_max = (std::uint64_t{1} << format.exponent_bits) - 1;
  const std::uint64_t largest = (field_max << format.fraction_bits) - 1;
  const std::uint64_t infinity = field_max << format.fraction_bits;
  const bool zero = format.ieee_specials ? magnitude == 0 : magnitude < least;
  if (zero) return {true, (upward ? 0 : sign_bit) | least};
  const bool away = upward != negative;  // from zero
  if (away) {
    if (magnitude == largest) {
      if (!format.ieee_specials) return {false, 0};
      return {true, (ieee & sign_bit) | infinity};
    }
    return {true, ieee + 1};
  }
  if (magnitude == least) return {true, ieee & sign_bit};  // to the zero of its sign
  return {true, ieee - 1};
}

}  // namespace

LayoutExplanation explain_layout(double Y, WordLayout layout) noexcept {
  LayoutExplanation out;
  out.layout = layout;
  const LayoutWord made = make_layout_word(Y, layout);
  out.held = made.held;
  if (!made.held) return out;
  const WordLayoutEntry& entry = word_layout(layout);
  out.word = decode_word(made.word, layout);
  out.error = out.word.value - Y;
  const bool zero = out.word.word_class == WordClass::kZero;
  const int exponent = zero ? 1 - entry.format.bias() : out.word.exponent;
  out.unit = power_of_two(exponent - entry.format.fraction_bits);
  out.error_ulps = out.error / out.unit;
  const std::uint64_t ieee = entry.to_ieee_order(made.word);
  const Neighbour below = step(ieee, entry.format, false);
  const Neighbour above = step(ieee, entry.format, true);
  out.has_below = below.held;
  out.below = below.held ? entry.from_ieee_order(below.word) : 0;
  out.has_above = above.held;
  out.above = above.held ? entry.from_ieee_order(above.word) : 0;
  return out;
}

}  // namespace fpshow
