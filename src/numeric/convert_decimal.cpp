// SPDX-License-Identifier: MIT
#include "numeric/convert_decimal.hpp"

#include <bit>
#include <cstdint>
#include <limits>

#include "numeric/decimal_field.hpp"
#include "numeric/decimal_scale_factor.hpp"
#include "numeric/decimal_significand.hpp"
#include "numeric/power_of_ten_table.hpp"

namespace fpshow {
namespace {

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

}  // namespace

DecimalResult convert_decimal_field(const DecimalField& f, bool range_test) {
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

DecimalResult convert_decimal(const char* field, std::size_t length, bool range_test) {
  DecimalField f;
  // On a syntax error f is meaningless and must not reach the arithmetic; an empty field passes
  // the scan and converts to zero.
  if (!scan_decimal_field(field, length, f)) return {DecimalVerdict::kMalformed, 0.0};
  return convert_decimal_field(f, range_test);
}

}  // namespace fpshow
