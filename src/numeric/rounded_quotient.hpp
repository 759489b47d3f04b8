// SPDX-License-Identifier: MIT
#pragma once
// The quotient of two doubles rounded once, correctly, to a few significant
// decimal digits: the relative error of a single, which no double holds
// exactly.
#include <array>
#include <cstddef>
#include <string_view>

namespace fpshow {

inline constexpr int kQuotientDigits = 6;

struct QuotientText {
  std::array<char, 24> chars;
  std::size_t length = 0;

  std::string_view view() const noexcept { return {chars.data(), length}; }
};

// a / b for finite a and b, b != 0, with |a / b| from 1e-21 to below 1e6
// (a zero a gives "0"): kQuotientDigits significant digits, rounded to
// nearest with ties to even, in std::to_chars' scientific form
// ("-1.49012e-08"). Outside that range the digits are those of the double
// quotient, rounded twice.
QuotientText rounded_quotient(double a, double b) noexcept;

}  // namespace fpshow
