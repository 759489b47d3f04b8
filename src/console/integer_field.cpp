// SPDX-License-Identifier: MIT
#include "console/integer_field.hpp"

#include <array>
#include <cstring>

namespace fpshow {

void edit_integer_field(std::int32_t value, std::size_t width, std::size_t min_digits,
                        char* columns) noexcept {
  if (value == 0 && min_digits == 0) {
    std::memset(columns, ' ', width);
    return;
  }
  // |value| as unsigned, so that -2^31 has its magnitude 2^31 (10 digits).
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) magnitude = 0u - magnitude;
  std::size_t count = 1;  // 2^32 - 1 has 10 decimal digits
  for (std::uint64_t power = 10; count < 10 && magnitude >= power; power *= 10) ++count;

  const std::size_t shown = min_digits > count ? min_digits : count;
  // A negative value needs one column more than its digits, for the sign.
  const std::size_t needed = shown + (value < 0 ? 1u : 0u);
  if (width < needed) {
    std::memset(columns, '*', width);
    return;
  }
  // needed <= width: blanks, sign, leading zeros, digits, filled from the
  // right; the fields are narrow, so plain loops beat calls.
  char* at = columns + width;
  do {
    *--at = static_cast<char>('0' + magnitude % 10u);
    magnitude /= 10u;
  } while (magnitude != 0);
  for (std::size_t zeros = shown - count; zeros > 0; --zeros) *--at = '0';
  if (value < 0) *--at = '-';
  while (at > columns) *--at = ' ';
}

namespace detail {

// Right-aligned, a minus sign before the digits of a negative value.
constinit const std::array<std::array<char, 4>, kFourColumnMost - kFourColumnLeast + 1>
    kFourColumnTexts = [] {
      std::array<std::array<char, 4>, kFourColumnMost - kFourColumnLeast + 1> texts{};
      for (std::int32_t value = kFourColumnLeast; value <= kFourColumnMost; ++value) {
        std::array<char, 4>& text = texts[static_cast<std::size_t>(value - kFourColumnLeast)];
        text = {' ', ' ', ' ', ' '};
        std::int32_t magnitude = value < 0 ? -value : value;
        std::size_t at = 4;
        do {
          text[--at] = static_cast<char>('0' + magnitude % 10);
          magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0) text[--at] = '-';
      }
      return texts;
    }();

}  // namespace detail

}  // namespace fpshow
