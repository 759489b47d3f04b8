// SPDX-License-Identifier: MIT
#include "exact_conversion_model.hpp"

#include <gmpxx.h>

#include <bit>
#include <cmath>
#include <limits>

namespace fpshow::testing {
namespace {

// Computes the expected outcome for n × 10^k in exact GMP rationals, so that precision is lost
// only where a rounding is called for. Values travel as mpq_class; each rounding yields a Binary,
// whose value() gives the exact rational for the next step. model_conversion applies the stages in
// a fixed order: leading exponent, significand, scale factor, subnormal rounding, range limit.
// Merging or reordering them would change last bits.
enum class Tie { kEven, kUp };

// q = m · 2^exponent exactly, m ≥ 0 an integer.
struct Binary {
  mpz_class m;
  long exponent;
  mpq_class value() const {
    mpq_class q(m);
    if (exponent >= 0)
      mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(exponent));
    else
      mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-exponent));
    return q;
  }
};

mpq_class power_of_two(long exponent) { return Binary{1, exponent}.value(); }

// q > 0 rounded to a multiple of 2^exponent.
Binary round_to_multiple(const mpq_class& q, long exponent, Tie tie) {
  const mpq_class scaled = q / power_of_two(exponent);
  mpz_class whole, rest;
  mpz_fdiv_qr(whole.get_mpz_t(), rest.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
  const int half = cmp(mpz_class(2 * rest), scaled.get_den());  // 2·rest vs denominator
  // rest is the exact remainder, so a half is recognised exactly. Rounding up may carry m to 2^53,
  // one bit longer, which leaves the value right.
  if (half > 0 || (half == 0 && (tie == Tie::kUp || mpz_odd_p(whole.get_mpz_t())))) ++whole;
  return {whole, exponent};
}

// t with 2^t ≤ q < 2^(t+1), q > 0.
long floor_log2(const mpq_class& q) {
  // The difference of the bit lengths is the answer or one too high: 1/3 gives 1 - 2 = -1, and the
  // first loop lowers it to -2, as 1/4 ≤ 1/3 < 1/2.
  long t = static_cast<long>(mpz_sizeinbase(q.get_num_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(q.get_den_mpz_t(), 2));
  while (q < power_of_two(t)) --t;
  while (q >= power_of_two(t + 1)) ++t;
  return t;
}

// q > 0 rounded to 53 significant bits, exponent unbounded.
Binary round_to_53_bits(const mpq_class& q, Tie tie = Tie::kEven) {
  return round_to_multiple(q, floor_log2(q) - 52, tie);
}

double to_double(const Binary& b) {
  // m < 2^54 and the value is a double: ldexp is exact.
  return std::ldexp(b.m.get_d(), static_cast<int>(b.exponent));
}

mpq_class exact(double x) {
  mpq_class q;
  mpq_set_d(q.get_mpq_t(), x);
  return q;
}

mpq_class exact_scale_factor(int a) {
  static constexpr int kPowers[] = {216, 108, 54, 27, 14, 8, 4};
  mpq_class p(1);
  // Each power is used at most once, and at most three 10s remain. For 308 the factors are 216,
  // 54, 27, 8 and three 10s. The order matters because every product is rounded.
  for (const int power : kPowers) {
    if (a >= power) {
      p = round_to_53_bits(p * exact(nearest_power_of_ten(power))).value();
      a -= power;
    }
  }
  for (; a > 0; --a) p = round_to_53_bits(p * 10).value();
  return p;
}

}  // namespace

double nearest_power_of_ten(int n) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(n));
  return to_double(round_to_53_bits(mpq_class(power)));
}

// The factor already has at most 53 bits, so this rounding changes nothing and only supplies the
// Binary that to_double takes.
double model_scale_factor(int a) { return to_double(round_to_53_bits(exact_scale_factor(a))); }

DecimalOutcome model_conversion(std::uint64_t n, int k, bool negative, bool exempt,
                                bool range_test) {
  int digits = 0;
  for (std::uint64_t rest = n; rest != 0; rest /= 10) ++digits;
  const long e = k + digits - 1;
  if (e > 308 || e < -308) return kOutOfRange;

  // Step 7: 53 bits, the first bit cut off decides, a tie rounds up.
  mpz_class big_n;
  mpz_import(big_n.get_mpz_t(), 1, 1, sizeof n, 0, 0, &n);
  mpq_class x(big_n);
  if (n >= (std::uint64_t{1} << 53)) {
    const long cut = static_cast<long>(mpz_sizeinbase(big_n.get_mpz_t(), 2)) - 53;
    mpz_class kept = big_n >> static_cast<mp_bitcnt_t>(cut);
    // cut is at least 1 here, so bit cut - 1 exists. For n = 2^53 + 1, cut is 1 and the lost bit
    // is set, giving 2^53 + 2, where ties to even would give 2^53.
    if (mpz_tstbit(big_n.get_mpz_t(), static_cast<mp_bitcnt_t>(cut - 1))) ++kept;
    x = Binary{kept, cut}.value();
  }

  // Step 8.
  if (k > 0) {
    x = round_to_53_bits(x * exact_scale_factor(k)).value();
    if (x > exact(std::numeric_limits<double>::max())) return kOverflow;
  } else if (k < 0) {
    int a = -k;
    // With e ≥ -308 and at most 17 digits, a reaches 324, beyond one scale factor. Dividing by
    // 10^216 first, with its own rounding, leaves 93 to 108.
    if (a > 308) {
      x = round_to_53_bits(x / exact(nearest_power_of_ten(216))).value();
      a -= 216;
    }
    const Binary quotient = round_to_53_bits(x / exact_scale_factor(a));
    x = quotient.value();
    // This rounds the 53-bit quotient, not the exact one, so a subnormal result is deliberately
    // rounded twice.
    if (x < power_of_two(-1022)) x = round_to_multiple(x, -1074, Tie::kEven).value();
  }
  double result = to_double(round_to_53_bits(x));  // x is a double: exact
  if (negative) result = -result;
  // The comparison is strict: the limit itself passes and only the four largest finite doubles are
  // refused. Exemption does not lift the overflow outcome above.
  if (range_test && !exempt &&
      std::fabs(result) > std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFFB})) {
    return kOutOfRange;
  }
  return DecimalOutcome::value(std::bit_cast<std::uint64_t>(result));
}

}  // namespace fpshow::testing
