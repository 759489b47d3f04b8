// SPDX-License-Identifier: MIT
#include "numeric/ieee_word.hpp"

#include <bit>
#include <cstdint>

#include "numeric/arithmetic_fault.hpp"

namespace fpshow {
namespace {

// value / 2^shift rounded to nearest, ties to even (shift >= 1).
std::uint64_t round_shifted(std::uint64_t value, int shift) {
  if (shift >= 64) return 0;  // value < 2^53 <= 2^(shift - 1): below half a unit
  const std::uint64_t kept = value >> shift;
  const std::uint64_t rest = value & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return (rest > half || (rest == half && (kept & 1u) != 0)) ? kept + 1 : kept;
}

}  // namespace

void make_ieee_word(double Y, Word32& ieee_word) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(Y);
  const std::uint32_t sign = static_cast<std::uint32_t>(bits >> 63) << 31;
  const int biased = static_cast<int>((bits >> 52) & 0x7FFu);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) raise_arithmetic_fault(ArithmeticFault::kOverflow);
  if (biased == 0) {  // double denormals and zero are far below 2^-150
    ieee_word.set_bits(sign);
    return;
  }
  // |Y| = M 2^(e - 52), 2^52 <= M < 2^53.
  const std::uint64_t M = fraction | (std::uint64_t{1} << 52);
  const int e = biased - 1023;
  std::uint32_t magnitude;
  if (e >= -126) {
    // Normal range: 24 significant bits. A rounding up to 2^24 carries into
    // the exponent field, which the addition below does by itself.
    const std::uint64_t s = round_shifted(M, 29);  // in [2^23, 2^24]
    const std::uint64_t pattern =
        (static_cast<std::uint64_t>(e + 127) << 23) + (s - (std::uint64_t{1} << 23));
    // Exponent field 255 is reached exactly from |Y| >= 2^128 - 2^103.
    if (pattern >= 0x7F800000u) raise_arithmetic_fault(ArithmeticFault::kOverflow);
    magnitude = static_cast<std::uint32_t>(pattern);
  } else {
    // Denormal range: units of 2^-149, |Y| / 2^-149 = M 2^(e + 97). A rounding
    // up to 2^23 is the smallest normal, whose pattern is that same integer.
    magnitude = static_cast<std::uint32_t>(round_shifted(M, -(e + 97)));
  }
  ieee_word.set_bits(sign | magnitude);
}

}  // namespace fpshow
