// SPDX-License-Identifier: MIT
#include "exact_decimal_reference.hpp"

#include <cstdio>
#include <cstdlib>

namespace fpshow::testing {

// Puts decimal texts and exact rationals into one normal form, so that a printed number and the
// value it stands for compare with ==. Text goes through digits_of_text and a double through
// rational_of and then exact_digits; rounded_quotient_text instead rounds a quotient itself, in
// integer arithmetic throughout. Here the point stands before the first digit, hence exponent + 1:
// 0.00123 shows as +0.123e-2.
std::string describe(const DecimalDigits& d) {
  return std::string(d.negative ? "-" : "+") + "0." + d.digits + "e" +
         std::to_string(d.exponent + 1);
}

DecimalDigits digits_of_text(std::string_view text) {
  DecimalDigits d;
  std::size_t k = 0;
  if (k < text.size() && text[k] == '-') {
    d.negative = true;
    ++k;
  }
  std::string all;  // every digit of the significand
  long point = -1;  // digits before the point
  for (; k < text.size() && text[k] != 'e'; ++k) {
    if (text[k] == '.') {
      point = static_cast<long>(all.size());
    } else {
      all += text[k];
    }
  }
  if (point < 0) point = static_cast<long>(all.size());
  long exponent = 0;
  if (k < text.size()) exponent = std::strtol(std::string(text.substr(k + 1)).c_str(), nullptr, 10);
  const std::size_t first = all.find_first_not_of('0');
  // A fresh result drops any minus sign already read, so "-0" equals what exact_digits gives for
  // zero.
  if (first == std::string::npos) return {};
  const std::size_t last = all.find_last_not_of('0');
  d.digits = all.substr(first, last - first + 1);
  // "0.00123" gives all = "000123", point = 1 and first = 3, so the exponent is 1 - 3 - 1 = -3.
  d.exponent = point - static_cast<long>(first) - 1 + exponent;
  return d;
}

DecimalDigits exact_digits(const mpq_class& x) {
  DecimalDigits d;
  if (x == 0) return d;
  d.negative = x < 0;
  const mpz_class numerator = abs(x.get_num());
  const mpz_class denominator = x.get_den();
  // denominator = 2^n: x = numerator 5^n / 10^n.
  const long n = static_cast<long>(mpz_sizeinbase(denominator.get_mpz_t(), 2)) - 1;
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 5, static_cast<unsigned long>(n));
  const std::string all = mpz_class(numerator * power).get_str();
  const std::size_t last = all.find_last_not_of('0');
  d.digits = all.substr(0, last + 1);
  d.exponent = static_cast<long>(all.size()) - 1 - n;
  return d;
}

mpq_class rational_of(double x) {
  mpq_class q;
  mpq_set_d(q.get_mpq_t(), x);
  return q;
}

std::string rounded_quotient_text(const mpq_class& a, const mpq_class& b, int digits) {
  const mpq_class r = abs(mpq_class(a / b));
  mpz_class ten_digits;
  mpz_ui_pow_ui(ten_digits.get_mpz_t(), 10, static_cast<unsigned long>(digits));
  if (r == 0) return "0";
  long x = 0;
  mpz_class D = 0;
  // 10^x <= r < 10^(x + 1).
  auto power = [](long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(n < 0 ? -n : n));
    return n < 0 ? mpq_class(1, p) : mpq_class(p);
  };
  while (r >= power(x + 1)) ++x;
  while (r < power(x)) --x;
  // Leaves exactly `digits` digits before the point, so the remainder of the division alone
  // decides the rounding.
  const mpq_class scaled = r * power(digits - 1 - x);
  mpz_class remainder;
  mpz_fdiv_qr(D.get_mpz_t(), remainder.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
  const int half = cmp(mpq_class(remainder, scaled.get_den()), mpq_class(1, 2));
  if (half > 0 || (half == 0 && mpz_odd_p(D.get_mpz_t()))) ++D;
  // Rounding up can carry into an extra digit: with four digits 9.9996 becomes 10000, then 1000
  // with x = 1, "1.000e+01".
  if (D == ten_digits) {
    D /= 10;
    ++x;
  }
  std::string s = D.get_str();
  char exponent[32];
  std::snprintf(exponent, sizeof exponent, "e%c%02ld", x < 0 ? '-' : '+', x < 0 ? -x : x);
  return std::string(a / b < 0 ? "-" : "") + s.substr(0, 1) + "." + s.substr(1) + exponent;
}

}  // namespace fpshow::testing
