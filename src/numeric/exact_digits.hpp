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
  // Room for the digits, written in whole groups with zeros before and
  // after; the digits start at `first`.
  std::array<char, 804> chars;
  std::size_t first = 0;
  std::size_t count = 0;
  // Digits after the decimal point: |x| is all its digits over
  // 10^fraction_digits, the last of them then a 5.
  int fraction_digits = 0;
  // The power of ten of the first digit.
  int exponent = 0;
  // Nonzero digits follow those held (a limit stopped the digits short).
  bool truncated = false;

  const char* digits() const noexcept { return chars.data() + first; }
  std::string_view view() const noexcept { return {digits(), count}; }
};

// The digits of |x| for a finite nonzero x. With a limit, the digits may
// stop after `limit` or more of them where more follow: enough to round to
// fewer than `limit`.
ExactDigits exact_digits(double x, std::size_t limit = kMaxExactDigits) noexcept;

// Whether the digits after the first `keep` (1 <= keep < d.count) round
// the kept ones up: to nearest, ties to even.
bool rounds_up(const ExactDigits& d, std::size_t keep) noexcept;

}  // namespace fpshow
