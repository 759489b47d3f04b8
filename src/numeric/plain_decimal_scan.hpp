// SPDX-License-Identifier: MIT
#pragma once
// One quick pass over the numbers users commonly type: an optional sign,
// digits with an optional point, and an optional exponent (a letter E, D or
// Q in either case and an optional sign, or a sign alone) of at most seven
// digits. The mantissa's first 19 digits are gathered in one 64-bit
// integer, one digit at a time. What this pass does not take (a longer
// mantissa whose first 19 digits hold fewer than 17 significant ones, a
// longer exponent, anything malformed) is left to scan_decimal_field.
//
// Inline, so that the conversion after it works on the scanned field in
// registers.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "numeric/decimal_characters.hpp"
#include "numeric/decimal_field.hpp"

namespace fpshow {
namespace plain_decimal {

// The digits one 64-bit integer holds whatever they are: 10^19 < 2^64.
inline constexpr int kGatheredDigits = 19;
inline constexpr int kKeptDigits = 17;
// The longest exponent taken here.
inline constexpr int kExponentDigits = 7;

inline constexpr std::array<std::uint64_t, 20> kIntegerPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t p = 1;
  for (std::uint64_t& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

using decimal_characters::digit_value;
using decimal_characters::exponent_start;
using decimal_characters::ExponentStart;
using decimal_characters::is_digit;
using decimal_characters::is_sign;

// The decimal digits of 1 ≤ x < 2^64: from its bit width, one comparison.
inline int digit_count(std::uint64_t x) noexcept {
  const int bits = static_cast<int>(std::bit_width(x));
  const int guess = (bits * 1233) >> 12;  // ⌊bits · log10 2⌋, within one below
  return guess + (x >= kIntegerPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// The field from the gathered integer and how many digits it holds (all of
// the mantissa's, unless left_out), how many of the mantissa's digits stand
// before the point, and the exponent's value; returns stop, or null where
// the quick pass does not take the field.
[[gnu::always_inline]] inline const char* finish_field(const char* stop, bool negative, bool exempt,
                                                       std::uint64_t digits, std::int64_t count,
                                                       bool left_out, std::int64_t integer_digits,
                                                       std::int64_t exponent,
                                                       DecimalField& out) noexcept {
  out.negative = negative;
  out.exempt = exempt;
  if (digits == 0) {
    // Zero, unless what was left out counts.
    out.significant = false;
    out.e = 0;
    out.n = 0;
    out.kept = 0;
    return left_out ? nullptr : stop;
  }
  const int significant = digit_count(digits);
  // Where digits were left out, the 17 kept must all be among those gathered.
  if (left_out && significant < kKeptDigits) return nullptr;
  std::uint64_t n = digits;
  int kept = significant;
  if (kept > kKeptDigits) {
    n /= kIntegerPowersOfTen[static_cast<std::size_t>(kept - kKeptDigits)];
    kept = kKeptDigits;
  }
  while (n % 10 == 0) {
    n /= 10;
    --kept;
  }
  out.significant = true;
  out.n = n;
  out.kept = kept;
  // The gathered integer is d1.d2d3... × 10^(significant − 1) in units of
  // its last digit: 10^(integer digits not gathered − fraction digits
  // gathered), which is 10^(integer digits − digits gathered) whichever
  // the point stands among them.
  out.e = significant - 1 + (integer_digits - count) + exponent;
  return stop;
}

// The exponent, if one starts at p: a letter (Q exempts the value from the
// range test) with an optional sign, or a sign alone, then one to seven
// digits. Returns where the field ends, p itself without an exponent; null
// where an exponent is begun but not of that shape.
[[gnu::always_inline]] inline const char* scan_exponent(const char* p, const char* end,
                                                        std::int64_t& exponent,
                                                        bool& exempt) noexcept {
  exponent = 0;
  exempt = false;
  if (p == end) return p;
  const ExponentStart start = exponent_start(*p);
  if (start == ExponentStart::kNone) return p;
  ++p;
  if (start != ExponentStart::kSign) {
    exempt = start == ExponentStart::kExemptLetter;
    if (p != end && is_sign(*p)) ++p;
  }
  const bool exponent_negative = p[-1] == '-';
  const char* const exponent_digits = p;
  for (; p != end && is_digit(*p); ++p) {
    if (p - exponent_digits == kExponentDigits) return nullptr;
    exponent = exponent * 10 + digit_value(*p);
  }
  if (p == exponent_digits) return nullptr;
  if (exponent_negative) exponent = -exponent;
  return p;
}

}  // namespace plain_decimal

// Scans text[0..end) from its start for a number of that shape and returns
// where the shape ends: at `end` or at the first character that cannot
// continue it. [text, returned) is then a well-formed field, and `out`
// holds what scan_decimal_field gives for it. Returns null, with `out`
// meaningless, where the text does not start with such a number. Reads
// nothing at or beyond end. One digit at a time.
inline const char* scan_plain_decimal(const char* text, const char* end,
                                      DecimalField& out) noexcept {
  using namespace plain_decimal;
  const char* p = text;
  bool negative = false;
  if (p != end && is_sign(*p)) {
    negative = *p == '-';
    ++p;
  }
  // The mantissa: one or two runs of digits, a point between them. Its
  // first 19 digits, leading zeros included, are gathered as one integer.
  const char* const mantissa = p;
  const char* point = nullptr;
  std::uint64_t digits = 0;
  std::int64_t count = 0;
  for (;;) {
    for (; p != end && is_digit(*p); ++p) {
      if (count == kGatheredDigits) continue;
      digits = digits * 10 + digit_value(*p);
      ++count;
    }
    if (point != nullptr || p == end || *p != '.') break;
    point = p++;
  }
  const std::int64_t integer_digits = (point != nullptr ? point : p) - mantissa;
  const std::int64_t all_digits = (p - mantissa) - (point != nullptr ? 1 : 0);
  if (all_digits == 0) return nullptr;  // a sign or point alone

  std::int64_t exponent;
  bool exempt;
  p = scan_exponent(p, end, exponent, exempt);
  if (p == nullptr) return nullptr;
  return finish_field(p, negative, exempt, digits, count, all_digits > count, integer_digits,
                      exponent, out);
}

}  // namespace fpshow
