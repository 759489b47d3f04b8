// SPDX-License-Identifier: MIT
#include "numeric/layout_word.hpp"

#include <bit>

#include "numeric/rounded_shift.hpp"

namespace fpshow {

LayoutWord round_to_format(double Y, IeeeFormat format) noexcept {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(Y);
  if (format == kDoubleFormat) return {true, bits};
  const int sign_shift = format.bits() - 1;
  const std::uint64_t sign = (bits >> 63) << sign_shift;
  const std::uint64_t field_max = (std::uint64_t{1} << format.exponent_bits) - 1;
  const int p = format.fraction_bits + 1;  // significant bits
  const int bias = format.bias();
  const int biased_y = static_cast<int>(bits >> 52 & 0x7FFu);
  const std::uint64_t fraction_y = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased_y == 0x7FF) {
    if (!format.ieee_specials) return {};
    const std::uint64_t payload = fraction_y >> (52 - format.fraction_bits);
    const std::uint64_t quiet = fraction_y != 0 ? std::uint64_t{1} << (p - 2) : 0;
    return {true, sign | field_max << format.fraction_bits | payload | quiet};
  }
  if (biased_y == 0 && fraction_y == 0) return {true, sign};
  // |Y| = M 2^q, M an integer below 2^53, and 2^n <= |Y| < 2^(n + 1).
  const std::uint64_t M = biased_y == 0 ? fraction_y : fraction_y | std::uint64_t{1} << 52;
  const int q = biased_y == 0 ? -1074 : biased_y - 1075;
  const int n = static_cast<int>(std::bit_width(M)) - 1 + q;
  const int e_min = 1 - bias;
  // The exponent of the result's leading bit: below e_min, with IEEE
  // specials, the unit stays that of e_min (the subnormals).
  int e = format.ieee_specials && n < e_min ? e_min : n;
  std::uint64_t S = round_shifted(M, (e - (p - 1)) - q);
  if (S >> p != 0) {  // rounded up to the next power of two
    S >>= 1;
    ++e;
  }
  if (e > bias) {
    if (!format.ieee_specials) return {};
    return {true, sign | field_max << format.fraction_bits};
  }
  const std::uint64_t lead = std::uint64_t{1} << (p - 1);
  if (S < lead) {  // a subnormal or zero; with IEEE specials only
    return {true, sign | S};
  }
  if (e < e_min) return {true, sign};  // without subnormals: a zero
  const std::uint64_t field = static_cast<std::uint64_t>(e + bias);
  return {true, sign | field << format.fraction_bits | (S - lead)};
}

LayoutWord make_layout_word(double Y, WordLayout layout) noexcept {
  const WordLayoutEntry& entry = word_layout(layout);
  LayoutWord out = round_to_format(Y, entry.format);
  if (out.held) out.word = entry.from_ieee_order(out.word);
  return out;
}

}  // namespace fpshow
