// SPDX-License-Identifier: MIT
#pragma once
// Editing a signed 32-bit integer into a field of fixed width.
#include <cstddef>
#include <cstdint>

namespace fpshow {

// Writes `value` in decimal into columns[0 .. width-1]: right-aligned, with
// at least `min_digits` digits (leading zeros), a minus sign for negative
// values and no plus sign. A value that does not fit gives `width`
// asterisks; 0 with min_digits 0 gives `width` blanks.
void edit_integer_field(std::int32_t value, std::size_t width, std::size_t min_digits,
                        char* columns) noexcept;

// edit_integer_field with the most common case, a digit 0 to 9 in a field of
// one column (the binary digits), done in line without the digit loop.
inline void edit_integer_field_inline(std::int32_t value, std::size_t width, std::size_t min_digits,
                                      char* columns) noexcept {
  if (width == 1 && static_cast<std::uint32_t>(value) <= 9u && min_digits <= 1) {
    columns[0] = value == 0 && min_digits == 0 ? ' ' : static_cast<char>('0' + value);
    return;
  }
  edit_integer_field(value, width, min_digits, columns);
}

}  // namespace fpshow
