// SPDX-License-Identifier: MIT
#pragma once
// Decimal texts of binary values in std::to_chars' forms: the shortest text
// that reads back as the same value (from std::to_chars), the exact value
// and the value rounded to a number of digits (from exact_digits). Each text
// lives in a fixed buffer; nothing is allocated.
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "numeric/word_layouts.hpp"

namespace fpshow {

// The exact value of a finite double has at most 767 significant digits
// (2^-1074 (2^53 - 1)); in scientific form with its sign, point and "e-308"
// that is 775 characters. The fixed form is used only from 1e-6 up, where it
// is shorter: at most 309 integer digits, or at most 73 fraction digits.
inline constexpr std::size_t kDecimalTextCapacity = 800;

struct DecimalText {
  std::array<char, kDecimalTextCapacity> chars;
  std::size_t length = 0;

  DecimalText() noexcept = default;
  // A copy takes the characters of the text, not the whole buffer.
  DecimalText(const DecimalText& other) noexcept : length(other.length) {
    std::memcpy(chars.data(), other.chars.data(), length);
  }
  DecimalText& operator=(const DecimalText& other) noexcept {
    length = other.length;
    std::memcpy(chars.data(), other.chars.data(), length);
    return *this;
  }

  std::string_view view() const noexcept { return {chars.data(), length}; }
};

// The shortest decimal that reads back (correctly rounded) as x, in the
// shorter of the fixed and scientific forms: "0.1", "3.4028235e+38".
DecimalText shortest_decimal(float x) noexcept;
DecimalText shortest_decimal(double x) noexcept;

// The shortest decimal that reads back, rounded once to the format, as x,
// a value of the format, in the same forms.
DecimalText shortest_decimal(double x, IeeeFormat format) noexcept;

// Every digit of x: fixed notation from 1e-6 up ("0.100000001490116119384765625"),
// scientific below ("1.40129846432481707...e-45"); zero is "0" or "-0",
// infinities and NaNs as std::to_chars writes them.
DecimalText exact_decimal(double x) noexcept;
// The same characters written at `at`, which has room for
// kDecimalTextCapacity of them; returns how many.
std::size_t put_exact_decimal(char* at, double x) noexcept;

// x rounded to 1 + precision significant digits, to nearest with ties to
// even, in scientific form: the bytes of std::to_chars(..., x,
// std::chars_format::scientific, precision) for 0 <= precision <= 780,
// which the buffer holds.
DecimalText scientific_decimal(double x, int precision) noexcept;

}  // namespace fpshow
