// SPDX-License-Identifier: MIT
#pragma once
// Exact decimal values computed with GMP, independent of std::to_chars, and
// a reader that takes a decimal text apart for comparing with them.
#include <gmpxx.h>

#include <ostream>
#include <string>
#include <string_view>

namespace fpshow::testing {

// A decimal number as its sign, its significant digits (no leading or
// trailing zeros) and the power of ten of the first digit; a zero has no
// digits and no sign.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  long exponent = 0;

  bool operator==(const DecimalDigits&) const = default;
};

std::string describe(const DecimalDigits& d);
inline void PrintTo(const DecimalDigits& d, std::ostream* out) { *out << describe(d); }

// "-0.00123", "1.5e-45", "340282346638528859811704183484516925440".
DecimalDigits digits_of_text(std::string_view text);

// Every digit of a rational whose denominator is a power of two.
DecimalDigits exact_digits(const mpq_class& x);

// x exactly, as a rational.
mpq_class rational_of(double x);

// a / b rounded to `digits` significant digits, ties to even, in the form
// "-1.49012e-08" (a zero quotient is "0").
std::string rounded_quotient_text(const mpq_class& a, const mpq_class& b, int digits);

}  // namespace fpshow::testing
