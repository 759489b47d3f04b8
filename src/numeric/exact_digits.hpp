// SPDX-License-Identifier: MIT
#pragma once
// Every significant digit of a finite double, by exact integer arithmetic:
// |x| = M 2^q with M odd is the integer M 2^q when q >= 0, and M 5^-q / 10^-q
// when q < 0. Nothing is allocated.
#include <array>
#include <cstddef>
#include <string_view>

namespace fpshow {

// The most digits an integer M 2^q or M 5^-q of a double has: 767 for
// (2^53 - 1) 5^1074 (the largest subnormal), 309 for DBL_MAX.
inline constexpr std::size_t kMaxExactDigits = 767;

struct ExactDigits {
  // Room for whole 9-digit groups; the digits start at `first`.
  std::array<char, 774> chars;
  std::size_t first = 0;
  std::size_t count = 0;
  // Digits after the decimal point: |x| = digits / 10^fraction_digits. The
  // last digit is then a 5.
  int fraction_digits = 0;

  const char* digits() const noexcept { return chars.data() + first; }
  std::string_view view() const noexcept { return {digits(), count}; }
  // The power of ten of the first digit.
  int exponent() const noexcept { return static_cast<int>(count) - 1 - fraction_digits; }
};

// The digits of |x| for a finite nonzero x.
ExactDigits exact_digits(double x) noexcept;

}  // namespace fpshow
