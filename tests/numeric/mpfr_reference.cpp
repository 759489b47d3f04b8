// SPDX-License-Identifier: MIT
#include "mpfr_reference.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

// Computes reference values for the logarithm tests with MPFR. mpfr_lambda multiplies log2 x by
// kLn2Significand * 2^-64 and rounds to 64 bits; mpfr_quotient divides such a value by the same
// constant, rounding to a double. A zero significand means lambda = 0 in both. The macro must
// precede mpfr.h so that the header declares the uintmax_t functions.
#define MPFR_USE_INTMAX_T 1
#include <gmp.h>
#include <mpfr.h>

namespace fpshow::testing {
namespace {

// v (64-bit precision, nonzero) as a LogValue.
LogValue to_log_value(mpfr_t v) {
  LogValue out;
  out.negative = mpfr_sgn(v) < 0;
  // |v| = 0.1xxx * 2^exp, so |v| 2^(64 - exp) is the 64-bit significand.
  const mpfr_exp_t exp = mpfr_get_exp(v);
  mpfr_t s;
  mpfr_init2(s, 64);
  mpfr_abs(s, v, MPFR_RNDN);
  // Scaling by a power of two is exact: v = 1 has exp = 1, giving significand 2^63 and exponent
  // -63.
  mpfr_mul_2si(s, s, 64 - exp, MPFR_RNDN);
  mpz_t z;
  mpz_init(z);
  mpfr_get_z(z, s, MPFR_RNDN);
  out.significand = mpz_get_ui(z);
  out.exponent = static_cast<std::int32_t>(exp - 64);
  mpz_clear(z);
  mpfr_clear(s);
  return out;
}

}  // namespace

LogValue mpfr_lambda(double x) {
  LogValue out;
  mpfr_t c;
  mpfr_init2(c, 64);
  mpfr_set_uj_2exp(c, kLn2Significand, -64, MPFR_RNDN);
  // Retries at doubled precision until the error bound can no longer change the 64-bit rounding.
  for (mpfr_prec_t prec = 160;; prec *= 2) {
    mpfr_t l, product;
    mpfr_init2(l, prec);
    mpfr_init2(product, prec + 64);
    mpfr_set_d(l, x, MPFR_RNDN);
    // An exact logarithm (x a power of two) must end the loop by itself: its product may be a tie,
    // which mpfr_can_round would reject at every precision.
    const bool exact = mpfr_log2(l, l, MPFR_RNDN) == 0;
    mpfr_mul(product, l, c, MPFR_RNDN);  // exact: prec + 64 bits
    // Error of the product <= ln2_64 * 2^(EXP(l) - prec - 1) <= 2^(EXP(product) - prec + 1).
    const bool done = mpfr_zero_p(product) || exact ||
                      mpfr_can_round(product, prec - 1, MPFR_RNDN, MPFR_RNDZ, 65);
    if (done) {
      if (!mpfr_zero_p(product)) {
        mpfr_prec_round(product, 64, MPFR_RNDN);
        out = to_log_value(product);
      }
      mpfr_clear(l);
      mpfr_clear(product);
      break;
    }
    mpfr_clear(l);
    mpfr_clear(product);
  }
  mpfr_clear(c);
  return out;
}

double mpfr_quotient(const LogValue& lambda) {
  if (lambda.significand == 0) return 0.0;
  mpfr_t l, c, q;
  mpfr_inits2(64, l, c, static_cast<mpfr_ptr>(nullptr));
  // With q at 53 bits the division is the only rounding; 64 bits hold both operands exactly.
  mpfr_init2(q, 53);
  mpfr_set_uj_2exp(l, lambda.significand, lambda.exponent, MPFR_RNDN);
  if (lambda.negative) mpfr_neg(l, l, MPFR_RNDN);
  mpfr_set_uj_2exp(c, kLn2Significand, -64, MPFR_RNDN);
  mpfr_div(q, l, c, MPFR_RNDN);
  const double result = mpfr_get_d(q, MPFR_RNDN);
  mpfr_clears(l, c, q, static_cast<mpfr_ptr>(nullptr));
  return result;
}

// Rounds toward minus infinity: -3.32 gives -4, where the cast alone would give -3.
std::int32_t floor_of(double q) { return static_cast<std::int32_t>(std::floor(q)); }

std::string bits_of(double x) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llX",
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
  return text;
}

std::string text_of(const LogValue& lambda) {
  char text[48];
  std::snprintf(text, sizeof text, "%s0x%016llX*2^%d", lambda.negative ? "-" : "",
                static_cast<unsigned long long>(lambda.significand),
                static_cast<int>(lambda.exponent));
  return text;
}

}  // namespace fpshow::testing
