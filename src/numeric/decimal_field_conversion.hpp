// SPDX-License-Identifier: MIT
#pragma once
// The arithmetic of the decimal conversion on a scanned field, and the quick
// pass over plain numbers followed by it: inline, so that a caller's field
// and result stay in registers from the scan to the stored value.
#include <bit>
#include <cstdint>
#include <limits>

#include "numeric/decimal_field.hpp"
#include "numeric/decimal_result.hpp"
#include "numeric/decimal_scale_factor.hpp"
#include "numeric/decimal_significand.hpp"
#include "numeric/plain_decimal_scan.hpp"
#include "numeric/power_of_ten_table.hpp"

namespace fpshow {
namespace decimal_conversion {

// |e| above this is out of range before any arithmetic.
constexpr std::int64_t kMaxLeadingExponent = 308;

// 1.797693134862315E308, four units in the last place below the largest
// finite double: the largest magnitude the final range test lets through.
constexpr double kRangeLimit = std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFFB});

// Quotients x ÷ P are computed on x·2^64 and multiplied back by 2^-64. Both
// are exact powers of two, so the division yields round53(x ÷ P)·2^64 as
// long as it is a normal double, and the multiplication back is exact for a
// normal result and otherwise rounds once more, to a multiple of 2^-1074 with
// ties to even: the two roundings of a 53-bit quotient in a wide exponent
// range followed by its store as a double. Range: x < 2^57, and since
// e ≥ −308, x ÷ P ≥ 10^-308·(1 − 2^-50) > 2^-1024, so x·2^64 ÷ P lies in
// (2^-960, 2^121), normal.
constexpr double kQuotientScale = 0x1p+64;
constexpr double kQuotientUnscale = 0x1p-64;

// Below 10^-307 a quotient can be subnormal (N ≥ 1, so x ÷ P ≥ 10^k·(1 − 2^-50)
// and 10^-307 > 2^-1022); from there on the plain division is the same.
constexpr int kPlainDivisionMaxPower = 307;

}  // namespace decimal_conversion

// The same conversion from a field already scanned (scan_decimal_field or
// scan_plain_decimal): the arithmetic on its digits and exponent.
[[gnu::always_inline]] inline DecimalResult convert_decimal_field(const DecimalField& f,
                                                                  bool range_test) {
  using namespace decimal_conversion;
  // No significant digit: positive zero whatever the sign and the exponent.
  if (!f.significant) return {DecimalVerdict::kValue, 0.0};
  if (f.e > kMaxLeadingExponent || f.e < -kMaxLeadingExponent) {
    return {DecimalVerdict::kOutOfRange, 0.0};
  }

  // value = N × 10^k, −308 − 16 ≤ k ≤ 308.
  const int k = static_cast<int>(f.e) - (f.kept - 1);
  double x = significand_to_double(f.n);  // 1 ≤ x ≤ 10^17
  if (k > 0) {
    x *= scale_factor(k);
    // IEEE gives infinity exactly when the product rounded to 53 bits with an
    // unbounded exponent is above the largest finite double.
    if (x == std::numeric_limits<double>::infinity()) return {DecimalVerdict::kOverflow, 0.0};
  } else if (k < 0) {
    int a = -k;
    if (a <= kPlainDivisionMaxPower) {
      x /= scale_factor(a);
    } else {
      x *= kQuotientScale;
      if (a > kMaxLeadingExponent) {  // 309 ≤ a ≤ 324: 10^216 first
        x /= kPowersOfTen[kLargestPowerIndex].value;
        a -= kPowersOfTen[kLargestPowerIndex].power;
      }
      x /= scale_factor(a);
      x *= kQuotientUnscale;
    }
  }
  // x is the magnitude until the sign is applied: one comparison for the range.
  if (range_test && !f.exempt && x > kRangeLimit) return {DecimalVerdict::kOutOfRange, 0.0};
  if (f.negative) x = -x;
  return {DecimalVerdict::kValue, x};
}

// The conversion of the number at the start of text[0..end) when
// scan_plain_decimal takes it: returns where it ends, with `result` what
// convert_decimal gives for [text, returned); null, with `result` left
// alone, where that quick pass does not take the text.
[[gnu::always_inline]] inline const char* convert_plain_decimal(const char* text, const char* end,
                                                                bool range_test,
                                                                DecimalResult& result) {
  DecimalField f;
  const char* const stop = scan_plain_decimal(text, end, f);
  if (stop != nullptr) result = convert_decimal_field(f, range_test);
  return stop;
}

}  // namespace fpshow
