// SPDX-License-Identifier: MIT
#include "numeric/value_explanation.hpp"

#include <bit>
#include <cmath>

#include "numeric/nearest_single.hpp"

namespace fpshow {
namespace {

// 2^n for -1022 <= n <= 1023, from its bits.
double power_of_two_bits(int n) noexcept {
  // The exponent field is n + 1023 over a zero fraction, so n = 0 gives 1.0; outside the stated
  // range the field would no longer encode a normal power.
  return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// floor(log2 |Y|) for a finite Y other than zero.
std::int32_t binary_exponent_of(double Y) noexcept {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(Y);
  const int biased = static_cast<int>((bits >> 52) & 0x7FFu);
  if (biased != 0) return biased - 1023;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // A subnormal is fraction * 2^-1074, so its top set bit decides: fraction 1 has width 1 and
  // gives -1074.
  return -1075 + static_cast<std::int32_t>(std::bit_width(fraction));
}

// The next single toward +infinity and toward -infinity from a finite one.
std::uint32_t next_above(std::uint32_t s) noexcept {
  // Subtracting 1 from the word of -0 would give 0x7FFFFFFF, a NaN, so the step goes to the
  // smallest positive subnormal.
  if (s == 0x80000000u) return 0x00000001u;
  // Negative words grow in magnitude as they count up, so moving toward +infinity counts them
  // down.
  return (s >> 31) != 0 ? s - 1 : s + 1;
}
std::uint32_t next_below(std::uint32_t s) noexcept {
  if (s == 0x00000000u) return 0x80000001u;
  return (s >> 31) != 0 ? s + 1 : s - 1;
}

}  // namespace

ValueExplanation explain_value(double Y, const std::int32_t* E, std::string_view text,
                               const DecimalField* scanned) noexcept {
  ValueExplanation out;
  out.Y = Y;
  out.double_word = std::bit_cast<std::uint64_t>(Y);
  std::uint32_t single = 0;
  // double_as_single accepts infinities, so the finite test has to come first.
  out.has_single = std::isfinite(Y) && double_as_single(Y, single);
  if (out.has_single) {
    out.single = decode_word(single, WordLayout::kIeee);
    out.error = out.single.value - Y;
    // Zeros and subnormals carry exponent -126, so the unit is never below 2^-149, a normal
    // double.
    out.unit = power_of_two_bits(out.single.exponent - 23);
    out.error_ulps = out.error / out.unit;
    out.below = next_below(out.single.ieee_word);
    out.above = next_above(out.single.ieee_word);
  }
  if (std::isfinite(Y) && Y != 0.0) {
    out.binary_exponent = binary_exponent_of(Y);
    out.exponent_above = E != nullptr && *E == out.binary_exponent + 1;
  }
  if (!text.empty()) {
    out.has_text_single = scanned != nullptr
                              ? nearest_single(text.data(), text.size(), *scanned, out.text_single)
                              : nearest_single(text.data(), text.size(), out.text_single);
  }
  return out;
}

}  // namespace fpshow
