// SPDX-License-Identifier: MIT
#include "numeric/rounded_quotient.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numeric/decimal_text.hpp"
#include "numeric/uint128.hpp"

namespace fpshow {
namespace {

using wide::u128;

// |x| = M 2^e with M an integer below 2^53, for finite x.
struct Dyadic {
  std::uint64_t M;
  int e;
};

Dyadic dyadic_of(double x) noexcept {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t field = bits & ((std::uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>((bits >> 52) & 0x7FFu);
  if (biased == 0) return {field, -1074};
  return {field | std::uint64_t{1} << 52, biased - 1075};
}

int bit_width(u128 x) noexcept {
  const std::uint64_t high = wide::high64(x);
  return high != 0 ? 64 + static_cast<int>(std::bit_width(high))
                   : static_cast<int>(std::bit_width(wide::low64(x)));
}

// The sign of X 2^x - Z 2^z. When the leading bits stand at the same place,
// the side with the larger exponent is shifted onto the other's: it then has
// the other's width, so nothing leaves the 128 bits.
int compare_scaled(u128 X, int x, u128 Z, int z) noexcept {
  const u128 zero = 0;
  if (X == zero || Z == zero) return (X != zero ? 1 : 0) - (Z != zero ? 1 : 0);
  const int top_x = bit_width(X) + x;
  const int top_z = bit_width(Z) + z;
  if (top_x != top_z) return top_x > top_z ? 1 : -1;
  if (x > z) {
    X = X << (x - z);
  } else {
    Z = Z << (z - x);
  }
  return X > Z ? 1 : (X < Z ? -1 : 0);
}

// 5^27 < 2^63 is the largest power of five that a 64-bit limb holds; with
// M < 2^53 the products A 5^k stay below 2^116.
constexpr int kMaxScale = 27;

// 5^k for 0 <= k <= kMaxScale, looked up rather than multiplied out on each
// comparison.
constexpr std::array<std::uint64_t, kMaxScale + 1> kPowersOfFive = [] {
  std::array<std::uint64_t, kMaxScale + 1> powers{};
  std::uint64_t p = 1;
  for (std::uint64_t& power : powers) {
    power = p;
    p *= 5;
  }
  return powers;
}();

// 10^k for 0 <= k <= kMaxScale as doubles, for a first guess at the digits:
// exact up to 10^22, near enough beyond.
constexpr std::array<double, kMaxScale + 1> kGuessPowersOfTen = [] {
  std::array<double, kMaxScale + 1> powers{};
  double p = 1.0;
  for (double& power : powers) {
    power = p;
    p *= 10.0;
  }
  return powers;
}();

// The sign of A 10^k 2^s - c B for A = |a|, B = |b| and 0 <= k <= 27.
int compare_with_multiple(Dyadic A, int k, int s, std::uint64_t c, Dyadic B) noexcept {
  const u128 left = wide::full_multiplication(A.M, kPowersOfFive[static_cast<std::size_t>(k)]);
  const u128 right = wide::full_multiplication(B.M, c);
  return compare_scaled(left, A.e + k + s, right, B.e);
}

QuotientText double_rounded(double q) noexcept {
  const DecimalText rounded = scientific_decimal(q, kQuotientDigits - 1);
  QuotientText text;
  std::memcpy(text.chars.data(), rounded.chars.data(), rounded.length);
  text.length = rounded.length;
  return text;
}

}  // namespace

QuotientText rounded_quotient(double a, double b) noexcept {
  const double q = a / b;
  if (a == 0.0) {
    // An exact zero is written as the integer it is.
    QuotientText zero;
    zero.chars[0] = '0';
    zero.length = 1;
    return zero;
  }
  // From a double quotient of 999999.5 on, its own rounding to
  // kQuotientDigits digits has an exponent above 5, as it does beyond the
  // range the digits are correct in: the text is then that rounding's.
  const double size = std::fabs(q);
  if (q == 0.0 || !std::isfinite(q) || size >= 999999.5) return double_rounded(q);
  // A first guess at the exponent x of |a/b| ~ D 10^(x - 5) and at the
  // digits D, from the double quotient: x = floor(log10 |q|) or one below,
  // from the binary exponent of q, raised while D has too many digits; D
  // then within a unit of floor(|a/b| 10^(5 - x)). x is kept from -22 on:
  // below, the search falls back to the double's digits at its first step,
  // as it does for every quotient below 10^-22.
  constexpr std::uint64_t kLow = 100000;  // 10^(kQuotientDigits - 1)
  constexpr std::uint64_t kHigh = 10 * kLow;
  constexpr int kLowestExponent = kQuotientDigits - 1 - kMaxScale;
  const Dyadic Q = dyadic_of(q);
  const int binary = Q.e + static_cast<int>(std::bit_width(Q.M)) - 1;  // floor(log2 |q|)
  // floor(binary log10(2)) for |binary| < 600.
  int x = (binary * 1233) >> 12;
  if (x < kLowestExponent) x = kLowestExponent;
  const auto scaled = [&] {
    return size * kGuessPowersOfTen[static_cast<std::size_t>(kQuotientDigits - 1 - x)];
  };
  // |q| < 999999.5 stops x at 5 at the latest.
  while (scaled() >= static_cast<double>(kHigh)) ++x;
  std::uint64_t D = static_cast<std::uint64_t>(scaled());
  const Dyadic A = dyadic_of(a);
  const Dyadic B = dyadic_of(b);
  for (int attempt = 0;; ++attempt) {
    const int k = kQuotientDigits - 1 - x;
    if (k < 0 || k > kMaxScale || attempt > 4) return double_rounded(q);
    // D = floor(A 10^k / B): the guess is off by a unit at most, but after
    // a change of x.
    while (D > 0 && compare_with_multiple(A, k, 0, D, B) < 0) --D;
    while (compare_with_multiple(A, k, 0, D + 1, B) >= 0) ++D;
    if (D < kLow) {
      --x;
      D *= 10;
      continue;
    }
    if (D >= kHigh) {
      ++x;
      D /= 10;
      continue;
    }
    // Against the midpoint D + 1/2, both sides doubled.
    const int against_half = compare_with_multiple(A, k, 1, 2 * D + 1, B);
    if (against_half > 0 || (against_half == 0 && D % 2 == 1)) ++D;
    if (D == kHigh) {
      D = kLow;
      ++x;
    }
    break;
  }
  QuotientText text;
  char* p = text.chars.data();
  if (std::signbit(q)) *p++ = '-';
  char digits[kQuotientDigits];
  for (int i = kQuotientDigits - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + D % 10);
    D /= 10;
  }
  *p++ = digits[0];
  *p++ = '.';
  for (int i = 1; i < kQuotientDigits; ++i) *p++ = digits[i];
  *p++ = 'e';
  *p++ = x < 0 ? '-' : '+';
  const int magnitude = x < 0 ? -x : x;
  if (magnitude < 10) *p++ = '0';
  p = std::to_chars(p, text.chars.data() + text.chars.size(), magnitude).ptr;
  text.length = static_cast<std::size_t>(p - text.chars.data());
  return text;
}

}  // namespace fpshow
