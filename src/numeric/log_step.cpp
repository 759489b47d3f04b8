// SPDX-License-Identifier: MIT
#include "numeric/log_step.hpp"

#include <bit>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "numeric/arithmetic_fault.hpp"
#include "numeric/log_tables.hpp"
#include "numeric/wide_fixed.hpp"

namespace fpshow {
namespace {

namespace t = log_tables;
using wide::full_multiplication;
using wide::high64;
using wide::Limbs;
using wide::low64;
using wide::make_u128;
using wide::u128;

// The fields of a double.
constexpr int kFractionBits = 52;
constexpr int kExponentBias = 1023;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
constexpr std::uint64_t kFractionMask = kHiddenBit - 1;

// Fixed-point units of the reduction. m = M 2^-52; level 1 gives
// m c1 = P1 2^-62 and level 2 (1 + z1) c2 = P 2^-78, z = +-W 2^-78.
constexpr int kP1Bits = kFractionBits + t::kLevel1Bits;
constexpr int kZBits = kP1Bits + t::kLevel2Bits;
constexpr unsigned kLevel1Rows = 1u << t::kLevel1IndexBits;
constexpr unsigned kLevel2Rows = 1u << t::kLevel2IndexBits;
// |z1| <= 2^-8 spans the 256 level-2 rows of 2^-15 each.
static_assert(t::kLevel2IndexBits == t::kLevel2StepBits - t::kLevel1IndexBits + 1);

// The 128-bit evaluations work in units u = 2^-116; the tables' upper two
// limbs are their values truncated to those units, the top limb alone in
// units of 2^-52.
constexpr int kF = t::kFractionBits128;
constexpr int kTopLimbBits = t::kFractionBits256 - 192;
static_assert(t::kFractionBits128 == t::kFractionBits256 - 128);

// A table value truncated to 2^-116 units.
inline u128 entry128(const t::Fixed256& value) noexcept { return make_u128(value[3], value[2]); }

// A series coefficient truncated to 2^-bits units, for the coefficients
// below 2^(64 - bits).
inline std::uint64_t entry64(const t::Fixed256& value, int bits) noexcept {
  const int up = bits - kTopLimbBits;
  return value[3] << up | value[2] >> (64 - up);
}

// High 128 bits of the 192-bit product w * a.
inline u128 mul_high(std::uint64_t w, u128 a) noexcept {
  const u128 low = full_multiplication(w, low64(a));
  const u128 high = full_multiplication(w, high64(a));
  return high + high64(low);
}

// x = m * 2^e with m = significand / 2^52 in [1, 2); denormals normalised.
struct Decomposed {
  std::uint64_t significand;  // in [2^52, 2^53)
  int exponent;
};

[[gnu::always_inline]] inline Decomposed decompose(double x) noexcept {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>(bits >> kFractionBits);
  const std::uint64_t fraction = bits & kFractionMask;
  if (biased != 0) return {fraction | kHiddenBit, biased - kExponentBias};
  // x = fraction * 2^-1074 with its leading bit at position p.
  const int p = 63 - std::countl_zero(fraction);
  return {fraction << (kFractionBits - p), p - (kExponentBias + kFractionBits - 1)};
}

// a * 2^-scale rounded to nearest, ties to even, to 64 bits.
template <std::size_t K>
LogValue round64(const Limbs<K>& a, int scale, bool negative) noexcept {
  const int length = wide::bit_length(a);
  if (length == 0) return {};
  if (length <= 64) return {negative, a[0] << (64 - length), length - 64 - scale};
  int shift = length - 64;
  std::uint64_t significand = wide::bits_from<1>(a, static_cast<unsigned>(shift))[0];
  const bool half = wide::bit(a, shift - 1);
  if (half && (wide::any_below(a, shift - 1) || (significand & 1u) != 0)) {
    if (++significand == 0) {
      significand = std::uint64_t{1} << 63;
      ++shift;
    }
  }
  return {negative, significand, shift - scale};
}

// ln2_64 |e| in 2^-64 units, exact.
inline u128 ln2_times(int e) noexcept {
  return full_multiplication(kLn2Significand, static_cast<std::uint64_t>(std::abs(e)));
}

// x = 2^e: lambda = ln2_64 e rounded to 64 bits, exact arithmetic.
LogValue power_of_two_lambda(int e) noexcept {
  const u128 product = ln2_times(e);
  return round64(Limbs<2>{low64(product), high64(product)}, 64, e < 0);
}

// Level 1 and 2 of the reduction for m = M 2^-52 (shared by all
// evaluations).
struct Reduced {
  unsigned i, j;
  int e_adjusted;   // e, or e + 1 for the rows that count m/2
  bool z_negative;  // 1 + z = x 2^-e' c1 c2, z = +-W 2^-78
  std::uint64_t w;  // W <= 2^63
  bool near_one;    // both table values 0 and e' = 0: lambda = z R(z)
};

[[gnu::always_inline]] inline Reduced reduce(std::uint64_t m, int e) noexcept {
  Reduced r{};
  // Level 1: m c1 = P1 2^-62 = 1 + z1, -2^-8 <= z1 < 2^-8.
  r.i = static_cast<unsigned>(m >> (kFractionBits - t::kLevel1IndexBits)) & (kLevel1Rows - 1);
  const std::uint64_t p1 = m * t::kLevel1Reciprocal[r.i];
  r.e_adjusted = e + (r.i >= t::kLevel1ShiftIndex ? 1 : 0);
  // Level 2: j = floor((z1 + 2^-8) 2^15); (1 + z1) c2 = P 2^-78 = 1 + z, |z| <= 2^-15.
  constexpr std::uint64_t kOne = std::uint64_t{1} << kP1Bits;
  constexpr std::uint64_t kLowestZ1 = std::uint64_t{1} << (kP1Bits - t::kLevel1IndexBits);
  r.j = static_cast<unsigned>((p1 + kLowestZ1 - kOne) >> (kP1Bits - t::kLevel2StepBits));
  const u128 p = full_multiplication(p1, t::kLevel2Reciprocal[r.j]);
  // W = |P - 2^78|, without a branch on the sign of z (a coin toss).
  const u128 d = p - (u128{1} << kZBits);
  const std::uint64_t minus = high64(d) >> 63;
  r.z_negative = minus != 0;
  const std::uint64_t mask = 0 - minus;
  r.w = (low64(d) ^ mask) - mask;
  // The rows with table value 0: i = 0 and 255 (c1 = 1 and 1/2), j = 127
  // and 128 (c2 = 1). Non-short-circuit operators: e' = 0 for about an
  // eighth of the inputs, too often for a well-predicted branch.
  r.near_one =
      (r.e_adjusted == 0) & ((r.i + 1) % kLevel1Rows <= 1) & (r.j - (kLevel2Rows / 2 - 1) <= 1);
  return r;
}

// The value a * 2^-scale is known within eps units of a: the rounding is
// decided when both ends of [a - eps, a + eps] round alike. lambda gets the
// rounding of a itself.
template <std::size_t K>
bool round_within(const Limbs<K>& a, const Limbs<K>& eps, int scale, bool negative,
                  LogValue& lambda) noexcept {
  lambda = round64(a, scale, negative);
  return round64(wide::sub(a, eps), scale, negative) == round64(wide::add(a, eps), scale, negative);
}

// The rounding of A 2^-scale to 64 bits when A is known within eps units and
// 2^64 <= A < 2^127: decided when the bits below the rounding position are farther
// than eps from the half.
[[gnu::always_inline]] inline bool round_fast(u128 a, std::uint64_t eps, int scale, bool negative,
                                              LogValue& lambda) noexcept {
  const std::uint64_t top = high64(a);
  const std::uint64_t bottom = low64(a);
  const int shift = 64 - std::countl_zero(top);  // bit length - 64, in [1, 63] here
  const std::uint64_t low = bottom & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  // low < 2^63 and half <= 2^62, so low - half fits a signed 64-bit value;
  // its sign bit says whether to round down.
  const std::uint64_t difference = low - half;
  const std::uint64_t below = 0 - (difference >> 63);  // all ones for low < half
  const std::uint64_t distance = (difference ^ below) - below;
  std::uint64_t significand = top << (64 - shift) | bottom >> shift;
  int exponent = shift - scale;
  // Branch-free where the outcome is a coin toss (low == half counts as up,
  // but then distance = 0 leaves the case undecided); the carry out is rare.
  significand += (below + 1) & static_cast<std::uint64_t>(difference != 0);
  if (significand == 0) {
    significand = std::uint64_t{1} << 63;
    ++exponent;
  }
  lambda = {negative, significand, exponent};
  return distance > eps;
}

// The common tail of the 128-bit evaluations: lambda = ln2_64 e' + T1 + T2
// + z R(z), with zr = z R(z) in two's complement, all in units u, rounded
// to 64 bits within eps units.
[[gnu::always_inline]] inline bool sum_and_round(const Reduced& r, u128 zr, std::uint64_t eps,
                                                 LogValue& lambda) noexcept {
  const u128 ce = ln2_times(r.e_adjusted) << (kF - 64);
  const u128 e_minus = r.e_adjusted < 0 ? ~u128{0} : 0;
  u128 sum = (ce ^ e_minus) - e_minus;
  sum += entry128(t::kLevel1Lambda[r.i]) + entry128(t::kLevel2Lambda[r.j]) + zr;
  const bool negative = (high64(sum) >> 63) != 0;
  const u128 sum_minus = negative ? ~u128{0} : 0;
  return round_fast((sum ^ sum_minus) - sum_minus, eps, kF, negative, lambda);
}

// The quick evaluation: the tables in 128 bits but R(z) in 64-bit fixed
// point (units 2^-63), for arguments away from 1, by Estrin's scheme:
// R = (c0 -+ w c1) + w^2 ((c2 -+ w c3) + w^2 c4), signs for z >= 0 / z < 0.
// Error budget, in units of 2^-63 for R: each product truncated by < 1,
// each coefficient < 1: c0 -+ w c1 < 2, the inner group < 3, w^2 within 1
// of its ~2^33 units (times the inner group < 1/2): R within 3.5, the
// neglected tail w^5/6 < 2^-77 far below. So z R(z) is within
// 2^-15 * 3.5 * 2^-63 < 2^-76.1 = 2^39.9 units of 2^-116, plus 1 for
// bringing it to 2^-116 and 2 for the entries. The test uses eps = 2^41:
// about one argument in 2^12 with |lambda| near 1 is left to the 128-bit
// evaluation.
[[gnu::always_inline]] inline bool quick_lambda(const Reduced& r, LogValue& lambda) noexcept {
  constexpr std::uint64_t kEps = std::uint64_t{1} << 41;
  constexpr int kUnits = 63;
  const std::uint64_t w = r.w;
  const std::uint64_t flip = r.z_negative ? 0 : ~std::uint64_t{0};
  // w x in 2^-63 units for x in 2^-63 units: W x 2^-78.
  const auto times_w = [w](std::uint64_t x) { return low64(full_multiplication(w, x) >> kZBits); };
  const std::uint64_t w2 = low64(full_multiplication(w, w) >> (2 * kZBits - kUnits));
  const auto times_w2 = [w2](std::uint64_t x) {
    return low64(full_multiplication(w2, x) >> kUnits);
  };
  const auto c = [](std::size_t k) { return entry64(t::kSeries[k], kUnits); };
  const std::uint64_t low = c(0) + ((times_w(c(1)) ^ flip) - flip);
  const std::uint64_t high = c(2) + ((times_w(c(3)) ^ flip) - flip) + times_w2(c(4));
  const std::uint64_t h = low + times_w2(high);
  // |z| R(z) = W h 2^-(78+63), brought to units u.
  const u128 minus = r.z_negative ? ~u128{0} : 0;
  const u128 zr = ((full_multiplication(w, h) >> (kZBits + kUnits - kF)) ^ minus) - minus;
  return sum_and_round(r, zr, kEps, lambda);
}

// The fast evaluation in 128-bit fixed point, F = 116 (u = 2^-116).
//
// Error budget in units u:
//   ln2_64 e' exact;  level-1 and level-2 entries < 1 each (truncated);
//   R(z) by Horner: degrees 7..3 in 64-bit fixed (2^-64 units), each step
//   truncated by < 1 unit with the coefficient < 1 unit, so the degree-3
//   value is within 2^-63 and reaches R damped by w^3 <= 2^-45: < 2^-108 =
//   256 u; degrees 2..0 in 128 bits add < 1 u each step (coefficient and
//   truncation, damped by w from the second on): R within 262 u; the
//   neglected tail w^8/9 < 2^-123;  z R(z) brought to F bits < 1 + 262 w.
//   Sum < 266 u; the test uses eps = 1024 u.
// Next to 1, lambda = z R(z) with W normalised to 64 bits: the top 128 bits
// of Wn R are within 1 + 262/2 < 1024 of their own units, 2^-106 relative.
bool fast_lambda(const Reduced& r, LogValue& lambda) noexcept {
  constexpr std::uint64_t kEps = 1024;
  constexpr int kUnits = 64;
  const auto& series = t::kSeries;
  const std::uint64_t w = r.w;
  // Adding (v ^ flip) - flip adds v for z < 0 and subtracts it for z >= 0,
  // without a branch on the sign of z.
  const std::uint64_t flip64 = r.z_negative ? 0 : ~std::uint64_t{0};
  const u128 flip = r.z_negative ? 0 : ~u128{0};
  std::uint64_t h64 = entry64(series[7], kUnits);
  for (std::size_t k = 7; k-- > 3;) {
    const std::uint64_t wh = low64(full_multiplication(w, h64) >> kZBits);
    h64 = entry64(series[k], kUnits) + ((wh ^ flip64) - flip64);
  }
  // Degree 2 from the 2^-64 value: W h 2^-(78+64) brought to units u.
  u128 h = entry128(series[2]) +
           (((full_multiplication(w, h64) >> (kZBits + kUnits - kF)) ^ flip) - flip);
  // W h 2^-78 from the high 128 bits of W h.
  h = entry128(series[1]) + (((mul_high(w, h) >> (kZBits - 64)) ^ flip) - flip);
  h = entry128(series[0]) + (((mul_high(w, h) >> (kZBits - 64)) ^ flip) - flip);
  // h = R(z) in units u, R in (0.99, 1.01).
  if (r.near_one) {
    const int s = std::countl_zero(w);
    const u128 a = mul_high(w << s, h);  // Wn h 2^-64
    return round_fast(a, kEps, kF + kZBits + s - 64, r.z_negative, lambda);
  }
  const u128 minus = ~flip;  // all ones for z < 0
  const u128 zr = ((mul_high(w, h) >> (kZBits - 64)) ^ minus) - minus;
  return sum_and_round(r, zr, kEps, lambda);
}

// The accurate evaluation in 4-limb fixed point, F = 244 (u = 2^-244).
//
// Error budget, |computed - exact| in units u:
//   ln2_64 * e exact;  level-1 and level-2 entries <= 1 each (rounded to
//   2^-244);  series to degree 16 (w^17/18 <= 2^-255 / 18 < 2^-259):
//   coefficients <= 1, each Horner product truncated by <= 1 and earlier
//   errors damped by w <= 2^-15, the neglected tail < 0.01, so
//   R(z) = K ln(1+z)/z to <= 2.1;  z R(z) brought to F bits <= 1 + 2.1 w.
//   Sum <= 3.01 < 4.
// Next to 1 (both entries 0 and e' = 0) lambda = z R(z) is kept unshifted,
// W * R with z = +-W 2^-78 exact, so the error is <= 2.1 W < 3 W units of
// 2^-(F+78): 2^-F relative, however small lambda is.
bool accurate_lambda(const Reduced& r, LogValue& lambda) noexcept {
  using Fixed = Limbs<4>;
  static_assert(std::is_same_v<Fixed, t::Fixed256>);
  constexpr int kF256 = t::kFractionBits256;
  const std::uint64_t w = r.w;

  // R(z) = sum (-z)^k K/(k+1) by Horner; every partial value lies in (0, 2).
  const auto& series = t::kSeries;
  Fixed h = series.back();
  for (std::size_t k = series.size() - 1; k-- > 0;) {
    const Fixed wh = wide::bits_from<4>(wide::mul(h, w), kZBits);
    h = r.z_negative ? wide::add(series[k], wh) : wide::sub(series[k], wh);
  }
  const Limbs<5> zr = wide::mul(h, w);  // |z| R(z) in units 2^-(F+78)

  if (r.near_one) {
    const Limbs<5> eps = wide::resized<5>(wide::mul(Limbs<1>{w}, 3));
    return round_within(zr, eps, kF256 + kZBits, r.z_negative, lambda);
  }

  // lambda = ln2_64 e' + T1 + T2 + z R(z) in two's complement, units u.
  const u128 ce = ln2_times(r.e_adjusted);
  Fixed sum =
      wide::shifted_left<4>(Limbs<2>{low64(ce), high64(ce)}, static_cast<unsigned>(kF256 - 64));
  if (r.e_adjusted < 0) sum = wide::negate(sum);
  sum = wide::add(sum, t::kLevel1Lambda[r.i]);
  sum = wide::add(sum, t::kLevel2Lambda[r.j]);
  const Fixed zr_f = wide::bits_from<4>(zr, kZBits);
  sum = r.z_negative ? wide::sub(sum, zr_f) : wide::add(sum, zr_f);

  const bool negative = wide::is_negative(sum);
  const Fixed magnitude = negative ? wide::negate(sum) : sum;
  return round_within(magnitude, Fixed{4}, kF256, negative, lambda);
}

enum class Evaluation { kQuick, kFast, kAccurate };

// The evaluation kHow of lambda for a positive finite x: its rounding in
// lambda, and whether its bound proves that rounding correct.
template <Evaluation kHow>
[[gnu::always_inline]] inline bool lambda_at(double x, LogValue& lambda) noexcept {
  const Decomposed d = decompose(x);
  if (d.significand == kHiddenBit) {
    lambda = power_of_two_lambda(d.exponent);
    return true;
  }
  const Reduced r = reduce(d.significand, d.exponent);
  switch (kHow) {
    case Evaluation::kQuick:
      return !r.near_one && quick_lambda(r, lambda);
    case Evaluation::kFast:
      return (!r.near_one && quick_lambda(r, lambda)) || fast_lambda(r, lambda);
    case Evaluation::kAccurate:
      break;
  }
  return accurate_lambda(r, lambda);
}

[[gnu::always_inline]] inline LogValue log_step_inline(double x) {
  if (!(x > 0.0))
    raise_arithmetic_fault(x == 0.0 ? ArithmeticFault::kLogOfZero
                                    : ArithmeticFault::kLogOfNegative);
  if (x > std::numeric_limits<double>::max()) raise_arithmetic_fault(ArithmeticFault::kOverflow);
  LogValue lambda;
  if (lambda_at<Evaluation::kFast>(x, lambda)) return lambda;
  // Undecided at 2^-106 (one argument in 2^40 for |lambda| near 1, at most
  // one in 2^26 for the smallest lambda it serves). At 2^-244 the bound
  // leaves undecided only a lambda within 2^-180 relative of a midpoint
  // between 64-bit values; log2 x is irrational for every x that is not a
  // power of two, and no double is expected that close, so the nearest
  // rounding of the 256-bit value is taken either way.
  (void)lambda_at<Evaluation::kAccurate>(x, lambda);
  return lambda;
}

// q = (-1)^negative q53 2^scale, q53 in [2^52, 2^53], as a double and floor(q).
[[gnu::always_inline]] inline LogQuotient quotient_of(std::uint64_t q53, int scale,
                                                      bool negative) noexcept {
  if (q53 == kHiddenBit << 1) {
    q53 >>= 1;
    ++scale;
  }
  // q = q53 2^scale with q53 in [2^52, 2^53); |q| lies in [2^-54, 1075], so
  // scale <= -42.
  const std::uint64_t biased = static_cast<std::uint64_t>(scale + kFractionBits + kExponentBias);
  const std::uint64_t bits =
      (negative ? std::uint64_t{1} << 63 : 0) | biased << kFractionBits | (q53 & kFractionMask);
  const int cut = -scale;
  const std::uint64_t whole = cut >= 64 ? 0 : q53 >> cut;
  const bool fraction = cut >= 64 || (q53 & ((std::uint64_t{1} << cut) - 1)) != 0;
  // floor(q): the whole part, or minus the whole part less one for a
  // negative q with a fraction.
  const std::uint64_t magnitude = whole + static_cast<std::uint64_t>(negative && fraction);
  const std::uint64_t minus = 0 - static_cast<std::uint64_t>(negative);
  return {std::bit_cast<double>(bits), static_cast<std::int32_t>((magnitude ^ minus) - minus)};
}

// lambda / ln2_64 by exact division, rounded once to 53 bits.
[[gnu::always_inline]] inline LogQuotient log_quotient_inline(const LogValue& lambda) noexcept {
  if (lambda.significand == 0) return {0.0, 0};
  // lambda / ln2_64 = (S / C) 2^(exponent + 64), S/C in (1/2, 2):
  // S 2^54 / C is in (2^53, 2^55).
  // Q = floor(S 2^54 / C) from the reciprocal R = floor(2^127 / C), which
  // lies in (2^63, 2^64): S R 2^-73 falls short of S 2^54 / C by less than
  // S 2^-73 < 2^-9, so the estimate is Q or Q - 1.
  constexpr int kNumeratorShift = kFractionBits + 2;
  constexpr std::uint64_t kReciprocal = wide::reciprocal127(kLn2Significand);
  const u128 numerator = u128{lambda.significand} << kNumeratorShift;
  std::uint64_t qi =
      low64(full_multiplication(lambda.significand, kReciprocal) >> (127 - kNumeratorShift));
  u128 rest = numerator - full_multiplication(qi, kLn2Significand);
  const bool short_by_one = rest >= kLn2Significand;
  qi += static_cast<std::uint64_t>(short_by_one);
  rest -= short_by_one ? kLn2Significand : 0;
  const bool remainder = rest != 0;
  const int drop = (64 - std::countl_zero(qi)) - (kFractionBits + 1);  // 1 or 2
  std::uint64_t q53 = qi >> drop;
  const bool half = ((qi >> (drop - 1)) & 1u) != 0;
  const bool sticky = remainder || (qi & ((std::uint64_t{1} << (drop - 1)) - 1)) != 0;
  const int scale = lambda.exponent + 64 - kNumeratorShift + drop;
  q53 += static_cast<std::uint64_t>(half && (sticky || (q53 & 1u) != 0));
  return quotient_of(q53, scale, lambda.negative);
}

}  // namespace

LogValue log_step(double x) { return log_step_inline(x); }

double log_quotient(const LogValue& lambda) { return log_quotient_inline(lambda).q; }

// The quotient through lambda: exact division of its 64-bit rounding.
LogQuotient log_step_quotient(double x) { return log_quotient_inline(log_step_inline(x)); }

namespace detail {

bool log_lambda_quick(double x, LogValue& lambda) noexcept {
  return lambda_at<Evaluation::kQuick>(x, lambda);
}

bool log_lambda_fast(double x, LogValue& lambda) noexcept {
  return lambda_at<Evaluation::kFast>(x, lambda);
}

bool log_lambda_256(double x, LogValue& lambda) noexcept {
  return lambda_at<Evaluation::kAccurate>(x, lambda);
}

}  // namespace detail
}  // namespace fpshow
