// SPDX-License-Identifier: MIT
#pragma once
// Editing the stored bytes of a 4-byte value into a hexadecimal field.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numeric/digit_texts.hpp"

namespace fpshow {

// edit_hex_field for fields of other widths than 8.
void edit_hex_field_padded_or_cut(const std::array<std::uint8_t, 4>& bytes, std::size_t width,
                                  char* columns) noexcept;

// The 8 upper-case hexadecimal digits of `bytes` (least significant byte
// first, shown most significant first, leading zeros kept) in
// columns[0 .. width-1]: a wider field gets blanks in front, a narrower one
// keeps only the last `width` digits. In line: the records' hexadecimal
// fields are 8 columns wide, where this is four table look-ups.
inline void edit_hex_field(const std::array<std::uint8_t, 4>& bytes, std::size_t width,
                           char* columns) noexcept {
  if (width != 8) {
    edit_hex_field_padded_or_cut(bytes, width, columns);
    return;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // The last byte stored is the most significant.
    std::memcpy(columns + 2 * i, kByteHexTexts[bytes[3 - i]].data(), 2);
  }
}

// The last `width` digits of edit_hex_field, for a width of 2, 4, 6 or 8
// columns (the records' hexadecimal fields, which the in-line path edits):
// one table look-up per byte, no blanks.
inline void edit_hex_field_from_table(const std::array<std::uint8_t, 4>& bytes, std::size_t width,
                                      char* columns) noexcept {
  const std::size_t byte_count = width / 2;
  for (std::size_t i = 0; i < byte_count; ++i) {
    std::memcpy(columns + 2 * i, kByteHexTexts[bytes[byte_count - 1 - i]].data(), 2);
  }
}

}  // namespace fpshow
