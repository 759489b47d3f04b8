// SPDX-License-Identifier: MIT
#pragma once
// Editing a signed 32-bit integer into a field of fixed width.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fpshow {

// Writes `value` in decimal into columns[0 .. width-1]: right-aligned, with
// at least `min_digits` digits (leading zeros), a minus sign for negative
// values and no plus sign. A value that does not fit gives `width`
// asterisks; 0 with min_digits 0 gives `width` blanks.
void edit_integer_field(std::int32_t value, std::size_t width, std::size_t min_digits,
                        char* columns) noexcept;

namespace detail {
// The texts of the values from kFourColumnLeast to kFourColumnMost in a
// field of four columns with at least one digit: the binary exponents of
// doubles, -1074 to 1023, as far as they fit.
inline constexpr std::int32_t kFourColumnLeast = -999;
inline constexpr std::int32_t kFourColumnMost = 1023;
extern const std::array<std::array<char, 4>, kFourColumnMost - kFourColumnLeast + 1>
    kFourColumnTexts;
}  // namespace detail

// edit_integer_field(value, 4, 1, columns) from the table: false, and
// nothing written, for a value the table does not hold.
inline bool edit_four_column_field_from_table(std::int32_t value, char* columns) noexcept {
  if (value < detail::kFourColumnLeast || value > detail::kFourColumnMost) return false;
  std::memcpy(
      columns,
      detail::kFourColumnTexts[static_cast<std::size_t>(value - detail::kFourColumnLeast)].data(),
      4);
  return true;
}

// edit_integer_field for the most common cases, in line without the digit
// loop: a digit 0 to 9 in a field of one column (the binary digits) and an
// exponent in the exponent field (four columns), from a table. False, and
// nothing written, for the other cases.
inline bool edit_integer_field_from_table(std::int32_t value, std::size_t width,
                                          std::size_t min_digits, char* columns) noexcept {
  if (width == 1 && static_cast<std::uint32_t>(value) <= 9u && min_digits <= 1) {
    columns[0] = value == 0 && min_digits == 0 ? ' ' : static_cast<char>('0' + value);
    return true;
  }
  return width == 4 && min_digits == 1 && edit_four_column_field_from_table(value, columns);
}

// edit_integer_field with the most common cases done in line.
inline void edit_integer_field_inline(std::int32_t value, std::size_t width, std::size_t min_digits,
                                      char* columns) noexcept {
  if (!edit_integer_field_from_table(value, width, min_digits, columns)) {
    edit_integer_field(value, width, min_digits, columns);
  }
}

}  // namespace fpshow
