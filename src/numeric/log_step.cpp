// SPDX-License-Identifier: MIT
#include "numeric/log_step.hpp"

#include <bit>
#include <cstddef>
#include <cstdlib>

#include "numeric/arithmetic_fault.hpp"
#include "numeric/log_tables.hpp"
#include "numeric/wide_fixed.hpp"

namespace fpshow {
namespace {

using wide::Limbs;
using wide::u128;
__extension__ typedef __int128 i128;

// The steps of the common path are merged into one function body, so that
// their intermediate values stay in registers.
#if defined(__GNUC__)
#define FPSHOW_INLINE inline __attribute__((always_inline))
#else
#define FPSHOW_INLINE inline
#endif

// x = m * 2^e with m = significand / 2^52 in [1, 2); denormals normalised.
struct Decomposed {
  std::uint64_t significand;  // in [2^52, 2^53)
  int exponent;
};

FPSHOW_INLINE Decomposed decompose(double x) noexcept {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) return {fraction | (std::uint64_t{1} << 52), biased - 1023};
  // x = fraction * 2^-1074 with its leading bit at position p.
  const int p = 63 - std::countl_zero(fraction);
  return {fraction << (52 - p), p - 1074};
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

// The value a * 2^-scale is known within eps units of a: the rounding is
// decided when both ends of [a - eps, a + eps] round alike. lambda gets the
// rounding of a itself.
template <std::size_t K>
bool round_within(const Limbs<K>& a, const Limbs<K>& eps, int scale, bool negative,
                  LogValue& lambda) noexcept {
  lambda = round64(a, scale, negative);
  return round64(wide::sub(a, eps), scale, negative) == round64(wide::add(a, eps), scale, negative);
}

// An entry of a table truncated to N limbs: 2^-(64N - 12) units.
template <std::size_t N>
Limbs<N> entry(const log_tables::Fixed256& value) noexcept {
  Limbs<N> r{};
  for (std::size_t k = 0; k < N; ++k) r[k] = value[4 - N + k];
  return r;
}

// Level 1 and 2 of the reduction for m = M 2^-52 (shared by both
// evaluations).
struct Reduced {
  unsigned i, j;
  int e_adjusted;   // e, or e + 1 for the rows that count m/2
  bool z_negative;  // 1 + z = x 2^-e' c1 c2, z = +-W 2^-78
  std::uint64_t w;  // W <= 2^63
  bool near_one;    // both table values 0 and e' = 0: lambda = z R(z)
};

FPSHOW_INLINE Reduced reduce(std::uint64_t m, int e) noexcept {
  Reduced r{};
  // Level 1: m c1 = P1 2^-62 = 1 + z1, -2^-8 <= z1 < 2^-8.
  r.i = static_cast<unsigned>(m >> 44) & 0xFFu;
  const std::uint64_t p1 = m * log_tables::kLevel1Reciprocal[r.i];
  r.e_adjusted = e + (r.i >= log_tables::kLevel1ShiftIndex ? 1 : 0);
  // Level 2: (1 + z1) c2 = P 2^-78 = 1 + z, |z| <= 2^-15.
  r.j = static_cast<unsigned>((p1 + (std::uint64_t{1} << 54) - (std::uint64_t{1} << 62)) >> 47);
  const u128 p = static_cast<u128>(p1) * log_tables::kLevel2Reciprocal[r.j];
  // W = |P - 2^78|, without a branch on the sign of z (a coin toss).
  const u128 d = p - (static_cast<u128>(1) << 78);
  const std::uint64_t minus = static_cast<std::uint64_t>(d >> 127);
  r.z_negative = minus != 0;
  const std::uint64_t mask = 0 - minus;
  r.w = (static_cast<std::uint64_t>(d) ^ mask) - mask;
  // Non-short-circuit operators: e' = 0 for about an eighth of the inputs,
  // too often for a well-predicted branch.
  r.near_one = (r.e_adjusted == 0) & ((r.i + 1) % 256 <= 1) & (r.j - 127 <= 1);
  return r;
}

// High 128 bits of the 192-bit product w * a.
inline u128 mul_high(std::uint64_t w, u128 a) noexcept {
  const u128 low = static_cast<u128>(w) * static_cast<std::uint64_t>(a);
  const u128 high = static_cast<u128>(w) * static_cast<std::uint64_t>(a >> 64);
  return high + (low >> 64);
}

inline u128 entry128(const log_tables::Fixed256& value) noexcept {
  return static_cast<u128>(value[3]) << 64 | value[2];
}

// A series coefficient (< 1/4 for k >= 3) in units 2^-64.
inline std::uint64_t entry64(const log_tables::Fixed256& value) noexcept {
  return value[3] << 12 | value[2] >> 52;
}

// The rounding of A 2^-scale to 64 bits when A is known within eps units and
// 2^64 <= A < 2^127: decided when the bits below the rounding position are farther
// than eps from the half.
FPSHOW_INLINE bool round_fast(u128 a, std::uint64_t eps, int scale, bool negative,
                              LogValue& lambda) noexcept {
  const std::uint64_t top = static_cast<std::uint64_t>(a >> 64);
  const std::uint64_t bottom = static_cast<std::uint64_t>(a);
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
  const auto& series = log_tables::kSeries;
  const std::uint64_t w = r.w;
  // Adding (v ^ flip) - flip adds v for z < 0 and subtracts it for z >= 0,
  // without a branch on the sign of z.
  const std::uint64_t flip64 = r.z_negative ? 0 : ~std::uint64_t{0};
  const u128 flip = r.z_negative ? 0 : ~static_cast<u128>(0);
  std::uint64_t t = entry64(series[7]);
  t = entry64(series[6]) +
      ((static_cast<std::uint64_t>((static_cast<u128>(w) * t) >> 78) ^ flip64) - flip64);
  t = entry64(series[5]) +
      ((static_cast<std::uint64_t>((static_cast<u128>(w) * t) >> 78) ^ flip64) - flip64);
  t = entry64(series[4]) +
      ((static_cast<std::uint64_t>((static_cast<u128>(w) * t) >> 78) ^ flip64) - flip64);
  t = entry64(series[3]) +
      ((static_cast<std::uint64_t>((static_cast<u128>(w) * t) >> 78) ^ flip64) - flip64);
  // Degree 2 from the 2^-64 value: w t in 2^-116 units is W t 2^-(78+64-116).
  u128 h = entry128(series[2]) + ((((static_cast<u128>(w) * t) >> 26) ^ flip) - flip);
  h = entry128(series[1]) + (((mul_high(w, h) >> 14) ^ flip) - flip);  // W h 2^-78
  h = entry128(series[0]) + (((mul_high(w, h) >> 14) ^ flip) - flip);
  // h = R(z) in 2^-116 units, R in (0.99, 1.01).
  if (r.near_one) {
    const int s = std::countl_zero(w);
    const u128 a = mul_high(w << s, h);  // Wn h 2^-64
    return round_fast(a, kEps, 116 + 78 + s - 64, r.z_negative, lambda);
  }
  const u128 minus = ~flip;                                  // all ones for z < 0
  const u128 zr = ((mul_high(w, h) >> 14) ^ minus) - minus;  // z R(z), two's complement
  const u128 ce = (static_cast<u128>(kLn2Significand) *
                   static_cast<u128>(static_cast<std::uint64_t>(std::abs(r.e_adjusted))))
                  << 52;
  const u128 e_minus = r.e_adjusted < 0 ? ~static_cast<u128>(0) : 0;
  u128 sum = (ce ^ e_minus) - e_minus;
  sum += entry128(log_tables::kLevel1Lambda[r.i]) + entry128(log_tables::kLevel2Lambda[r.j]);
  sum += zr;
  const bool negative = (sum >> 127) != 0;
  const u128 sum_minus = negative ? ~static_cast<u128>(0) : 0;
  return round_fast((sum ^ sum_minus) - sum_minus, kEps, 116, negative, lambda);
}

// A series coefficient in units 2^-63 (all are below 2).
inline std::uint64_t entry63(const log_tables::Fixed256& value) noexcept {
  return value[3] << 11 | value[2] >> 53;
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
FPSHOW_INLINE bool quick_lambda(const Reduced& r, LogValue& lambda) noexcept {
  constexpr std::uint64_t kEps = std::uint64_t{1} << 41;
  const auto& series = log_tables::kSeries;
  const std::uint64_t w = r.w;
  const std::uint64_t flip = r.z_negative ? 0 : ~std::uint64_t{0};
  // w x in 2^-63 units for x in 2^-63 units: W x 2^-78.
  const auto times_w = [w](std::uint64_t x) {
    return static_cast<std::uint64_t>((static_cast<u128>(w) * x) >> 78);
  };
  const std::uint64_t w2 = static_cast<std::uint64_t>((static_cast<u128>(w) * w) >> 93);
  const auto times_w2 = [w2](std::uint64_t x) {
    return static_cast<std::uint64_t>((static_cast<u128>(w2) * x) >> 63);
  };
  const std::uint64_t low = entry63(series[0]) + ((times_w(entry63(series[1])) ^ flip) - flip);
  const std::uint64_t high = entry63(series[2]) + ((times_w(entry63(series[3])) ^ flip) - flip) +
                             times_w2(entry63(series[4]));
  const std::uint64_t h = low + times_w2(high);
  // |z| R(z) = W h 2^-(78+63), in 2^-116 units W h 2^-25.
  const u128 minus = r.z_negative ? ~static_cast<u128>(0) : 0;
  const u128 zr = (((static_cast<u128>(w) * h) >> 25) ^ minus) - minus;
  const u128 ce = (static_cast<u128>(kLn2Significand) *
                   static_cast<u128>(static_cast<std::uint64_t>(std::abs(r.e_adjusted))))
                  << 52;
  const u128 e_minus = r.e_adjusted < 0 ? ~static_cast<u128>(0) : 0;
  u128 sum = (ce ^ e_minus) - e_minus;
  sum += entry128(log_tables::kLevel1Lambda[r.i]) + entry128(log_tables::kLevel2Lambda[r.j]) + zr;
  const bool negative = (sum >> 127) != 0;
  const u128 sum_minus = negative ? ~static_cast<u128>(0) : 0;
  return round_fast((sum ^ sum_minus) - sum_minus, kEps, 116, negative, lambda);
}

template <std::size_t N>
constexpr int kSeriesDegree = 0;
// w^(d+1)/(d+2) <= 2^-(F+2) for w <= 2^-15: 15 (d + 1) >= F + 2 - log2(d + 2).
template <>
constexpr int kSeriesDegree<4> = 16;  // F = 244: 2^-255 / 18 < 2^-259

// lambda with N-limb fixed point, F = 64N - 12 fraction bits (u = 2^-F);
// the accurate evaluation (N = 4).
//
// Error budget, |computed - exact| in units u:
//   ln2_64 * e exact;  level-1 and level-2 entries <= 1 each (rounded to
//   2^-244, truncated to F bits);  series: coefficients <= 1, each Horner
//   product truncated by <= 1 and earlier errors damped by w <= 2^-15, the
//   neglected tail < 0.01, so R(z) = K ln(1+z)/z to <= 2.1;  z R(z) brought
//   to F bits <= 1 + 2.1 w.  Sum <= 3.01 < 4.
// Next to 1 (both entries 0 and e' = 0) lambda = z R(z) is kept unshifted,
// W * R with z = +-W 2^-78 exact, so the error is <= 2.1 W < 3 W units of
// 2^-(F+78): 2^-F relative, however small lambda is.
template <std::size_t N>
bool evaluate(const Reduced& r, LogValue& lambda) noexcept {
  constexpr int kF = static_cast<int>(64 * N) - 12;

  const unsigned i = r.i, j = r.j;
  const int e_adjusted = r.e_adjusted;
  const bool z_negative = r.z_negative;
  const std::uint64_t w = r.w;

  // R(z) = sum (-z)^k K/(k+1) by Horner; every partial value lies in (0, 2).
  Limbs<N> h = entry<N>(log_tables::kSeries[kSeriesDegree<N>]);
  for (int k = kSeriesDegree<N> - 1; k >= 0; --k) {
    const Limbs<N> wh = wide::bits_from<N>(wide::mul(h, w), 78);
    const Limbs<N> c = entry<N>(log_tables::kSeries[static_cast<std::size_t>(k)]);
    h = z_negative ? wide::add(c, wh) : wide::sub(c, wh);
  }
  const Limbs<N + 1> zr = wide::mul(h, w);  // |z| R(z) in units 2^-(F+78)

  if (r.near_one) {
    const Limbs<N + 1> eps = wide::resized<N + 1>(wide::mul(Limbs<1>{w}, 3));
    return round_within(zr, eps, kF + 78, z_negative, lambda);
  }

  // lambda = ln2_64 e' + T1 + T2 + z R(z) in two's complement, units 2^-F.
  const u128 ce = static_cast<u128>(kLn2Significand) *
                  static_cast<u128>(static_cast<std::uint64_t>(std::abs(e_adjusted)));
  Limbs<N> sum = wide::shifted_left<N>(
      Limbs<2>{static_cast<std::uint64_t>(ce), static_cast<std::uint64_t>(ce >> 64)},
      static_cast<unsigned>(kF - 64));
  if (e_adjusted < 0) sum = wide::negate(sum);
  sum = wide::add(sum, entry<N>(log_tables::kLevel1Lambda[i]));
  sum = wide::add(sum, entry<N>(log_tables::kLevel2Lambda[j]));
  const Limbs<N> zr_f = wide::bits_from<N>(zr, 78);
  sum = z_negative ? wide::sub(sum, zr_f) : wide::add(sum, zr_f);

  const bool negative = wide::is_negative(sum);
  const Limbs<N> magnitude = negative ? wide::negate(sum) : sum;
  Limbs<N> eps{};
  eps[0] = 4;
  return round_within(magnitude, eps, kF, negative, lambda);
}

// x = 2^e: lambda = ln2_64 e rounded to 64 bits, exact arithmetic.
LogValue power_of_two_lambda(int e) noexcept {
  const u128 product = static_cast<u128>(kLn2Significand) *
                       static_cast<u128>(static_cast<std::uint64_t>(std::abs(e)));
  return round64(
      Limbs<2>{static_cast<std::uint64_t>(product), static_cast<std::uint64_t>(product >> 64)}, 64,
      e < 0);
}

enum class Evaluation { kQuick, kFast, kAccurate };

template <Evaluation kHow>
FPSHOW_INLINE bool lambda_at(double x, LogValue& lambda) noexcept {
  const Decomposed d = decompose(x);
  if (d.significand == std::uint64_t{1} << 52) {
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
  return evaluate<4>(r, lambda);
}

}  // namespace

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

namespace {
FPSHOW_INLINE LogValue log_step_inline(double x) {
  if (!(x > 0.0))
    raise_arithmetic_fault(x == 0.0 ? ArithmeticFault::kLogOfZero
                                    : ArithmeticFault::kLogOfNegative);
  if (x > 1.7976931348623157e308) raise_arithmetic_fault(ArithmeticFault::kOverflow);
  LogValue lambda;
  if (detail::log_lambda_fast(x, lambda)) return lambda;
  // Undecided at 2^-106 (one argument in 2^40 for |lambda| near 1, at most
  // one in 2^26 for the smallest lambda it serves). At 2^-244 the bound
  // leaves undecided only a lambda within 2^-180 relative of a midpoint
  // between 64-bit values; log2 x is irrational for every x that is not a
  // power of two, and no double is expected that close, so the nearest
  // rounding of the 256-bit value is taken either way.
  (void)detail::log_lambda_256(x, lambda);
  return lambda;
}

FPSHOW_INLINE LogQuotient quotient_of(std::uint64_t q53, int scale, bool negative) noexcept;

FPSHOW_INLINE LogQuotient log_quotient_inline(const LogValue& lambda) noexcept {
  if (lambda.significand == 0) return {0.0, 0};
  // lambda / ln2_64 = (S / C) 2^(exponent + 64), S/C in (1/2, 2):
  // S 2^54 / C is in (2^53, 2^55).
  // Q = floor(S 2^54 / C) from the reciprocal R = floor(2^127 / C), which
  // lies in (2^63, 2^64): S R 2^-73 falls short of S 2^54 / C by less than
  // S 2^-73 < 2^-9, so the estimate is Q or Q - 1.
  constexpr std::uint64_t kReciprocal =
      static_cast<std::uint64_t>((static_cast<u128>(1) << 127) / kLn2Significand);
  const u128 numerator = static_cast<u128>(lambda.significand) << 54;
  std::uint64_t qi =
      static_cast<std::uint64_t>((static_cast<u128>(lambda.significand) * kReciprocal) >> 73);
  u128 rest = numerator - static_cast<u128>(qi) * kLn2Significand;
  const bool short_by_one = rest >= kLn2Significand;
  qi += static_cast<std::uint64_t>(short_by_one);
  rest -= short_by_one ? kLn2Significand : 0;
  const bool remainder = rest != 0;
  const int drop = (64 - std::countl_zero(qi)) - 53;  // 1 or 2
  std::uint64_t q53 = qi >> drop;
  const bool half = ((qi >> (drop - 1)) & 1u) != 0;
  const bool sticky = remainder || (qi & ((std::uint64_t{1} << (drop - 1)) - 1)) != 0;
  const int scale = lambda.exponent + 64 - 54 + drop;
  q53 += static_cast<std::uint64_t>(half && (sticky || (q53 & 1u) != 0));
  return quotient_of(q53, scale, lambda.negative);
}

// q = (-1)^negative q53 2^scale, q53 in [2^52, 2^53], as a double and floor(q).
FPSHOW_INLINE LogQuotient quotient_of(std::uint64_t q53, int scale, bool negative) noexcept {
  if (q53 == std::uint64_t{1} << 53) {
    q53 >>= 1;
    ++scale;
  }
  // q = q53 2^scale with q53 in [2^52, 2^53); |q| lies in [2^-54, 1075], so
  // scale <= -42.
  const std::uint64_t biased = static_cast<std::uint64_t>(scale + 52 + 1023);
  const std::uint64_t bits = (negative ? std::uint64_t{1} << 63 : 0) | biased << 52 |
                             (q53 & ((std::uint64_t{1} << 52) - 1));
  const int cut = -scale;
  const std::uint64_t whole = cut >= 64 ? 0 : q53 >> cut;
  const bool fraction = cut >= 64 || (q53 & ((std::uint64_t{1} << cut) - 1)) != 0;
  // floor(q): the whole part, or minus the whole part less one for a
  // negative q with a fraction.
  const std::uint64_t magnitude = whole + static_cast<std::uint64_t>(negative && fraction);
  const std::uint64_t minus = 0 - static_cast<std::uint64_t>(negative);
  return {std::bit_cast<double>(bits), static_cast<std::int32_t>((magnitude ^ minus) - minus)};
}

}  // namespace

LogValue log_step(double x) { return log_step_inline(x); }

double log_quotient(const LogValue& lambda) { return log_quotient_inline(lambda).q; }

namespace {

// q straight from log2 x, without lambda or the division. One reduction in
// log2 units: i = the top 10 fraction bits of m, c ~ 1/m from a table,
// 1 + z = m c exactly with |z| <= 2^-11, and
//   log2 x = e' + T + A1 2^-62 z - A2 2^-64 z^2 + S(z)
// summed in 128-bit fixed point, units u = 2^-116 (|log2 x| <= 1075 < 2^11,
// so the sum A stays below 2^127). The first three terms of log2(1 + z) are
// exact integer products; S(z) = d1 z + d2 z^2 + a3 z^3 + ... + a7 z^7 (d1,
// d2 what the integer constants leave out) is below 2^-33.99 and needs only
// 2^-53 relative accuracy, so it is evaluated in doubles.
//
// Error budget of A, in units u:
//   T rounded to nearest: 1/2;  A1 z brought to u: < 1;
//   z^2 truncated to 2^-85, times A2 2^-64 < 0.73: < 2^30.55; A2 z^2 brought
//   to u: < 1;
//   S in doubles on y = z 2^72 (|y| <= 2^61), result in units 2^-90: the
//   sum of the magnitudes of its terms is below 2^56.01 (the z^3 term
//   0.481 |z|^3 dominates), every term passes at most 20 roundings of
//   relative 2^-53 (its coefficient, the Estrin products and sums, and y's
//   own conversion counted once per power, up to 7), so S is within
//   21 2^-53 2^56.01 < 2^7.4 units of 2^-90 = 2^33.4 u; the conversion to an
//   integer truncates by < 1 unit of 2^-90 = 2^26 u;
//   the neglected tail |z|^8 / (8 ln 2) < 2^-90.39 = 2^25.6 u;
//   |A| of a negative A taken as its one's complement: 1.
//   Sum < 2^34.1; the test uses eps = 2^35 u.
// The bounds hold in every rounding mode up to a factor 2 in the double
// part (2^-52 per rounding), still within eps.
//
// Why q may be taken from A: q = round53(q') with q' = lambda64 / ln2_64 and
// lambda64 the 64-bit rounding of lambda = ln2_64 log2 x, so
// |q' - log2 x| <= 2^-64 |log2 x|. With |A| normalised to bit 127 by n, the
// ulp of q is 2^(75-n) u, and the bits below it give r in units of 2^-64
// ulp. In those units the approximation error is below 2^(24+n), the lambda
// rounding below 2^54, the cut bits and the conservative distance 1 each:
// margin = 2^(24+n) + 2^55 < 2^62 for n <= 37 (|A| >= 2^90 u, |log2 x| >=
// 2^-26). When r is farther than that from the half, every value q' can take
// rounds to the same 53 bits, also across a power of two (the margin is
// below a quarter ulp), so q is that rounding and lambda64 is never needed.
// For a power of two A = e exactly and q = e: the same argument applies.
FPSHOW_INLINE bool quick_quotient(std::uint64_t m, int e, LogQuotient& quotient) noexcept {
  namespace t = log_tables;
  const unsigned i = static_cast<unsigned>(m >> (52 - t::kQuotientIndexBits)) & 0x3FFu;
  const int e_adjusted = e + (i >= t::kQuotientShiftIndex ? 1 : 0);
  // m c = P 2^-72 with P < 2^74 and Z = P - 2^72 within +-2^61: Z is the
  // low 64 bits of P read as signed.
  const std::int64_t z = static_cast<std::int64_t>(m * t::kQuotientReciprocal[i]);
  // A1 z: Z A1 2^-(72+62), in units u >> 18.
  const u128 linear = static_cast<u128>((static_cast<i128>(z) * t::kQuotientA1) >> 18);
  // z^2 in units 2^-85: Z^2 <= 2^122 >> 59 fits 64 bits; A2 z^2 in units u:
  // Z2 A2 2^-(85+64) >> 33.
  const std::uint64_t z2 =
      static_cast<std::uint64_t>(static_cast<u128>(static_cast<i128>(z) * z) >> 59);
  const u128 quadratic = (static_cast<u128>(z2) * t::kQuotientA2) >> 33;
  // S(z) 2^90 by Estrin's scheme.
  const auto& s = t::kQuotientSeries;
  const double y = static_cast<double>(z);
  const double y2 = y * y;
  const double y4 = y2 * y2;
  const double inner =
      ((s[0] + s[1] * y) + y2 * (s[2] + s[3] * y)) + y4 * ((s[4] + s[5] * y) + y2 * s[6]);
  const auto tail = static_cast<std::int64_t>(y * inner);  // |S 2^90| < 2^56.01
  const log_tables::Fixed128& table = t::kQuotientLog2[i];
  u128 sum = static_cast<u128>(static_cast<i128>(e_adjusted)) << 116;
  sum += static_cast<u128>(table[1]) << 64 | table[0];
  sum += linear - quadratic + (static_cast<u128>(static_cast<i128>(tail)) << 26);
  // |A| as the one's complement of a negative A: one unit short, within the
  // budget's slack.
  const std::uint64_t minus =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(sum >> 64) >> 63);
  const u128 a = sum ^ (static_cast<u128>(minus) << 64 | minus);
  const int n = std::countl_zero(static_cast<std::uint64_t>(a >> 64));  // 64 for a < 2^64
  if (n > 37) return false;
  const u128 normal = a << n;  // bit 127 set
  const std::uint64_t hi = static_cast<std::uint64_t>(normal >> 64);
  std::uint64_t q53 = hi >> 11;
  const std::uint64_t rest = hi << 53 | static_cast<std::uint64_t>(normal) >> 11;
  const std::uint64_t up = rest >> 63;
  // |rest - 2^63|, one less when rest < 2^63.
  const std::uint64_t distance = (rest ^ (0 - (up ^ 1))) - (std::uint64_t{1} << 63);
  const std::uint64_t margin = (std::uint64_t{1} << (24 + n)) + (std::uint64_t{1} << 55);
  q53 += up;
  // q = q53 2^(-41-n), q53 in [2^52, 2^53]: the biased exponent one below
  // its place, so that the leading bit of q53 (or its carry out at 2^53)
  // completes it. |q| < 1076, so floor(q) is its truncation, one less for a
  // negative q with a fraction.
  const std::uint64_t biased = static_cast<std::uint64_t>(1023 + 52 - 41 - 1 - n);
  const double q = std::bit_cast<double>((minus << 63) + (biased << 52) + q53);
  const auto whole = static_cast<std::int32_t>(q);
  quotient = {q, whole - static_cast<std::int32_t>(q < static_cast<double>(whole))};
  return distance > margin;
}

#if defined(__GNUC__)
#define FPSHOW_NOINLINE __attribute__((noinline))
#else
#define FPSHOW_NOINLINE
#endif

// The quotient through lambda: exact division of its 64-bit rounding.
FPSHOW_NOINLINE LogQuotient quotient_through_lambda(double x) {
  return log_quotient_inline(log_step_inline(x));
}

}  // namespace

namespace detail {
bool log_quotient_quick(double x, LogQuotient& quotient) noexcept {
  const Decomposed d = decompose(x);
  return quick_quotient(d.significand, d.exponent, quotient);
}
}  // namespace detail

LogQuotient log_step_quotient(double x) {
  if (x > 0.0 && x <= 1.7976931348623157e308) {
    const Decomposed d = decompose(x);
    LogQuotient quotient;
    if (quick_quotient(d.significand, d.exponent, quotient)) return quotient;
  }
  return quotient_through_lambda(x);  // also reports the failures
}

}  // namespace fpshow
